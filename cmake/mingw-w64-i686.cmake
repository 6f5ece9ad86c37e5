# Cross-build for 32-bit Windows with mingw-w64 (Debian's g++-mingw-w64-i686),
# as for 64-bit in mingw-w64-x86_64.cmake: the -posix compilers, and the
# compiler's runtime linked into every executable and DLL.
#   cmake -S . -B build/mingw32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VEXO_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VEXO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
