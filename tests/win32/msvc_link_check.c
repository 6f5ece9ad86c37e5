/* A program of another Windows toolchain: compiled for the MSVC target and
   linked by an MSVC-compatible linker against vexo_agent_connect.lib alone,
   without a C runtime. Linking takes every C function of the operation table
   from the import library; running checks a few calls into the DLL that need
   no agent. The exit code is the number of failed checks. */
#include <vexo/Version.h>
#include <vexo/vexo.h>

#include "config_interface/operation_table.h"

typedef void (*vexo_function)(void);

static int same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

int vexo_msvc_link_check(void) {
    volatile vexo_function function;
    uint32_t minutes = 7;
    char text[1];
    int failures = 0;

#define VEXO_TAKE_ADDRESS(Operation, c_name, ...) \
    function = (vexo_function)&vexo_##c_name;     \
    failures += function == 0;
    VEXO_ALL_OPERATIONS(VEXO_TAKE_ADDRESS)
    failures += !same_text(vexo_get_version(), VEXO_VERSION_STRING);
    failures += vexo_get_number_of_clients() != 0;
    failures += vexo_get_dusk_minutes(NULL) != VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    failures += vexo_get_dusk_minutes(&minutes) != VEXO_CONFIG_STATUS_FAILED || minutes != 7;
    failures += vexo_get_error_string_by_code(PW_ERROR_BATTERY_LOW, text, 0) !=
                VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    failures += vexo_connect() != VEXO_CONFIG_STATUS_PIPE_BUSY;
    return failures;
}
