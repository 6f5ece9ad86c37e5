# CLI11 and nlohmann-json for a cross build of the tools. Both are
# header-only; the host's Debian packages put them under /usr/include, which
# must not reach the cross compiler (it holds the host's C library headers).
# A staging prefix in the build tree gets links to just those two header
# trees and copies of the packages' CMake configurations, which then import
# their targets from there.

set(VEXO_HOST_PACKAGE_PREFIX /usr CACHE PATH
    "Prefix of the host's header-only packages CLI11 and nlohmann-json")
set(VEXO_HOST_PACKAGE_STAGING ${CMAKE_BINARY_DIR}/host-packages)

# Stages one package: its header tree `headers` under include/, its
# configuration directory `config` under share/cmake/.
function(vexo_stage_host_package headers config)
  set(from ${VEXO_HOST_PACKAGE_PREFIX})
  set(to ${VEXO_HOST_PACKAGE_STAGING})
  if(NOT IS_DIRECTORY ${from}/include/${headers} OR NOT IS_DIRECTORY ${from}/share/cmake/${config})
    return()
  endif()
  file(MAKE_DIRECTORY ${to}/include ${to}/share/cmake)
  file(CREATE_LINK ${from}/include/${headers} ${to}/include/${headers} SYMBOLIC)
  file(COPY ${from}/share/cmake/${config} DESTINATION ${to}/share/cmake)
endfunction()

vexo_stage_host_package(CLI CLI11)
vexo_stage_host_package(nlohmann nlohmann_json)
