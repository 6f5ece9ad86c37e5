# The Windows configuration, included by the top-level CMakeLists.txt once
# the library's sources are known: the DLL's version resource, Wine as the
# emulator of cross-built programs, GoogleTest from source when no built one
# is found, and the check of the DLL.

if(BUILD_SHARED_LIBS)
  enable_language(RC)
  set(VEXO_DLL_NAME
      ${CMAKE_SHARED_LIBRARY_PREFIX}vexo_agent_connect${CMAKE_SHARED_LIBRARY_SUFFIX})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc @ONLY)
  target_sources(vexo_agent_connect PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
endif()

# Cross-built programs (the test discovery at build time included) run under
# Wine, in a prefix inside the build tree.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VEXO_WINE NAMES wine wine64)
  set(VEXO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH
      "Wine prefix in which the cross-built programs run")
  if(VEXO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${VEXO_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
        ${VEXO_WINE})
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

# A program that links the DLL and checks its exports and version resource;
# the test suite itself runs against the static library.
option(VEXO_BUILD_DLL_CHECK "Build and register the check of the DLL (shared builds)" OFF)
if(VEXO_BUILD_DLL_CHECK AND BUILD_SHARED_LIBS)
  find_package(Threads REQUIRED)
  add_executable(vexo_dll_check
    tests/win32/dll_check.cpp
    tests/support/fake_agent_common.cpp
    tests/support/fake_agent_win32.cpp
    tests/support/trace_monitor_win32.cpp)
  target_include_directories(vexo_dll_check PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(vexo_dll_check PRIVATE vexo::agent_connect version Threads::Threads)
  vexo_warnings(vexo_dll_check)
  enable_testing()
  add_test(NAME vexo_dll_check COMMAND vexo_dll_check)
  set_tests_properties(vexo_dll_check PROPERTIES TIMEOUT 60)
endif()
