#include "tools/vexoctl/readings.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

using A = Vexo::AgentConnect;
using namespace Vexo;

namespace {

// Once an exchange has had no answer within the time limit, the agent has
// stalled: the command's later reads return VEXO_CONFIG_STATUS_TIMEOUT
// without asking it, so that a command of many reads ends within about one
// limit instead of one per read.
bool g_stalled = false;

// A deadline for all reads (metrics --deadline): each exchange waits at most
// until it, and none starts after it. `g_limit_ms` is the limit of one
// exchange without it (0: none).
std::optional<std::chrono::steady_clock::time_point> g_deadline;
uint32_t g_limit_ms = 0;

template <typename Read>
uint32_t unless_stalled(Read read) {
    if (g_stalled) return VEXO_CONFIG_STATUS_TIMEOUT;
    if (g_deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                              *g_deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            g_stalled = true;
            return VEXO_CONFIG_STATUS_TIMEOUT;
        }
        const auto limit = static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX));
        A::vexoSetExchangeTimeout(g_limit_ms == 0 ? limit : std::min(limit, g_limit_ms));
    }
    const uint32_t status = read();
    g_stalled = timed_out(status);
    return status;
}

// A checked read of a getter whose output is a 32-bit value of any type,
// as the number that type holds.
template <typename Value, uint32_t (*Read)(Value*)>
uint32_t checked(int64_t& value) {
    // The getter writes to this local, so a failed read leaves the caller's value alone.
    Value read{};
    const uint32_t status = Read(&read);
    // 64 bits hold signed and unsigned 32-bit values alike: an int32_t -1 stays -1, and a uint32_t
    // 4294967295 stays 4294967295.
    if (status == VEXO_CONFIG_STATUS_OK) value = static_cast<int64_t>(read);
    return status;
}

// The getters differ in output type; each instance of checked has this one signature, which lets
// them share a table. The search stops at the first match, so a second entry for an item would
// have no effect.
struct ScalarRead {
    _Vexo_CONFIG_ID item;
    uint32_t (*read)(int64_t& value);
};

// clang-format off
constexpr ScalarRead kScalarReads[] = {
    {VEXO_CONFIG_ID_ENABLE_STATE, checked<uint32_t, A::vexoGetEnableStateChecked>},
    {VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, checked<uint32_t, A::vexoGetDaytimeSleepDurationChecked>},
    {VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, checked<uint32_t, A::vexoGetNighttimeSleepDurationChecked>},
    {VEXO_CONFIG_ID_DUSK_MINUTES, checked<uint32_t, A::vexoGetDuskMinutesChecked>},
    {VEXO_CONFIG_ID_DAWN_MINUTES, checked<uint32_t, A::vexoGetDawnMinutesChecked>},
    {VEXO_CONFIG_ID_NUMBER_OF_CYCLES, checked<uint32_t, A::vexoGetNumberOfCyclesChecked>},
    {VEXO_CONFIG_ID_REMOTE_WAKE_STATE, checked<uint32_t, A::vexoGetRemoteWakeStateChecked>},
    {VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE,
     checked<uint32_t, A::vexoGetBiosOrDiskPasswordStateChecked>},
    {VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY,
     checked<uint32_t, A::vexoGetPlatformRemoteWakeOnS4CapabilityChecked>},
    {VEXO_CONFIG_ID_FEATURE_AVAILABILITY, checked<FeatureAvailability, A::GetFeatureAvailabilityChecked>},
    {VEXO_CONFIG_ID_FEATURE_CAPABILITY, checked<FeatureCapability, A::GetFeatureCapabilityChecked>},
    {VEXO_CONFIG_ID_NUMBER_OF_ERRORS, checked<uint32_t, A::vexoGetNumberOfErrorsChecked>},
    {VEXO_CONFIG_ID_ENTERPRISE_MODE, checked<uint32_t, A::vexoGetEnterpriseModeChecked>},
    {VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME, checked<uint32_t, A::vexoGetOutlookConnectTimeChecked>},
    {VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION,
     checked<IsvAppLaunchCondition, A::isvGetAppLaunchConditionChecked>},
    {VEXO_CONFIG_ID_HIBERNATE_OPTION, checked<int32_t, A::isSystemHibernatePolicyDisabledChecked>},
    {VEXO_CONFIG_ID_CHECK_UPDATE_STATE, checked<uint32_t, A::vexoGetCheckUpdateStateChecked>},
    {VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS, checked<int32_t, A::GetSoftwareUpdateStatusChecked>},
    {VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE, checked<uint32_t, A::GetHibernateTimeoutValueChecked>},
    {VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED, checked<int32_t, A::IsWakeFromS4SupportedChecked>},
};
// clang-format on

template <typename View>
struct RecordRead {
    _Vexo_CONFIG_ID item;
    uint32_t (*read)(View*);
};

