/* A library of the right file name that is not the Vexo library: it has no
 * vexo_get_version. */
__attribute__((visibility("default"))) int not_the_vexo_library(void) {
    return 1;
}
