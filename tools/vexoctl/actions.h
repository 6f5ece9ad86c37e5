// The agent's actions, the update and report-method records, the reports a
// cooperating application makes, and the version: what the commands of
// these do once their arguments are read.
#pragma once

#include <vexo/AgentConnect.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// One action; {"KEY": true} when the agent took it (WHAT for people, DONE
// once taken), else the failure.
int run_action(const Invocation& invocation, const char* key, const char* what, uint32_t (*put)(),
               const char* done);

// Reads scalar settings by name, as `get` does.
int run_readings(const Invocation& invocation, std::initializer_list<std::string_view> names);

// `update show`: the offered update, null when there is none.
int run_software_update(const Invocation& invocation);

// `report-method`: how to report a problem.
int run_report_method(const Invocation& invocation);

// `mail-status`: reports the mail client's state.
int run_mail_status(const Invocation& invocation, const Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR& mail);

// `external-error`: reports an error code.
int run_external_error(const Invocation& invocation, int32_t code);

// `version` and `--version`: the versions of vexoctl and the library.
int run_version(const Invocation& invocation);

}  // namespace vexoctl
