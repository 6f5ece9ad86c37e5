# The .NET SDK for the projects under bindings/dotnet, examples/dotnet and
# bench/dotnet: vexo_dotnet_build(NAME PROJECTS project... [PROPERTIES p=v...]
#   [DEPENDS target...] [ALL]) builds the projects, one after the other, in
# Release through a custom target NAME. Every build tree has its own
# artifacts folder (VEXO_DOTNET_ARTIFACTS): bin/<project>/release[_<tfm>]/.
# The SDK's own incremental build decides what to compile, so the target
# always runs.
find_program(VEXO_DOTNET dotnet REQUIRED)
set(VEXO_DOTNET_ARTIFACTS ${PROJECT_BINARY_DIR}/dotnet-artifacts)

function(vexo_dotnet_build name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ALL" "" "PROJECTS;PROPERTIES;DEPENDS")
  set(properties)
  foreach(property IN LISTS arg_PROPERTIES)
    list(APPEND properties -p:${property})
  endforeach()
  set(commands)
  foreach(project IN LISTS arg_PROJECTS)
    list(APPEND commands COMMAND ${VEXO_DOTNET} build ${project} -c Release -nologo -v:quiet
         --artifacts-path ${VEXO_DOTNET_ARTIFACTS} ${properties})
  endforeach()
  if(arg_ALL)
    set(all ALL)
  endif()
  add_custom_target(${name} ${all} ${commands}
    COMMENT "Building ${arg_PROJECTS} with the .NET SDK"
    VERBATIM)
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()
endfunction()
