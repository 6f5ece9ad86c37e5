# vexo_version_resource(TARGET DESCRIPTION): gives a program or the DLL its
# version resource: the project version, the product facts of
# cmake/VexoProduct.cmake, the description, and the file's own name.
enable_language(RC)

function(vexo_version_resource target description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(VEXO_RC_FILE_TYPE VFT_APP)
  elseif(type STREQUAL "SHARED_LIBRARY")
    set(VEXO_RC_FILE_TYPE VFT_DLL)
  else()
    message(FATAL_ERROR "vexo_version_resource: ${target} is a ${type}")
  endif()
  set(VEXO_RC_TARGET ${target})
  set(VEXO_RC_DESCRIPTION "${description}")
  # The file names are known at generation time only.
  set(rc ${PROJECT_BINARY_DIR}/version/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${rc}.in @ONLY)
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})
endfunction()
