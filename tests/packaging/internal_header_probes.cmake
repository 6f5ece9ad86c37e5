# One target per header name a consumer might try: `probe_public` and
# `probe_c_public` (<vexo/vexo.h> compiled as C99) must build, every other
# must fail, because no internal header of the library is on a consumer's
# include path (scripts/test-consumers.sh builds them all).
set(vexo_probe_headers
  "<vexo/AgentConnect.h>"
  "\"platform.h\"" "\"platform/platform.h\""
  "\"connection.h\"" "\"agent_link/connection.h\""
  "\"exchange.h\"" "\"agent_link/exchange.h\""
  "\"trace.h\"" "\"agent_link/trace.h\""
  "\"catalogue.h\"" "\"config_interface/catalogue.h\""
  "\"internals.h\"" "\"config_interface/internals.h\""
  "\"operation_families.h\"" "\"config_interface/operation_families.h\""
  "\"operation_table.h\"" "\"config_interface/operation_table.h\""
  "\"conversions.h\"" "\"vocabulary/conversions.h\""
  "\"text_codec.h\"" "\"vocabulary/text_codec.h\"")
foreach(header IN LISTS vexo_probe_headers)
  string(MAKE_C_IDENTIFIER "${header}" name)
  if(header STREQUAL "<vexo/AgentConnect.h>")
    set(name public)
  endif()
  add_executable(probe_${name} EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/internal_header_probe.cpp)
  target_compile_definitions(probe_${name} PRIVATE "VEXO_PROBE_HEADER=${header}")
  target_link_libraries(probe_${name} PRIVATE vexo::agent_connect)
  list(APPEND vexo_probe_targets probe_${name})
endforeach()

add_executable(probe_c_public EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/internal_header_probe.c)
set_target_properties(probe_c_public PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_options(probe_c_public PRIVATE -Wall -Wextra -Wpedantic -Werror)
target_link_libraries(probe_c_public PRIVATE vexo::agent_connect)
