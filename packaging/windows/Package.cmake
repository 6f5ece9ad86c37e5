# What the Windows ZIP holds for its reader, beside the binaries, headers and
# libraries: README.txt and LICENSE.txt with CRLF line ends at its root, the
# documentation (docs/*.md) and the manual pages as HTML in doc/, and the
# examples. Included by packaging/VexoPackaging.cmake after the manual pages
# (VEXO_MANPAGES) are known.

# The interpreter found first may lack the Debian package's module.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(VEXO_DOC_PYTHON "")
foreach(python IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${python} -c "import markdown"
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed)
    set(VEXO_DOC_PYTHON ${python})
    break()
  endif()
endforeach()
find_program(VEXO_MANDOC mandoc)
if(NOT VEXO_DOC_PYTHON OR (VEXO_MANPAGES AND NOT VEXO_MANDOC))
  message(FATAL_ERROR "The documentation of the Windows ZIP is written with python3-markdown "
                      "and mandoc: install them (`make windows-deps`)")
endif()

# Each document as HTML, and its line in README.txt.
file(GLOB vexo_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
set(vexo_html "")
set(VEXO_README_DOCS "")
foreach(source IN LISTS vexo_docs VEXO_MANPAGES)
  get_filename_component(name ${source} NAME)
  if(source IN_LIST vexo_docs)
    get_filename_component(name ${source} NAME_WE)
    file(STRINGS ${source} title REGEX "^# " LIMIT_COUNT 1)
    string(REGEX REPLACE "^# |`" "" title "${title}")
  else()
    string(REGEX REPLACE "\\.[0-9]$" "" tool ${name})
    set(title "The manual page of ${tool}")
  endif()
  set(html ${PROJECT_BINARY_DIR}/doc/${name}.html)
  add_custom_command(OUTPUT ${html}
    COMMAND ${VEXO_DOC_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/doc_to_html.py ${source} ${html}
    DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/doc_to_html.py
    COMMENT "Writing doc/${name}.html"
    VERBATIM)
  list(APPEND vexo_html ${html})
  string(LENGTH "${name}.html" length)
  math(EXPR padding "24 - ${length}")
  if(padding LESS 1)
    set(padding 1)
  endif()
  string(REPEAT " " ${padding} spaces)
  string(APPEND VEXO_README_DOCS "    ${name}.html${spaces}${title}\n")
endforeach()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
add_custom_target(vexo_windows_docs ALL DEPENDS ${vexo_html})
install(FILES ${vexo_html} DESTINATION doc COMPONENT library)

file(GLOB vexo_examples ${PROJECT_SOURCE_DIR}/examples/print_last_cycle.*)
install(FILES ${vexo_examples} DESTINATION examples COMPONENT library)

# The .NET assembly, when the build makes it.
set(VEXO_README_DOTNET_FILES "")
set(VEXO_README_DOTNET "")
if(TARGET vexo_dotnet)
  string(CONCAT VEXO_README_DOTNET_FILES ";\n"
    "                    Vexo.AgentConnect.dll, the .NET assembly, with its\n"
    "                    documentation comments in Vexo.AgentConnect.xml")
  string(CONCAT VEXO_README_DOTNET
    "  - .NET: the assembly Vexo.AgentConnect.dll (.NET Standard 2.0) beside the\n"
    "    DLL, which it loads. doc\\dotnet.html describes it.\n")
endif()

# The PowerShell module Vexo, as `make package-powershell` lays it out in the
# tree beside this one; empty for a ZIP without it.
set(VEXO_POWERSHELL_MODULE ${PROJECT_BINARY_DIR}/../package-powershell/module/Vexo CACHE PATH
    "The module folder Vexo that the ZIP carries in share/powershell/Modules/")
set(VEXO_README_POWERSHELL "")
if(VEXO_POWERSHELL_MODULE)
  install(DIRECTORY ${VEXO_POWERSHELL_MODULE} DESTINATION share/powershell/Modules COMPONENT library)
  string(CONCAT VEXO_README_POWERSHELL
    "  share\\powershell\\Modules\\Vexo\\\n"
    "                    the PowerShell module Vexo, for Windows PowerShell 5.1 and\n"
    "                    PowerShell 7 (doc\\powershell.html tells how to install it)\n")
endif()

# The two texts, with the names of the files as the build writes them.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/README.txt INPUT ${PROJECT_BINARY_DIR}/README.txt.in
     NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
        DESTINATION . COMPONENT library)