constexpr RecordRead<VEXO_ERROR_DATA_CLR> kErrorReads[] = {
    {VEXO_CONFIG_ID_LAST_ERROR, A::vexoGetLastErrorChecked},
    {VEXO_CONFIG_ID_PREVIOUS_ERROR, A::vexoGetPreviousErrorChecked},
    {VEXO_CONFIG_ID_LAST_ND_ERROR, A::vexoGetLastNetDetectErrorChecked},
    {VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, A::vexoGetPreviousNetDetectErrorChecked},
    {VEXO_CONFIG_ID_LAST_RW_ERROR, A::vexoGetLastRemoteWakeErrorChecked},
    {VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, A::vexoGetPreviousRemoteWakeErrorChecked},
    {VEXO_CONFIG_ID_LAST_PW_ERROR, A::vexoGetLastPeriodicWakeErrorChecked},
    {VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, A::vexoGetPreviousPeriodicWakeErrorChecked},
};

constexpr RecordRead<VEXO_CYCLE_DATA_CLR> kCycleReads[] = {
    {VEXO_CONFIG_ID_LAST_CYCLE, A::vexoGetLastCycleChecked},
    {VEXO_CONFIG_ID_PREVIOUS_CYCLE, A::vexoGetPreviousCycleChecked},
};

// View is deduced from both the table and the output, so pairing the cycle table with an error
// record does not compile.
template <typename View, size_t Count>
uint32_t read_record(const RecordRead<View> (&reads)[Count], _Vexo_CONFIG_ID item, View& view) {
    for (const RecordRead<View>& entry : reads) {
        if (entry.item == item) return unless_stalled([&] { return entry.read(&view); });
    }
    // An item outside the table is refused without asking the agent and without a look at the
    // stall flag, so it gives this status even after a time-out.
    return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
}

// Casts the number to the enumeration its getter takes, with no check against the members, so a
// value the tool cannot name still reaches the getter.
uint32_t read_text_once(_Vexo_CONFIG_ID item, int32_t value, std::string& text) {
    switch (item) {
        case VEXO_CONFIG_ID_ERROR_STRING:
            return A::vexoGetErrorStringByCodeChecked(value, &text);
        case VEXO_CONFIG_ID_STATE_NAME_STRING:
            return A::vexoGetNameStringOfVEXOStateChecked(static_cast<VEXO_STATES>(value), &text);
        case VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING:
            return A::vexoGetNameStringOfSuspendReasonChecked(
                static_cast<VEXO_SUSPEND_REASON>(value), &text);
        case VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING:
            return A::vexoGetNameStringOfWakeReasonChecked(static_cast<VEXO_WAKEUP_REASON>(value),
                                                           &text);
        default:
            return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
}

}  // namespace

void set_read_deadline(std::chrono::steady_clock::time_point deadline) {
    g_deadline = deadline;
    g_limit_ms = A::vexoGetExchangeTimeout();
}

bool read_deadline_passed() {
    return g_deadline && std::chrono::steady_clock::now() >= *g_deadline;
}

bool agent_stalled() {
    return g_stalled;
}

uint32_t read_number(_Vexo_CONFIG_ID item, int64_t& value) {
    for (const ScalarRead& entry : kScalarReads) {
        if (entry.item == item) return unless_stalled([&] { return entry.read(value); });
    }
    return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
}

// Keeps the low 32 bits of the 64-bit read, so a negative item comes out as its bit pattern: -1
// becomes 4294967295.
uint32_t read_scalar(_Vexo_CONFIG_ID item, uint32_t& value) {
    int64_t number = 0;
    const uint32_t status = read_number(item, number);
    if (status == VEXO_CONFIG_STATUS_OK) value = static_cast<uint32_t>(number);
    return status;
}

uint32_t read_error(_Vexo_CONFIG_ID item, VEXO_ERROR_DATA_CLR& error) {
    return read_record(kErrorReads, item, error);
}

uint32_t read_cycle(_Vexo_CONFIG_ID item, VEXO_CYCLE_DATA_CLR& cycle) {
    return read_record(kCycleReads, item, cycle);
}

uint32_t read_nighttime_mode(VEXO_NIGHTTIME_MODE_CLR& mode) {
    return unless_stalled([&] { return A::GetNighttimeModeChecked(&mode); });
}

uint32_t read_weekend_mode(VEXO_WEEKEND_MODE_CLR& mode) {
    return unless_stalled([&] { return A::GetWeekendModeChecked(&mode); });
}

uint32_t read_report_method(VEXO_CUSTOMER_REPORT_METHOD_CLR& method) {
    return unless_stalled([&] { return A::vexoGetCustomerReportMechanismChecked(&method); });
}

uint32_t read_software_update(VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& update) {
    return unless_stalled([&] { return A::GetSoftwareUpdateDetailChecked(&update); });
}

// The stall check comes before the switch, so after a time-out even an item with no text getter
// gives the time-out status, unlike in read_number.
uint32_t read_text(_Vexo_CONFIG_ID item, int32_t value, std::string& text) {
    return unless_stalled([&] { return read_text_once(item, value, text); });
}

}  // namespace vexoctl
