# C# with Mono's compiler: vexo_csharp(NAME OUTPUT file TARGET library|exe
#   SOURCES ... [REFERENCES assembly...] [DEPENDS target...] [DOC xml] [ALL])
# builds OUTPUT from the sources (unsafe code allowed, warnings are errors)
# through a custom target NAME.
find_program(VEXO_CSHARP_COMPILER mcs REQUIRED)

function(vexo_csharp name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ALL" "OUTPUT;TARGET;DOC" "SOURCES;REFERENCES;DEPENDS")
  set(options -nologo -target:${arg_TARGET} -unsafe -optimize+ -debug- -warn:4 -warnaserror+
              -out:${arg_OUTPUT})
  set(outputs ${arg_OUTPUT})
  if(arg_DOC)
    list(APPEND options -doc:${arg_DOC})
    list(APPEND outputs ${arg_DOC})
  endif()
  foreach(reference IN LISTS arg_REFERENCES)
    list(APPEND options -r:${reference})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${VEXO_CSHARP_COMPILER} ${options} ${arg_SOURCES}
    DEPENDS ${arg_SOURCES} ${arg_DEPENDS}
    COMMENT "Building the C# assembly ${arg_OUTPUT}"
    VERBATIM)
  if(arg_ALL)
    add_custom_target(${name} ALL DEPENDS ${outputs})
  else()
    add_custom_target(${name} DEPENDS ${outputs})
  endif()
endfunction()
