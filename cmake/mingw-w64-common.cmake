# What the mingw-w64 toolchain files share; each sets CMAKE_SYSTEM_PROCESSOR
# and VEXO_MINGW_TRIPLET first. The -posix compilers provide std::thread and
# std::mutex (the -win32 ones do not).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VEXO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into every executable and DLL, so that
# they run without the compiler's runtime DLLs (under Wine as on Windows).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
