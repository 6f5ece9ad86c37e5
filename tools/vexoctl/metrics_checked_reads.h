// The reads `metrics` makes, each giving the exchange's status and writing
// its output only on VEXO_CONFIG_STATUS_OK, named and typed as the library's
// checked reads (`<getter>Checked`). Until the library has them, they are
// made here from its getters: a record's status is its getter's, and a
// scalar getter's failure value counts as a failure, except where the agent
// may hold that value (0 for items 38, 42 and 46), which counts as the value.
#pragma once

#include <vexo/AgentConnect.h>

namespace vexoctl::metrics {

struct CheckedReads {
    using A = Vexo::AgentConnect;

    template <typename T, typename Raw>
    static uint32_t in_band(Raw raw, Raw failure, bool failure_is_value, T* out) {
        if (raw == failure && !failure_is_value) return Vexo::VEXO_CONFIG_STATUS_FAILED;
        *out = static_cast<T>(raw);
        return Vexo::VEXO_CONFIG_STATUS_OK;
    }

// clang-format off
#define VEXO_CHECKED_SCALAR(Type, getter, failure, failure_is_value) \
    static uint32_t getter##Checked(Type* out) { return in_band(A::getter(), failure, failure_is_value, out); }
#define VEXO_CHECKED_RECORD(View, getter) \
    static uint32_t getter##Checked(View* out) { return A::getter(out); }
    // clang-format on

    static constexpr uint32_t kAllOnes = 0xFFFFFFFF;
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetEnableState, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetDaytimeSleepDuration, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetNighttimeSleepDuration, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetDuskMinutes, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetDawnMinutes, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetNumberOfCycles, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetRemoteWakeState, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetBiosOrDiskPasswordState, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetPlatformRemoteWakeOnS4Capability, kAllOnes, false)
    VEXO_CHECKED_SCALAR(Vexo::FeatureAvailability, GetFeatureAvailability,
                        Vexo::E_VEXO_FEATURE_AVAILABLE_ERROR, false)
    VEXO_CHECKED_SCALAR(Vexo::FeatureCapability, GetFeatureCapability,
                        Vexo::E_VEXO_FEATURE_CAPABLE_ERROR, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetNumberOfErrors, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetEnterpriseMode, kAllOnes, false)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetOutlookConnectTime, kAllOnes, false)
    VEXO_CHECKED_SCALAR(Vexo::IsvAppLaunchCondition, isvGetAppLaunchCondition,
                        Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR, false)
    VEXO_CHECKED_SCALAR(int32_t, isSystemHibernatePolicyDisabled, 0, true)
    VEXO_CHECKED_SCALAR(uint32_t, vexoGetCheckUpdateState, kAllOnes, false)
    VEXO_CHECKED_SCALAR(int32_t, GetSoftwareUpdateStatus, 0, true)
    VEXO_CHECKED_SCALAR(uint32_t, GetHibernateTimeoutValue, kAllOnes, false)
    VEXO_CHECKED_SCALAR(int32_t, IsWakeFromS4Supported, 0, true)

    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetLastError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetPreviousError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetLastNetDetectError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetPreviousNetDetectError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetLastRemoteWakeError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetPreviousRemoteWakeError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetLastPeriodicWakeError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_ERROR_DATA_CLR, vexoGetPreviousPeriodicWakeError)
    VEXO_CHECKED_RECORD(Vexo::VEXO_CYCLE_DATA_CLR, vexoGetLastCycle)
    VEXO_CHECKED_RECORD(Vexo::VEXO_CYCLE_DATA_CLR, vexoGetPreviousCycle)
    VEXO_CHECKED_RECORD(Vexo::VEXO_NIGHTTIME_MODE_CLR, GetNighttimeMode)
    VEXO_CHECKED_RECORD(Vexo::VEXO_WEEKEND_MODE_CLR, GetWeekendMode)

#undef VEXO_CHECKED_SCALAR
#undef VEXO_CHECKED_RECORD
};

}  // namespace vexoctl::metrics
