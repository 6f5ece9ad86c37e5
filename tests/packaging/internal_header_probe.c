/* Compiled by the consumer tests as C99: the C interface compiles as C,
   warning-free, on its own. */
#include <vexo/vexo.h>

int main(void) {
    return vexo_get_number_of_clients() == 0 ? 0 : 1;
}
