// The names of the enumeration members and statuses, as the tools print and
// parse them. Each table lists every member of its enumeration once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vexo/AgentConnect.h>

namespace vexo_tools {

struct NamedValue {
    int32_t value;
    std::string_view name;
};

using NameTable = std::span<const NamedValue>;

// The tables are spelled with the members' own names; Vexo's members are
// brought into view here only.
namespace tables {
using namespace Vexo;

// clang-format off
#define VEXO_NAMED(member) NamedValue{member, #member}
// clang-format on

inline constexpr NamedValue kErrorCodeNames[] = {
    VEXO_NAMED(PW_ERROR_PERIODIC_WAKE_NOT_ENABLED),
    VEXO_NAMED(PW_ERROR_OUTLOOK_SYNC_ERROR),
    VEXO_NAMED(PW_ERROR_OUTLOOK_NOT_SUPPORTED),
    VEXO_NAMED(PW_ERROR_VPN_SESSION_EXPIRED),
    VEXO_NAMED(PW_ERROR_OUTLOOK_CONNECTION_FAILED),
    VEXO_NAMED(PW_ERROR_MISSING_MODULES),
    VEXO_NAMED(PW_ERROR_VEXO_ACPI_DRIVER_MISSING),
    VEXO_NAMED(PW_ERROR_CREATE_WAKE_DURATION_TIMER),
    VEXO_NAMED(PW_ERROR_CREATE_IP_TIMER),
    VEXO_NAMED(PW_ERROR_CREATE_SLEEP_DURATION_TIMER),
    VEXO_NAMED(PW_ERROR_FAILED_CREATE_EVENT),
    VEXO_NAMED(PW_ERROR_BAD_HANDLES_IN_MAIN_SM),
    VEXO_NAMED(PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM),
    VEXO_NAMED(PW_ERROR_UNABLE_TO_SUSPEND),
    VEXO_NAMED(PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD),
    VEXO_NAMED(PW_ERROR_NWH_DLL_MISSING),
    VEXO_NAMED(PW_ERROR_NWH_DLL_IS_WRONG),
    VEXO_NAMED(PW_ERROR_OUTLOOK_NOT_RUNNING),
    VEXO_NAMED(PW_ERROR_NO_NETWORK_CONNECTION),
    VEXO_NAMED(PW_ERROR_OVER_TEMPERATURE_DETECTED),
    VEXO_NAMED(PW_ERROR_BATTERY_LOW),
    VEXO_NAMED(PW_ERROR_HIBERNATE_TIMER_TOO_SHORT),
    VEXO_NAMED(PW_ERROR_LAST_ERROR_CODE),
    VEXO_NAMED(ND_ERROR_INTIALIZATION_FAILED),
    VEXO_NAMED(ND_ERROR_ENABLING_ND_FAILED),
    VEXO_NAMED(ND_ERROR_INIT_NOT_FINISHED_INTIME),
    VEXO_NAMED(ND_ERROR_NOT_CAPABLE),
    VEXO_NAMED(ND_ERROR_WLAN_API_DLL_MISSING),
    VEXO_NAMED(ND_ERROR_LAST_ERROR_CODE),
    VEXO_NAMED(RW_ERROR_INITIALIZATION_FAILED),
    VEXO_NAMED(RW_ERROR_UPGRADE_REQUIRED),
    VEXO_NAMED(RW_ERROR_CERTIFICATE_FAILED),
    VEXO_NAMED(RW_ERROR_DRIVER_UPGRADE_REQUIRED),
    VEXO_NAMED(RW_ERROR_LAST_ERROR_CODE),
};

inline constexpr NamedValue kStateNames[] = {
    VEXO_NAMED(STATE_S0), VEXO_NAMED(STATE_S0_VEXO),    VEXO_NAMED(STATE_S0_RW),
    VEXO_NAMED(STATE_S3), VEXO_NAMED(STATE_S0_UNKNOWN),
};

inline constexpr NamedValue kSuspendReasonNames[] = {
    VEXO_NAMED(SUSPEND_USER),      VEXO_NAMED(SUSPEND_NO_IP),
    VEXO_NAMED(SUSPEND_WHITELIST), VEXO_NAMED(SUSPEND_MAX_WAKE_DURATION_TIMEOUT),
    VEXO_NAMED(SUSPEND_NWH),       VEXO_NAMED(SUSPEND_RW),
    VEXO_NAMED(SUSPEND_ISV),       VEXO_NAMED(SUSPEND_THERMAL),
    VEXO_NAMED(SUSPEND_BATTERY),   VEXO_NAMED(SUSPEND_UNKNOWN),
};

inline constexpr NamedValue kWakeReasonNames[] = {
    VEXO_NAMED(WAKEUP_USER),
    VEXO_NAMED(WAKEUP_RTC_TIMER),
    VEXO_NAMED(WAKEUP_EXT_RTC_TIMER),
    VEXO_NAMED(WAKEUP_BIOS_TIMER),
    VEXO_NAMED(WAKEUP_NETDETECT),
    VEXO_NAMED(WAKEUP_REMOTEWAKE_LAN),
    VEXO_NAMED(WAKEUP_REMOTEWAKE_WLAN),
    VEXO_NAMED(WAKEUP_REMOTEWAKE_HOUSEKEEPING),
    VEXO_NAMED(WAKEUP_REMOTEWAKE_DHCP_EXPIRED),
    VEXO_NAMED(WAKEUP_UNKNOWN),
};

inline constexpr NamedValue kStatusNames[] = {
    VEXO_NAMED(VEXO_CONFIG_STATUS_OK),
    VEXO_NAMED(VEXO_CONFIG_STATUS_FAILED),
    VEXO_NAMED(VEXO_CONFIG_STATUS_INVALID_PARAMETER),
    VEXO_NAMED(VEXO_CONFIG_STATUS_UNABLE_TO_OPEN_PIPE),
    VEXO_NAMED(VEXO_CONFIG_STATUS_PIPE_BUSY),
    VEXO_NAMED(VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE),
    VEXO_NAMED(VEXO_CONFIG_STATUS_PIPE_BROKEN),
    VEXO_NAMED(VEXO_CONFIG_STATUS_TIMEOUT),
    VEXO_NAMED(VEXO_CONFIG_STATUS_INVALID_ID),
    VEXO_NAMED(VEXO_CONFIG_STATUS_INVALID_DATA),
    VEXO_NAMED(VEXO_CONFIG_STATUS_OUT_OF_MEMORY),
    VEXO_NAMED(VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY),
    VEXO_NAMED(VEXO_CONFIG_STATUS_INVALID_ERROR_CODE),
    VEXO_NAMED(VEXO_CONFIG_STATUS_NO_MORE_DATA),
    VEXO_NAMED(VEXO_CONFIG_STATUS_INVALID),
};

#undef VEXO_NAMED

}  // namespace tables

using tables::kErrorCodeNames;      // VEXO_ERROR_CODE
using tables::kStateNames;          // Vexo::VEXO_STATES
using tables::kStatusNames;         // Vexo::VEXO_CONFIG_STATUS
using tables::kSuspendReasonNames;  // Vexo::VEXO_SUSPEND_REASON
using tables::kWakeReasonNames;     // Vexo::VEXO_WAKEUP_REASON

std::optional<std::string_view> name_of(NameTable table, int32_t value);

// A member by its exact name; given a prefix, also by the rest of its name
// after that prefix, in any case ("invalid_data" with the prefix
// "VEXO_CONFIG_STATUS_"); or a decimal number, which need not name a member.
std::optional<int32_t> parse_member(NameTable table, std::string_view text,
                                    std::string_view prefix = {});

// "VEXO_CONFIG_STATUS_INVALID_DATA (9)"; an unknown value prints as its number.
std::string status_text(uint32_t status);

// A decimal number with an optional minus sign and nothing around it, of at
// most 12 characters.
std::optional<int64_t> parse_integer(std::string_view text);

}  // namespace vexo_tools
