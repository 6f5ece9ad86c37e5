# Script mode: writes the module definition of the DLL's C exports from the
# preprocessed names of the C functions.
#   cmake -DNAMES=preprocessed -DDEF=out.def -DDLL=name.dll -P WriteExportsDef.cmake
file(READ ${NAMES} names)
string(REGEX MATCHALL "vexo_[a-z0-9_]+" names "${names}")
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C function names in ${NAMES}")
endif()
list(JOIN names "\n    " entries)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n    ${entries}\n")
