/* Linked into the VEXO_PORTABLE_LINUX library: what the static C++ runtime
 * (libstdc++.a, libgcc_eh.a) would otherwise take from glibc under symbol
 * versions newer than GLIBC_2.28. Its references reach these through
 * -Wl,--wrap (cmake/VexoPortableLinux.cmake). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <stddef.h>
#include <stdint.h>

#define VEXO_HIDDEN __attribute__((visibility("hidden")))

/* glibc 2.34 moved these into libc under GLIBC_2.34; the old versions stay. */
__asm__(".symver vexo_pthread_once_2_2_5, pthread_once@GLIBC_2.2.5");
__asm__(".symver vexo_pthread_key_create_2_2_5, __pthread_key_create@GLIBC_2.2.5");
int vexo_pthread_once_2_2_5(pthread_once_t* once, void (*init)(void));
int vexo_pthread_key_create_2_2_5(pthread_key_t* key, void (*destructor)(void*));

VEXO_HIDDEN int __wrap_pthread_once(pthread_once_t* once, void (*init)(void)) {
    return vexo_pthread_once_2_2_5(once, init);
}

VEXO_HIDDEN int __wrap___pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
    return vexo_pthread_key_create_2_2_5(key, destructor);
}

/* glibc 2.32's flag that lets the C++ runtime skip atomic operations in a
 * single-threaded process. This copy always says "threads may run", which
 * is never wrong. */
VEXO_HIDDEN char __libc_single_threaded = 0;

/* glibc 2.35's _dl_find_object, through which the unwinder finds the
 * exception frames of the object that holds an address: the same answer
 * from dl_iterate_phdr, which every glibc has. */
struct vexo_object_search {
    uintptr_t address;
    struct dl_find_object* result;
    int found;
};

static int vexo_visit_object(struct dl_phdr_info* info, size_t size, void* data) {
    struct vexo_object_search* search = data;
    uintptr_t start = UINTPTR_MAX, end = 0;
    const void* eh_frame = NULL;
    int holds = 0;
    (void)size;
    for (size_t i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)* header = &info->dlpi_phdr[i];
        const uintptr_t begin = info->dlpi_addr + header->p_vaddr;
        if (header->p_type == PT_LOAD) {
            if (begin < start) start = begin;
            if (begin + header->p_memsz > end) end = begin + header->p_memsz;
            if (search->address >= begin && search->address < begin + header->p_memsz) holds = 1;
        } else if (header->p_type == PT_GNU_EH_FRAME) {
            eh_frame = (const void*)begin;
        }
    }
    if (!holds) return 0;
    search->result->dlfo_flags = 0;
    search->result->dlfo_map_start = (void*)start;
    search->result->dlfo_map_end = (void*)end;
    search->result->dlfo_link_map = NULL;
    search->result->dlfo_eh_frame = (void*)eh_frame;
    search->found = 1;
    return 1;
}

VEXO_HIDDEN int __wrap__dl_find_object(void* address, struct dl_find_object* result) {
    struct vexo_object_search search = {(uintptr_t)address, result, 0};
    dl_iterate_phdr(vexo_visit_object, &search);
    return search.found ? 0 : -1;
}
