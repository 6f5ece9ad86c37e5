/* A library that answers vexo_get_version with another major version. */
__attribute__((visibility("default"))) const char* vexo_get_version(void) {
    return "4.9.0.1";
}
