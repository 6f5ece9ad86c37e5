// Scalar settings, counters and actions: one exchange on two 20-byte records.
#include <vexo/AgentConnect.h>

#include "config_interface/operation_families.h"

namespace Vexo {

using namespace detail;

namespace {
// Failure value of most getters below, equal to 4294967295. It comes back in place of the value,
// so test for it before doing arithmetic: read as seconds it would be a sleep of about 136 years.
constexpr uint32_t kAllOnes = 0xFFFFFFFF;
}

// clang-format off
uint32_t AgentConnect::vexoRestoreDefaults() { return put_action<VEXO_CONFIG_ID_RESTORE_DEFAULTS>(m_hPipe); }
// Enabling and disabling write 1 and 0 to the same item. The return value is the status of the
// put, where 0 means success, and not the new state.
uint32_t AgentConnect::vexoEnable() { return put_value<VEXO_CONFIG_ID_ENABLE_STATE>(m_hPipe, 1); }
uint32_t AgentConnect::vexoDisable() { return put_value<VEXO_CONFIG_ID_ENABLE_STATE>(m_hPipe, 0); }
// The number is passed on without a range check here; a refusal shows up as the agent's status.
uint32_t AgentConnect::vexoSetDaytimeSleepDuration(uint32_t nSleepDurationSeconds) { return put_value<VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION>(m_hPipe, nSleepDurationSeconds); }
uint32_t AgentConnect::vexoSetNighttimeSleepDuration(uint32_t nSleepDurationSeconds) { return put_value<VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION>(m_hPipe, nSleepDurationSeconds); }
// Dusk and dawn are counted in minutes, the sleep durations above in seconds. Nothing is
// converted: 30 is sent as 30.
uint32_t AgentConnect::vexoSetDuskMinutes(uint32_t nDuskMinutes) { return put_value<VEXO_CONFIG_ID_DUSK_MINUTES>(m_hPipe, nDuskMinutes); }
uint32_t AgentConnect::vexoSetDawnMinutes(uint32_t dwDawnMinutes) { return put_value<VEXO_CONFIG_ID_DAWN_MINUTES>(m_hPipe, dwDawnMinutes); }
uint32_t AgentConnect::vexoEnableRemoteWake() { return put_value<VEXO_CONFIG_ID_REMOTE_WAKE_STATE>(m_hPipe, 1); }
uint32_t AgentConnect::vexoDisableRemoteWake() { return put_value<VEXO_CONFIG_ID_REMOTE_WAKE_STATE>(m_hPipe, 0); }
// Reducing the flag to 0 or 1 matters for callers whose "true" is -1: unreduced it would go out as
// 0xFFFFFFFF, the same number the matching getter returns on failure.
uint32_t AgentConnect::vexoSetBiosOrDiskPasswordState(int32_t bHasPassword) { return put_value<VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE>(m_hPipe, bHasPassword != 0 ? 1 : 0); }
// The cast keeps the bit pattern, so a negative code survives: -1 is sent as 0xFFFFFFFF.
uint32_t AgentConnect::vexoSetExternalErrorCode(int32_t nErrorCode) { return put_value<VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE>(m_hPipe, static_cast<uint32_t>(nErrorCode)); }
// Forwards to the int32_t overload. The cast is essential: without it overload resolution would
// choose this function again and it would call itself without end.
uint32_t AgentConnect::vexoSetExternalErrorCode(VEXO_ERROR_CODE nErrorCode) { return vexoSetExternalErrorCode(static_cast<int32_t>(nErrorCode)); }
uint32_t AgentConnect::vexoEnableEnterpriseMode() { return put_value<VEXO_CONFIG_ID_ENTERPRISE_MODE>(m_hPipe, 1); }
uint32_t AgentConnect::vexoDisableEnterpriseMode() { return put_value<VEXO_CONFIG_ID_ENTERPRISE_MODE>(m_hPipe, 0); }
// Start and done are two separate items, and nothing here pairs them; the caller has to send the
// second one itself.
uint32_t AgentConnect::isvAppSyncStart() { return put_action<VEXO_CONFIG_ID_ISV_APP_SYNC_START>(m_hPipe); }
uint32_t AgentConnect::isvAppSyncDone() { return put_action<VEXO_CONFIG_ID_ISV_APP_SYNC_DONE>(m_hPipe); }
// The hibernate item holds a "disabled" flag: enabling writes 0.
uint32_t AgentConnect::vexoEnableHibernateOption() { return put_value<VEXO_CONFIG_ID_HIBERNATE_OPTION>(m_hPipe, 0); }
// The flag has the same sense when isSystemHibernatePolicyDisabled reads this item: non-zero means
// disabled.
uint32_t AgentConnect::vexoDisableHibernateOption() { return put_value<VEXO_CONFIG_ID_HIBERNATE_OPTION>(m_hPipe, 1); }
uint32_t AgentConnect::IgnoreSoftwareUpdate() { return put_action<VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE>(m_hPipe); }

// A plain truth test is wrong here, as the failure value is non-zero and would pass for "enabled".
// Compare with 0xFFFFFFFF first; the same holds for the other state getters that use kAllOnes.
uint32_t AgentConnect::vexoGetEnableState() { return get_value<VEXO_CONFIG_ID_ENABLE_STATE>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetDaytimeSleepDuration() { return get_value<VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetNighttimeSleepDuration() { return get_value<VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetDuskMinutes() { return get_value<VEXO_CONFIG_ID_DUSK_MINUTES>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetDawnMinutes() { return get_value<VEXO_CONFIG_ID_DAWN_MINUTES>(m_hPipe, kAllOnes); }
// When two readings are subtracted, rule out the failure value in both, or the difference is
// meaningless.
uint32_t AgentConnect::vexoGetNumberOfCycles() { return get_value<VEXO_CONFIG_ID_NUMBER_OF_CYCLES>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetRemoteWakeState() { return get_value<VEXO_CONFIG_ID_REMOTE_WAKE_STATE>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetBiosOrDiskPasswordState() { return get_value<VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE>(m_hPipe, kAllOnes); }
// Failure is non-zero here, whereas IsWakeFromS4Supported reports failure as 0; the two cannot be
// tested in the same way.
uint32_t AgentConnect::vexoGetPlatformRemoteWakeOnS4Capability() { return get_value<VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY>(m_hPipe, kAllOnes); }
// This getter and the next fail with a named value of their own result type, so callers can handle
// failure as one more case of a switch.
FeatureAvailability AgentConnect::GetFeatureAvailability() { return get_value<VEXO_CONFIG_ID_FEATURE_AVAILABILITY>(m_hPipe, E_VEXO_FEATURE_AVAILABLE_ERROR); }
FeatureCapability AgentConnect::GetFeatureCapability() { return get_value<VEXO_CONFIG_ID_FEATURE_CAPABILITY>(m_hPipe, E_VEXO_FEATURE_CAPABLE_ERROR); }
uint32_t AgentConnect::vexoGetNumberOfErrors() { return get_value<VEXO_CONFIG_ID_NUMBER_OF_ERRORS>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetEnterpriseMode() { return get_value<VEXO_CONFIG_ID_ENTERPRISE_MODE>(m_hPipe, kAllOnes); }
uint32_t AgentConnect::vexoGetOutlookConnectTime() { return get_value<VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME>(m_hPipe, kAllOnes); }
IsvAppLaunchCondition AgentConnect::isvGetAppLaunchCondition() { return get_value<VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION>(m_hPipe, E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR); }
// The fallback is 0, so a failed read looks like "not disabled". Any other number is reduced to 1:
// an answer of 5 returns 1.
int32_t AgentConnect::isSystemHibernatePolicyDisabled() { return get_value<VEXO_CONFIG_ID_HIBERNATE_OPTION>(m_hPipe, uint32_t{0}) != 0 ? 1 : 0; }
uint32_t AgentConnect::vexoGetCheckUpdateState() { return get_value<VEXO_CONFIG_ID_CHECK_UPDATE_STATE>(m_hPipe, kAllOnes); }
// A result of 0 is either the agent's own 0 or a failed exchange; the caller cannot tell which.
int32_t AgentConnect::GetSoftwareUpdateStatus() { return get_value<VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS>(m_hPipe, int32_t{0}); }
uint32_t AgentConnect::GetHibernateTimeoutValue() { return get_value<VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE>(m_hPipe, kAllOnes); }
// A failed exchange reads as "not supported", so 0 is no proof that the agent said so.
int32_t AgentConnect::IsWakeFromS4Supported() { return get_value<VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED>(m_hPipe, int32_t{0}); }
// clang-format on

}  // namespace Vexo
