# The Windows configuration, included by the top-level CMakeLists.txt once
# the library's sources are known: the DLL (vexo_agent_connect.dll) with its
# version resource (the tools get theirs with them), its mingw import
# library (libvexo_agent_connect.dll.a) and its MSVC import library
# (vexo_agent_connect.lib, the C functions only); Wine as the emulator of
# cross-built programs, GoogleTest from source when no built one is found,
# and the checks of the DLL.

include(${CMAKE_CURRENT_LIST_DIR}/VersionResource.cmake)
# The agent's account is read through the security calls of advapi32.
target_link_libraries(vexo_agent_connect PRIVATE advapi32)
if(BUILD_SHARED_LIBS)
  set_target_properties(vexo_agent_connect PROPERTIES PREFIX "")
  set(VEXO_DLL_NAME vexo_agent_connect${CMAKE_SHARED_LIBRARY_SUFFIX})
  vexo_version_resource(vexo_agent_connect "Vexo agent client library")

  # Any Windows compiler links the C interface through this import library,
  # made by dlltool from the module definition of the C functions.
  if(NOT CMAKE_DLLTOOL)
    message(FATAL_ERROR "dlltool is needed for the MSVC import library of the DLL")
  endif()
  set(VEXO_MSVC_IMPORT_LIBRARY ${PROJECT_BINARY_DIR}/vexo_agent_connect.lib)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(vexo_dlltool_machine i386)
  else()
    set(vexo_dlltool_machine i386:x86-64)
  endif()
  add_custom_command(OUTPUT ${VEXO_MSVC_IMPORT_LIBRARY}
    COMMAND ${CMAKE_DLLTOOL} -m ${vexo_dlltool_machine} -d ${VEXO_EXPORTS_DEF} -D ${VEXO_DLL_NAME}
            -l ${VEXO_MSVC_IMPORT_LIBRARY}
    DEPENDS ${VEXO_EXPORTS_DEF}
    COMMENT "Writing the MSVC import library vexo_agent_connect.lib"
    VERBATIM)
  add_custom_target(vexo_msvc_import_library ALL DEPENDS ${VEXO_MSVC_IMPORT_LIBRARY})
endif()

# Cross-built programs (the test discovery at build time included) run under
# Wine, in a prefix inside the build tree.
# A 64-bit program runs on Wine's 64-bit loader itself: where the 32-bit Wine
# is installed too, `wine` would start it through the 32-bit start.exe, whose
# process, not the program's, then gets the signals that a test sends.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    find_program(VEXO_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  else()
    find_program(VEXO_WINE NAMES wine PATHS /usr/lib/wine)
  endif()
  set(VEXO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH
      "Wine prefix in which the cross-built programs run")
  if(VEXO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${VEXO_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
        WINELOADER=${VEXO_WINE} ${VEXO_WINE})
  endif()
endif()

if(VEXO_BUILD_TESTS AND NOT TARGET GTest::gtest)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    set(VEXO_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
        "GoogleTest sources, built with the tests when no built GoogleTest is found")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(vexo_shared ${BUILD_SHARED_LIBS})
    set(BUILD_SHARED_LIBS OFF)
    add_subdirectory(${VEXO_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
    set(BUILD_SHARED_LIBS ${vexo_shared})
  endif()
endif()

# Programs that link the DLL and check its exports, its version resource and
# its MSVC import library; the test suite itself runs against the static
# library.
option(VEXO_BUILD_DLL_CHECK "Build and register the check of the DLL (shared builds)" OFF)
if(VEXO_BUILD_DLL_CHECK AND BUILD_SHARED_LIBS)
  find_package(Threads REQUIRED)
  add_executable(vexo_dll_check
    tests/win32/dll_check.cpp
    tests/support/fake_agent_common.cpp
    tests/support/fake_agent_win32.cpp
    tests/support/trace_monitor_win32.cpp)
  target_include_directories(vexo_dll_check PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vexo_dll_check PRIVATE vexo::agent_connect version Threads::Threads)
  vexo_warnings(vexo_dll_check)
  enable_testing()
  add_test(NAME vexo_dll_check COMMAND vexo_dll_check)

  # A program as another Windows toolchain builds it: clang for the MSVC
  # target and lld-link (an MSVC-compatible linker) with the MSVC import
  # library alone, without a C runtime; it runs next to the DLL.
  find_program(VEXO_CLANG NAMES clang clang-14 REQUIRED)
  find_program(VEXO_LLD_LINK NAMES lld-link lld-link-14 REQUIRED)
  set(vexo_msvc_source ${PROJECT_SOURCE_DIR}/tests/win32/msvc_link_check.c)
  set(vexo_msvc_object ${CMAKE_CURRENT_BINARY_DIR}/msvc_link_check.obj)
  set(vexo_msvc_program ${PROJECT_BINARY_DIR}/vexo_msvc_link_check.exe)
  add_custom_command(OUTPUT ${vexo_msvc_program}
    COMMAND ${VEXO_CLANG} --target=x86_64-pc-windows-msvc -ffreestanding -std=c99
            -Wall -Wextra -Wpedantic -Werror -DVEXO_USING_SHARED
            -I ${PROJECT_SOURCE_DIR}/include -I ${PROJECT_SOURCE_DIR}/src
            -c ${vexo_msvc_source} -o ${vexo_msvc_object}
    COMMAND ${VEXO_LLD_LINK} /nologo /nodefaultlib /entry:vexo_msvc_link_check
            /subsystem:console /out:${vexo_msvc_program} ${vexo_msvc_object}
            ${VEXO_MSVC_IMPORT_LIBRARY}
    DEPENDS ${vexo_msvc_source} ${VEXO_MSVC_IMPORT_LIBRARY}
            ${PROJECT_SOURCE_DIR}/include/vexo/vexo.h
            ${PROJECT_SOURCE_DIR}/src/config_interface/operation_table.h
    COMMENT "Building the MSVC-target check of vexo_agent_connect.lib"
    VERBATIM)
  add_custom_target(vexo_msvc_link_check ALL DEPENDS ${vexo_msvc_program})
  add_test(NAME vexo_msvc_link_check COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${vexo_msvc_program})
  set_tests_properties(vexo_dll_check vexo_msvc_link_check PROPERTIES
    TIMEOUT 60 RESOURCE_LOCK vexo_endpoint)
endif()
