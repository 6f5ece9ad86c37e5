# VEXO_PORTABLE_LINUX: a shared library for other Linux systems than the one
# that builds it, as the Python wheel (manylinux_2_28) and the NuGet package
# carry it. It needs no C++ runtime of the system (libstdc++ and libgcc are
# linked in) and no glibc symbol version newer than GLIBC_2.28: the glibc
# functions that later releases gave new versions are bound to their old
# ones: the library's own calls by a header force-included into its sources
# (VexoPortableLinuxSymbols.h), the static C++ runtime's through wrappers
# (VexoPortableLinuxShims.c). tests/packaging/portable_library_test.sh
# checks the result.
option(VEXO_PORTABLE_LINUX
       "Shared library for other Linux systems: static C++ runtime, glibc 2.28 symbol versions" OFF)

if(VEXO_PORTABLE_LINUX)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT BUILD_SHARED_LIBS)
    message(FATAL_ERROR "VEXO_PORTABLE_LINUX needs a Linux build with BUILD_SHARED_LIBS=ON")
  endif()
  target_compile_options(vexo_agent_connect_objects PRIVATE
    "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/VexoPortableLinuxSymbols.h")
  target_sources(vexo_agent_connect PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VexoPortableLinuxShims.c)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/VexoPortableLinuxShims.c PROPERTIES
    COMPILE_OPTIONS "-fvisibility=hidden")
  target_link_options(vexo_agent_connect PRIVATE -static-libstdc++ -static-libgcc
    # The runtime's symbols stay inside the library; what it does not use stays out.
    -Wl,--exclude-libs,ALL -Wl,--gc-sections -Wl,--as-needed
    -Wl,--wrap=pthread_once -Wl,--wrap=__pthread_key_create -Wl,--wrap=_dl_find_object)
endif()
