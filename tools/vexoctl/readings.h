// Every read vexoctl makes of the agent, and nothing else reads: each gives
// the exchange's status and writes its output only when that status is
// VEXO_CONFIG_STATUS_OK, so that no failure can pass for a value.
#pragma once

#include <vexo/AgentConnect.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace vexoctl {

// A 32-bit item as the agent delivered it; for the hibernate option the
// "disabled" flag, non-zero when the option is off.
uint32_t read_scalar(_Vexo_CONFIG_ID item, uint32_t& value);
// The same item as the number its getter's type holds: signed where that
// type is.
uint32_t read_number(_Vexo_CONFIG_ID item, int64_t& value);

// The error entries 19 to 26 and the cycles 27 and 28.
uint32_t read_error(_Vexo_CONFIG_ID item, Vexo::VEXO_ERROR_DATA_CLR& error);
uint32_t read_cycle(_Vexo_CONFIG_ID item, Vexo::VEXO_CYCLE_DATA_CLR& cycle);

uint32_t read_nighttime_mode(Vexo::VEXO_NIGHTTIME_MODE_CLR& mode);
uint32_t read_weekend_mode(Vexo::VEXO_WEEKEND_MODE_CLR& mode);
uint32_t read_report_method(Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR& method);
uint32_t read_software_update(Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& update);

// True once a read has had no answer within the time limit: every read after
// it returns VEXO_CONFIG_STATUS_TIMEOUT without an exchange.
bool agent_stalled();

// From now on no read starts after `deadline`, and each exchange waits at most
// until it (within the time limit in force); a read once it has passed
// returns VEXO_CONFIG_STATUS_TIMEOUT without an exchange.
void set_read_deadline(std::chrono::steady_clock::time_point deadline);
// True once the deadline set has passed.
bool read_deadline_passed();

// The agent's text (items 18, 35, 36 and 37) for a value, in UTF-8.
uint32_t read_text(_Vexo_CONFIG_ID item, int32_t value, std::string& text);

}  // namespace vexoctl
