# Installation of the tools with their manual pages, completion scripts and
# JSON Schema, and the packages: Debian packages of the library and of the
# tools, or a ZIP archive on Windows.
include(GNUInstallDirs)

if(TARGET vexoctl AND TARGET vexo-agent-sim)
  install(TARGETS vexoctl vexo-agent-sim
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  # The files tools/CMakeLists.txt puts in the build tree: both manual pages
  # on every platform, the completion scripts on POSIX.
  set(tool_files ${PROJECT_BINARY_DIR}/tool-files)
  set(VEXO_MANPAGES ${tool_files}/man/vexoctl.1 ${tool_files}/man/vexo-agent-sim.1)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/vexoctl.schema.json
          DESTINATION ${CMAKE_INSTALL_DATADIR}/vexo-tools COMPONENT tools)
  if(VEXO_PLATFORM STREQUAL "posix")
    # The manual names the schema where this install puts it: the prefix is
    # known only now (cmake --install --prefix, a package's prefix).
    set(installed_pages ${CMAKE_CURRENT_BINARY_DIR}/installed-man)
    install(CODE "
      set(VEXO_INSTALLED_SCHEMA \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/vexo-tools/vexoctl.schema.json\")
      foreach(page vexoctl vexo-agent-sim)
        configure_file(\"${tool_files}/man-install/\${page}.1.in\" \"${installed_pages}/\${page}.1\" @ONLY)
      endforeach()
    " COMPONENT tools)
    install(FILES ${installed_pages}/vexoctl.1 ${installed_pages}/vexo-agent-sim.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
    install(FILES ${tool_files}/completions/vexoctl
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT tools)
    install(FILES ${tool_files}/completions/_vexoctl
            DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT tools)
    install(FILES ${tool_files}/completions/vexoctl.fish
            DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT tools)
  endif()
  add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/metrics ${PROJECT_BINARY_DIR}/monitoring)
endif()

set(CPACK_PACKAGE_NAME vexo-agent-connect)
set(CPACK_PACKAGE_VENDOR ${VEXO_VENDOR})
set(CPACK_PACKAGE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Client library and tools of the Vexo power-management agent")
set(CPACK_PACKAGE_CONTACT "Vexo developers <developers@vexo.invalid>")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libvexo-agent-connect-dev)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvexo-agent-connect${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME vexo-tools)

if(VEXO_PLATFORM STREQUAL "win32")
  # One archive: the DLL, its import library, the headers, the tools, and
  # what packaging/windows/Package.cmake adds for its reader.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "vexo-agent-connect-${CPACK_PACKAGE_VERSION}-windows-x86_64")
  include(${CMAKE_CURRENT_LIST_DIR}/windows/Package.cmake)
else()
  # Each package carries the licence as a Debian machine-readable copyright
  # file, made from LICENSE: its copyright line, and its text as the body.
  string(REGEX REPLACE "^.*Copyright[^\n]*\n" "" VEXO_LICENSE_BODY "${VEXO_LICENSE}")
  string(STRIP "${VEXO_LICENSE_BODY}" VEXO_LICENSE_BODY)
  string(REPLACE "\n\n" "\n.\n" VEXO_LICENSE_BODY "${VEXO_LICENSE_BODY}")
  string(REPLACE "\n" "\n " VEXO_LICENSE_BODY " ${VEXO_LICENSE_BODY}")
  set(VEXO_DEBIAN_COPYRIGHT ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${VEXO_DEBIAN_COPYRIGHT} @ONLY)
  set(VEXO_PACKAGE_COMPONENTS library)
  if(BUILD_SHARED_LIBS)
    list(APPEND VEXO_PACKAGE_COMPONENTS runtime)
  endif()
  if(TARGET vexoctl AND TARGET vexo-agent-sim)
    list(APPEND VEXO_PACKAGE_COMPONENTS tools)
  endif()
  foreach(component IN LISTS VEXO_PACKAGE_COMPONENTS)
    string(TOUPPER ${component} COMPONENT)
    install(FILES ${VEXO_DEBIAN_COPYRIGHT}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME}
            COMPONENT ${component})
  endforeach()

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libdevel)
  set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
      "Client library of the Vexo agent: headers, the library, CMake package and pkg-config file")
  if(BUILD_SHARED_LIBS)
    # Debian's library packages: the runtime package holds the soname
    # (libvexo_agent_connect.so.5) and registers it (shlibs, ldconfig); the
    # -dev package, with the development link, headers, CMake package and
    # pkg-config file, depends on that very version.
    set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
        "Client library of the Vexo agent, development files: headers, CMake package and pkg-config file")
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
    set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
        "Client library of the Vexo agent: the shared library that programs load")
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS
        "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (= ${CPACK_PACKAGE_VERSION})")
    # The tools of a shared build load the library too: dpkg-shlibdeps finds
    # it in the build tree, and the tools' package names its package.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
    set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS
        "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (= ${CPACK_PACKAGE_VERSION})")
  endif()
  set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION admin)
  set(CPACK_DEBIAN_TOOLS_PACKAGE_SHLIBDEPS ON)
  set(CPACK_COMPONENT_TOOLS_DESCRIPTION
      "vexoctl, the command line of the Vexo agent, and vexo-agent-sim, its reference agent")
endif()
include(CPack)
