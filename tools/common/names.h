// The names of the enumeration members and statuses, as the tools print and
// parse them. Each table lists every member of its enumeration once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

inline constexpr NamedValue kNicSelectionNames[] = {
    VEXO_NAMED(E_VEXO_RW_NIC_SELECT_NONE),
    VEXO_NAMED(E_VEXO_RW_NIC_SELECT_LAN),
    VEXO_NAMED(E_VEXO_RW_NIC_SELECT_WLAN),
    VEXO_NAMED(E_VEXO_RW_NIC_SELECT_INVALID),
};

inline constexpr NamedValue kPowerSourceNames[] = {
    VEXO_NAMED(E_VEXO_POWER_SOURCE_AC),
    VEXO_NAMED(E_VEXO_POWER_SOURCE_DC),
};

inline constexpr NamedValue kReportMethodNames[] = {
    VEXO_NAMED(VEXO_CUSTOMER_REPORT_NOT_AVAILABLE), VEXO_NAMED(VEXO_CUSTOMER_REPORT_EMAIL),
    VEXO_NAMED(VEXO_CUSTOMER_REPORT_WEBSITE),       VEXO_NAMED(VEXO_CUSTOMER_REPORT_PHONE),
    VEXO_NAMED(VEXO_CUSTOMER_REPORT_INVALID),
};

// The single-bit members of the bit sets, without their zero member and
// their failure or invalid marker.
inline constexpr NamedValue kFeatureAvailableBits[] = {
    VEXO_NAMED(E_VEXO_FEATURE_AVAILABLE_PW),
    VEXO_NAMED(E_VEXO_FEATURE_AVAILABLE_ND),
    VEXO_NAMED(E_VEXO_FEATURE_AVAILABLE_RW),
};

inline constexpr NamedValue kFeatureCapableBits[] = {
    VEXO_NAMED(E_VEXO_FEATURE_CAPABLE_PW),
    VEXO_NAMED(E_VEXO_FEATURE_CAPABLE_ND),
    VEXO_NAMED(E_VEXO_FEATURE_CAPABLE_RW),
};

inline constexpr NamedValue kLaunchConditionBits[] = {
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY),
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_AC),
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_DC),
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY),
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY),
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY),
    VEXO_NAMED(E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY),
};

inline constexpr NamedValue kWeekdayBits[] = {
    VEXO_NAMED(E_VEXO_WEEKDAY_SUNDAY),   VEXO_NAMED(E_VEXO_WEEKDAY_MONDAY),
    VEXO_NAMED(E_VEXO_WEEKDAY_TUESDAY),  VEXO_NAMED(E_VEXO_WEEKDAY_WENDNESDAY),
    VEXO_NAMED(E_VEXO_WEEKDAY_THURSDAY), VEXO_NAMED(E_VEXO_WEEKDAY_FRIDAY),
    VEXO_NAMED(E_VEXO_WEEKDAY_SATURDAY),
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
using tables::kNicSelectionNames;   // Vexo::RemoteWakeNicSelection
using tables::kPowerSourceNames;    // Vexo::SystemPowerSource
using tables::kReportMethodNames;   // Vexo::VEXO_CUSTOMER_REPORT_METHOD_CHOICE
using tables::kStateNames;          // Vexo::VEXO_STATES
using tables::kStatusNames;         // Vexo::VEXO_CONFIG_STATUS
using tables::kSuspendReasonNames;  // Vexo::VEXO_SUSPEND_REASON
using tables::kWakeReasonNames;     // Vexo::VEXO_WAKEUP_REASON

// A bit set: its single-bit members and the name of its zero member.
struct BitSetNames {
    NameTable bits;
    std::string_view none;
    // The bits that members name.
    uint32_t mask() const;
};

inline constexpr BitSetNames kFeatureAvailability{tables::kFeatureAvailableBits,
                                                  "E_VEXO_FEATURE_AVAILABLE_NONE"};
inline constexpr BitSetNames kFeatureCapability{tables::kFeatureCapableBits,
                                                "E_VEXO_FEATURE_CAPABLE_NONE"};
inline constexpr BitSetNames kLaunchConditions{tables::kLaunchConditionBits,
                                               "E_VEXO_ISV_APP_LAUNCH_CONDITION_NONE"};
inline constexpr BitSetNames kWeekdays{tables::kWeekdayBits, "E_VEXO_WEEKDAY_NOT_SELECTED"};

std::optional<std::string_view> name_of(NameTable table, int32_t value);

// The names of the members a bit set's value combines, lowest bit first;
// the zero member's name for 0. Bits no member names are left out.
std::vector<std::string_view> bit_names(const BitSetNames& set, uint32_t value);

bool equal_ignoring_case(std::string_view a, std::string_view b);

// A member by its name in any case; given a prefix, also by the rest of
// its name after that prefix ("invalid_data" with the prefix
// "VEXO_CONFIG_STATUS_"); or a decimal number in the 32-bit range, which
// need not name a member.
std::optional<int32_t> parse_member(NameTable table, std::string_view text,
                                    std::string_view prefix = {});

// "VEXO_CONFIG_STATUS_INVALID_DATA (9)"; an unknown value prints as its number.
std::string status_text(uint32_t status);

// The candidates closest to a mistyped word (at most two edits away, or
// starting with it), best first; none when nothing is close.
std::vector<std::string> closest(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean 'status'?)" for the closest candidates, or nothing.
std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace vexo_tools
