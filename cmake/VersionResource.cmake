# vexo_version_resource(TARGET DESCRIPTION): gives a program or the DLL its
# version resource: the project version, the product facts of
# cmake/VexoProduct.cmake, the description, and the file's own name. A
# program gets its application manifest too (cmake/program.manifest.in):
# paths longer than 260 characters where the system allows them. The
# manifest sets no UTF-8 active code page: the programs name files and
# write texts through the wide calls already, and the library reads the
# 8-bit texts of the agent's records in the system's ANSI code page, which
# such a code page would change for the process.
enable_language(RC)

function(vexo_version_resource target description)
  get_target_property(type ${target} TYPE)
  set(VEXO_RC_TARGET ${target})
  set(VEXO_RC_MANIFEST_LINE "")
  if(type STREQUAL "EXECUTABLE")
    set(VEXO_RC_FILE_TYPE VFT_APP)
    set(VEXO_RC_MANIFEST_VERSION
        ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK})
    set(manifest ${PROJECT_BINARY_DIR}/version/${target}.manifest)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.manifest.in ${manifest} @ONLY)
    # 1: CREATEPROCESS_MANIFEST_RESOURCE_ID; 24: RT_MANIFEST.
    set(VEXO_RC_MANIFEST_LINE "1 24 \"${manifest}\"")
  elseif(type STREQUAL "SHARED_LIBRARY")
    set(VEXO_RC_FILE_TYPE VFT_DLL)
  else()
    message(FATAL_ERROR "vexo_version_resource: ${target} is a ${type}")
  endif()
  set(VEXO_RC_DESCRIPTION "${description}")
  # The file names are known at generation time only.
  set(rc ${PROJECT_BINARY_DIR}/version/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${rc}.in @ONLY)
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})
endfunction()
