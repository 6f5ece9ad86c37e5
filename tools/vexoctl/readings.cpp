#include "tools/vexoctl/readings.h"

#include <array>
#include <vector>

namespace vexoctl {

using A = Vexo::AgentConnect;
using namespace Vexo;

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFF;

// A getter that folds its failures into a value in band: that value reads
// as a failed exchange. Getters whose failure value the agent may really
// hold pass it on as a value.
template <auto Getter, uint32_t Failure, bool FailureIsValue = false>
uint32_t in_band(uint32_t& value) {
    const auto result = static_cast<uint32_t>(Getter());
    if (result == Failure && !FailureIsValue) return VEXO_CONFIG_STATUS_FAILED;
    value = result;
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t hibernate_disabled(uint32_t& value) {
    value = static_cast<uint32_t>(A::isSystemHibernatePolicyDisabled());
    return VEXO_CONFIG_STATUS_OK;
}

struct ScalarRead {
    _Vexo_CONFIG_ID item;
    uint32_t (*read)(uint32_t& value);
};

// clang-format off
constexpr ScalarRead kScalarReads[] = {
    {VEXO_CONFIG_ID_ENABLE_STATE, in_band<A::vexoGetEnableState, kAllOnes>},
    {VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, in_band<A::vexoGetDaytimeSleepDuration, kAllOnes>},
    {VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, in_band<A::vexoGetNighttimeSleepDuration, kAllOnes>},
    {VEXO_CONFIG_ID_DUSK_MINUTES, in_band<A::vexoGetDuskMinutes, kAllOnes>},
    {VEXO_CONFIG_ID_DAWN_MINUTES, in_band<A::vexoGetDawnMinutes, kAllOnes>},
    {VEXO_CONFIG_ID_NUMBER_OF_CYCLES, in_band<A::vexoGetNumberOfCycles, kAllOnes>},
    {VEXO_CONFIG_ID_REMOTE_WAKE_STATE, in_band<A::vexoGetRemoteWakeState, kAllOnes>},
    {VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, in_band<A::vexoGetBiosOrDiskPasswordState, kAllOnes>},
    {VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY,
     in_band<A::vexoGetPlatformRemoteWakeOnS4Capability, kAllOnes>},
    {VEXO_CONFIG_ID_FEATURE_AVAILABILITY,
     in_band<A::GetFeatureAvailability, E_VEXO_FEATURE_AVAILABLE_ERROR>},
    {VEXO_CONFIG_ID_FEATURE_CAPABILITY, in_band<A::GetFeatureCapability, E_VEXO_FEATURE_CAPABLE_ERROR>},
    {VEXO_CONFIG_ID_NUMBER_OF_ERRORS, in_band<A::vexoGetNumberOfErrors, kAllOnes>},
    {VEXO_CONFIG_ID_ENTERPRISE_MODE, in_band<A::vexoGetEnterpriseMode, kAllOnes>},
    {VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME, in_band<A::vexoGetOutlookConnectTime, kAllOnes>},
    {VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION,
     in_band<A::isvGetAppLaunchCondition, E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR>},
    {VEXO_CONFIG_ID_HIBERNATE_OPTION, hibernate_disabled},
    {VEXO_CONFIG_ID_CHECK_UPDATE_STATE, in_band<A::vexoGetCheckUpdateState, kAllOnes>},
    {VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS, in_band<A::GetSoftwareUpdateStatus, 0, true>},
    {VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE, in_band<A::GetHibernateTimeoutValue, kAllOnes>},
    {VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED, in_band<A::IsWakeFromS4Supported, 0, true>},
};
// clang-format on

template <typename View>
using RecordRead = uint32_t (*)(View*);

struct ErrorRead {
    _Vexo_CONFIG_ID item;
    RecordRead<VEXO_ERROR_DATA_CLR> read;
};

constexpr ErrorRead kErrorReads[] = {
    {VEXO_CONFIG_ID_LAST_ERROR, A::vexoGetLastError},
    {VEXO_CONFIG_ID_PREVIOUS_ERROR, A::vexoGetPreviousError},
    {VEXO_CONFIG_ID_LAST_ND_ERROR, A::vexoGetLastNetDetectError},
    {VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, A::vexoGetPreviousNetDetectError},
    {VEXO_CONFIG_ID_LAST_RW_ERROR, A::vexoGetLastRemoteWakeError},
    {VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, A::vexoGetPreviousRemoteWakeError},
    {VEXO_CONFIG_ID_LAST_PW_ERROR, A::vexoGetLastPeriodicWakeError},
    {VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, A::vexoGetPreviousPeriodicWakeError},
};

// The object form of a text; an empty text is also what a failure gives,
// so then the record form asks again, for the status.
template <typename Value>
uint32_t text_of(std::string (*object_form)(Value), uint32_t (*record_form)(Value, WideChar*),
                 int32_t value, std::string& text) {
    std::string found = object_form(static_cast<Value>(value));
    if (!found.empty()) {
        text = std::move(found);
        return VEXO_CONFIG_STATUS_OK;
    }
    std::vector<WideChar> buffer(2042, 0);
    const uint32_t status = record_form(static_cast<Value>(value), buffer.data());
    if (status == VEXO_CONFIG_STATUS_OK) text.clear();
    return status;
}

}  // namespace

uint32_t read_scalar(_Vexo_CONFIG_ID item, uint32_t& value) {
    for (const ScalarRead& entry : kScalarReads) {
        if (entry.item == item) return entry.read(value);
    }
    return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
}

uint32_t read_error(_Vexo_CONFIG_ID item, VEXO_ERROR_DATA_CLR& error) {
    for (const ErrorRead& entry : kErrorReads) {
        if (entry.item == item) return entry.read(&error);
    }
    return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
}

uint32_t read_cycle(_Vexo_CONFIG_ID item, VEXO_CYCLE_DATA_CLR& cycle) {
    if (item == VEXO_CONFIG_ID_LAST_CYCLE) return A::vexoGetLastCycle(&cycle);
    if (item == VEXO_CONFIG_ID_PREVIOUS_CYCLE) return A::vexoGetPreviousCycle(&cycle);
    return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
}

uint32_t read_nighttime_mode(VEXO_NIGHTTIME_MODE_CLR& mode) {
    return A::GetNighttimeMode(&mode);
}

uint32_t read_weekend_mode(VEXO_WEEKEND_MODE_CLR& mode) {
    return A::GetWeekendMode(&mode);
}

uint32_t read_report_method(VEXO_CUSTOMER_REPORT_METHOD_CLR& method) {
    return A::vexoGetCustomerReportMechanism(&method);
}

uint32_t read_software_update(VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& update) {
    return A::GetSoftwareUpdateDetail(&update);
}

uint32_t read_text(_Vexo_CONFIG_ID item, int32_t value, std::string& text) {
    switch (item) {
        case VEXO_CONFIG_ID_ERROR_STRING:
            return text_of<VEXO_ERROR_CODE>(
                A::vexoGetErrorStringByCode,
                [](VEXO_ERROR_CODE code, WideChar* buffer) {
                    return A::vexoGetErrorStringByCode(code, buffer);
                },
                value, text);
        case VEXO_CONFIG_ID_STATE_NAME_STRING:
            return text_of<VEXO_STATES>(A::vexoGetNameStringOfVEXOState,
                                        A::vexoGetNameStringOfVEXOState, value, text);
        case VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING:
            return text_of<VEXO_SUSPEND_REASON>(A::vexoGetNameStringOfSuspendReason,
                                                A::vexoGetNameStringOfSuspendReason, value, text);
        case VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING:
            return text_of<VEXO_WAKEUP_REASON>(A::vexoGetNameStringOfWakeReason,
                                               A::vexoGetNameStringOfWakeReason, value, text);
        default:
            return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
}

}  // namespace vexoctl
