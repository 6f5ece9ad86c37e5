// Compiled by the consumer tests with VEXO_PROBE_HEADER set to one header
// name: the public header must compile, every internal one must not be found.
#include VEXO_PROBE_HEADER

int main() {
    return 0;
}
