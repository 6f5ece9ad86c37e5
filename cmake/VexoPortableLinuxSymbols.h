/* Force-included into the library's sources by VEXO_PORTABLE_LINUX: binds the
 * glibc functions that glibc 2.34 moved from libpthread into libc, under new
 * symbol versions, to the versions that glibc 2.28 has too. */
#if defined(__x86_64__) && defined(__linux__)
__asm__(".symver sem_init, sem_init@GLIBC_2.2.5");
__asm__(".symver sem_post, sem_post@GLIBC_2.2.5");
__asm__(".symver sem_wait, sem_wait@GLIBC_2.2.5");
#endif
