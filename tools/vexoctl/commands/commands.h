// vexoctl's commands: each adds itself, its options and its help to the
// program, checks its arguments and leaves in `invocation.run` what the
// command does. main.cpp adds them in the order the help lists them.
#pragma once

#include "tools/vexoctl/cli.h"

namespace vexoctl {

void add_status_command(CLI::App& app, Invocation& invocation);
void add_get_command(CLI::App& app, Invocation& invocation);
void add_set_command(CLI::App& app, Invocation& invocation);
void add_enable_command(CLI::App& app, Invocation& invocation);
void add_disable_command(CLI::App& app, Invocation& invocation);
void add_nighttime_command(CLI::App& app, Invocation& invocation);
void add_weekend_command(CLI::App& app, Invocation& invocation);
void add_errors_command(CLI::App& app, Invocation& invocation);
void add_cycle_command(CLI::App& app, Invocation& invocation);
void add_text_command(CLI::App& app, Invocation& invocation);
void add_restore_defaults_command(CLI::App& app, Invocation& invocation);
void add_isv_command(CLI::App& app, Invocation& invocation);
void add_mail_status_command(CLI::App& app, Invocation& invocation);
void add_external_error_command(CLI::App& app, Invocation& invocation);
void add_update_command(CLI::App& app, Invocation& invocation);
void add_report_method_command(CLI::App& app, Invocation& invocation);
void add_version_command(CLI::App& app, Invocation& invocation);
void add_export_command(CLI::App& app, Invocation& invocation);
void add_import_command(CLI::App& app, Invocation& invocation);
void add_trace_command(CLI::App& app, Invocation& invocation);
void add_metrics_command(CLI::App& app, Invocation& invocation);
void add_help_command(CLI::App& app, Invocation& invocation);
void add_completion_command(CLI::App& app, Invocation& invocation);

}  // namespace vexoctl
