# Installation of the library: headers, the library, a CMake package and a
# pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VEXO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VexoAgentConnect)

# A shared library's soname files are the runtime component (the Debian
# runtime package); its development link goes with the headers.
install(TARGETS vexo_agent_connect EXPORT VexoAgentConnectTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
          NAMELINK_COMPONENT library
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vexo
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT library)

# Beside the DLL's mingw import library: the MSVC import library of its C
# functions and their module definition.
if(WIN32 AND BUILD_SHARED_LIBS)
  install(FILES ${VEXO_MSVC_IMPORT_LIBRARY} ${VEXO_EXPORTS_DEF}
          DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)
endif()

install(EXPORT VexoAgentConnectTargets NAMESPACE vexo::
        DESTINATION ${VEXO_CMAKE_DIR} COMPONENT library)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VexoAgentConnectConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VexoAgentConnectConfig.cmake
  INSTALL_DESTINATION ${VEXO_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VexoAgentConnectConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VexoAgentConnectConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/VexoAgentConnectConfigVersion.cmake
        DESTINATION ${VEXO_CMAKE_DIR} COMPONENT library)

# A static library brings its C++ runtime along (for `pkg-config --static`).
if(BUILD_SHARED_LIBS)
  set(VEXO_PC_CFLAGS "-DVEXO_USING_SHARED")
  set(vexo_private_libraries pthread)
else()
  set(VEXO_PC_CFLAGS "")
  set(vexo_private_libraries ${VEXO_CXX_RUNTIME} pthread)
endif()
list(TRANSFORM vexo_private_libraries PREPEND "-l")
list(JOIN vexo_private_libraries " " VEXO_PC_LIBS_PRIVATE)
# Relative to the .pc file, so that an unpacked tree works wherever it lies.
file(RELATIVE_PATH VEXO_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vexo-agent-connect.pc.in
               ${CMAKE_CURRENT_BINARY_DIR}/vexo-agent-connect.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vexo-agent-connect.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT library)
