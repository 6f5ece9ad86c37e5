// The operations of a session: each calls the static operation of the same item and
// throws a VexoException for any status but 0; the Try forms return false instead.
using System.Diagnostics.CodeAnalysis;

namespace Vexo
{
    public sealed partial class AgentSession
    {
        /// <summary>Restores the agent's defaults (item 1).</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void RestoreDefaults() => Put(AgentConnect.vexoRestoreDefaults, nameof(AgentConnect.vexoRestoreDefaults));

        /// <summary>Enables the agent (item 2).</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void Enable() => Put(AgentConnect.vexoEnable, nameof(AgentConnect.vexoEnable));

        /// <summary>Disables the agent (item 2).</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void Disable() => Put(AgentConnect.vexoDisable, nameof(AgentConnect.vexoDisable));

        /// <summary>Sets the day-time sleep duration in seconds (item 3).</summary>
        /// <param name="seconds">The duration in seconds.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetDaytimeSleepDuration(uint seconds) => Put<uint>(AgentConnect.vexoSetDaytimeSleepDuration, seconds, nameof(AgentConnect.vexoSetDaytimeSleepDuration));

        /// <summary>Sets the night-time sleep duration in seconds (item 4).</summary>
        /// <param name="seconds">The duration in seconds.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetNighttimeSleepDuration(uint seconds) => Put<uint>(AgentConnect.vexoSetNighttimeSleepDuration, seconds, nameof(AgentConnect.vexoSetNighttimeSleepDuration));

        /// <summary>Sets dusk, when night begins, in minutes after midnight (item 5).</summary>
        /// <param name="minutes">Minutes after midnight.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetDuskMinutes(uint minutes) => Put<uint>(AgentConnect.vexoSetDuskMinutes, minutes, nameof(AgentConnect.vexoSetDuskMinutes));

        /// <summary>Sets dawn, when night ends, in minutes after midnight (item 6).</summary>
        /// <param name="minutes">Minutes after midnight.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetDawnMinutes(uint minutes) => Put<uint>(AgentConnect.vexoSetDawnMinutes, minutes, nameof(AgentConnect.vexoSetDawnMinutes));

        /// <summary>Enables remote wake (item 10).</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void EnableRemoteWake() => Put(AgentConnect.vexoEnableRemoteWake, nameof(AgentConnect.vexoEnableRemoteWake));

        /// <summary>Disables remote wake (item 10).</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void DisableRemoteWake() => Put(AgentConnect.vexoDisableRemoteWake, nameof(AgentConnect.vexoDisableRemoteWake));

        /// <summary>Reports whether a BIOS or disk password is set (item 11).</summary>
        /// <param name="hasPassword">Whether a password is set.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetBiosOrDiskPasswordState(bool hasPassword) => Put<int>(AgentConnect.vexoSetBiosOrDiskPasswordState, hasPassword ? 1 : 0, nameof(AgentConnect.vexoSetBiosOrDiskPasswordState));

        /// <summary>Reports an external error; the code is sent unchanged, also one that names no member (item 16).</summary>
        /// <param name="code">The error code.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetExternalErrorCode(VEXO_ERROR_CODE code) => Put<VEXO_ERROR_CODE>(AgentConnect.vexoSetExternalErrorCode, code, nameof(AgentConnect.vexoSetExternalErrorCode));

        /// <summary>Enables enterprise mode.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void EnableEnterpriseMode() => Put(AgentConnect.vexoEnableEnterpriseMode, nameof(AgentConnect.vexoEnableEnterpriseMode));

        /// <summary>Disables enterprise mode.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void DisableEnterpriseMode() => Put(AgentConnect.vexoDisableEnterpriseMode, nameof(AgentConnect.vexoDisableEnterpriseMode));

        /// <summary>Tells the agent that an application's synchronisation starts.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void IsvAppSyncStart() => Put(AgentConnect.isvAppSyncStart, nameof(AgentConnect.isvAppSyncStart));

        /// <summary>Tells the agent that an application's synchronisation is done.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void IsvAppSyncDone() => Put(AgentConnect.isvAppSyncDone, nameof(AgentConnect.isvAppSyncDone));

        /// <summary>Enables the hibernate option.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void EnableHibernateOption() => Put(AgentConnect.vexoEnableHibernateOption, nameof(AgentConnect.vexoEnableHibernateOption));

        /// <summary>Disables the hibernate option.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void DisableHibernateOption() => Put(AgentConnect.vexoDisableHibernateOption, nameof(AgentConnect.vexoDisableHibernateOption));

        /// <summary>Tells the agent to ignore the software update it offers.</summary>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void IgnoreSoftwareUpdate() => Put(AgentConnect.IgnoreSoftwareUpdate, nameof(AgentConnect.IgnoreSoftwareUpdate));

        /// <summary>Reports the mail client's state (item 15).</summary>
        /// <param name="state">The view; its booleans are sent as the bytes 1 and 0.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void SetOutlookUpdateStatus(VEXO_OUTLOOK_UPDATE_DATA_CLR state) => Put<VEXO_OUTLOOK_UPDATE_DATA_CLR>(AgentConnect.vexoSetOutlookUpdateStatus, state, nameof(AgentConnect.vexoSetOutlookUpdateStatus));

        /// <summary>Sets night-time mode (item 40).</summary>
        /// <param name="mode">The view; its boolean is sent as the byte 1 or 0.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void ConfigureNighttimeMode(VEXO_NIGHTTIME_MODE_CLR mode) => Put<VEXO_NIGHTTIME_MODE_CLR>(AgentConnect.ConfigureNighttimeMode, mode, nameof(AgentConnect.ConfigureNighttimeMode));

        /// <summary>Sets weekend mode (item 41).</summary>
        /// <param name="mode">The view; its boolean is sent as the byte 1 or 0.</param>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public void ConfigureWeekendMode(VEXO_WEEKEND_MODE_CLR mode) => Put<VEXO_WEEKEND_MODE_CLR>(AgentConnect.ConfigureWeekendMode, mode, nameof(AgentConnect.ConfigureWeekendMode));

        /// <summary>The agent's enable state.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetEnableState() => Value<uint>(AgentConnect.vexoGetEnableStateChecked, nameof(AgentConnect.vexoGetEnableStateChecked));

        /// <summary>The agent's enable state. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetEnableState(out uint value) => TryValue(AgentConnect.vexoGetEnableStateChecked, out value);

        /// <summary>The day-time sleep duration in seconds.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetDaytimeSleepDuration() => Value<uint>(AgentConnect.vexoGetDaytimeSleepDurationChecked, nameof(AgentConnect.vexoGetDaytimeSleepDurationChecked));

        /// <summary>The day-time sleep duration in seconds. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetDaytimeSleepDuration(out uint value) => TryValue(AgentConnect.vexoGetDaytimeSleepDurationChecked, out value);

        /// <summary>The night-time sleep duration in seconds.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetNighttimeSleepDuration() => Value<uint>(AgentConnect.vexoGetNighttimeSleepDurationChecked, nameof(AgentConnect.vexoGetNighttimeSleepDurationChecked));

        /// <summary>The night-time sleep duration in seconds. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNighttimeSleepDuration(out uint value) => TryValue(AgentConnect.vexoGetNighttimeSleepDurationChecked, out value);

        /// <summary>Dusk, when night begins, in minutes after midnight.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetDuskMinutes() => Value<uint>(AgentConnect.vexoGetDuskMinutesChecked, nameof(AgentConnect.vexoGetDuskMinutesChecked));

        /// <summary>Dusk, when night begins, in minutes after midnight. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetDuskMinutes(out uint value) => TryValue(AgentConnect.vexoGetDuskMinutesChecked, out value);

        /// <summary>Dawn, when night ends, in minutes after midnight.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetDawnMinutes() => Value<uint>(AgentConnect.vexoGetDawnMinutesChecked, nameof(AgentConnect.vexoGetDawnMinutesChecked));

        /// <summary>Dawn, when night ends, in minutes after midnight. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetDawnMinutes(out uint value) => TryValue(AgentConnect.vexoGetDawnMinutesChecked, out value);

        /// <summary>The number of sleep/wake cycles recorded.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetNumberOfCycles() => Value<uint>(AgentConnect.vexoGetNumberOfCyclesChecked, nameof(AgentConnect.vexoGetNumberOfCyclesChecked));

        /// <summary>The number of sleep/wake cycles recorded. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNumberOfCycles(out uint value) => TryValue(AgentConnect.vexoGetNumberOfCyclesChecked, out value);

        /// <summary>The remote wake state.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetRemoteWakeState() => Value<uint>(AgentConnect.vexoGetRemoteWakeStateChecked, nameof(AgentConnect.vexoGetRemoteWakeStateChecked));

        /// <summary>The remote wake state. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetRemoteWakeState(out uint value) => TryValue(AgentConnect.vexoGetRemoteWakeStateChecked, out value);

        /// <summary>The BIOS or disk password state.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetBiosOrDiskPasswordState() => Value<uint>(AgentConnect.vexoGetBiosOrDiskPasswordStateChecked, nameof(AgentConnect.vexoGetBiosOrDiskPasswordStateChecked));

        /// <summary>The BIOS or disk password state. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetBiosOrDiskPasswordState(out uint value) => TryValue(AgentConnect.vexoGetBiosOrDiskPasswordStateChecked, out value);

        /// <summary>The platform's capability of remote wake from S4.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetPlatformRemoteWakeOnS4Capability() => Value<uint>(AgentConnect.vexoGetPlatformRemoteWakeOnS4CapabilityChecked, nameof(AgentConnect.vexoGetPlatformRemoteWakeOnS4CapabilityChecked));

        /// <summary>The platform's capability of remote wake from S4. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetPlatformRemoteWakeOnS4Capability(out uint value) => TryValue(AgentConnect.vexoGetPlatformRemoteWakeOnS4CapabilityChecked, out value);

        /// <summary>The features available.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public FeatureAvailability GetFeatureAvailability() => Value<FeatureAvailability>(AgentConnect.GetFeatureAvailabilityChecked, nameof(AgentConnect.GetFeatureAvailabilityChecked));

        /// <summary>The features available. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetFeatureAvailability(out FeatureAvailability value) => TryValue(AgentConnect.GetFeatureAvailabilityChecked, out value);

        /// <summary>The features the platform is capable of.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public FeatureCapability GetFeatureCapability() => Value<FeatureCapability>(AgentConnect.GetFeatureCapabilityChecked, nameof(AgentConnect.GetFeatureCapabilityChecked));

        /// <summary>The features the platform is capable of. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetFeatureCapability(out FeatureCapability value) => TryValue(AgentConnect.GetFeatureCapabilityChecked, out value);

        /// <summary>The number of errors recorded.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetNumberOfErrors() => Value<uint>(AgentConnect.vexoGetNumberOfErrorsChecked, nameof(AgentConnect.vexoGetNumberOfErrorsChecked));

        /// <summary>The number of errors recorded. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNumberOfErrors(out uint value) => TryValue(AgentConnect.vexoGetNumberOfErrorsChecked, out value);

        /// <summary>The enterprise mode.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetEnterpriseMode() => Value<uint>(AgentConnect.vexoGetEnterpriseModeChecked, nameof(AgentConnect.vexoGetEnterpriseModeChecked));

        /// <summary>The enterprise mode. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetEnterpriseMode(out uint value) => TryValue(AgentConnect.vexoGetEnterpriseModeChecked, out value);

        /// <summary>The mail client's connect time.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetOutlookConnectTime() => Value<uint>(AgentConnect.vexoGetOutlookConnectTimeChecked, nameof(AgentConnect.vexoGetOutlookConnectTimeChecked));

        /// <summary>The mail client's connect time. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetOutlookConnectTime(out uint value) => TryValue(AgentConnect.vexoGetOutlookConnectTimeChecked, out value);

        /// <summary>The conditions under which applications are launched.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public IsvAppLaunchCondition GetIsvAppLaunchCondition() => Value<IsvAppLaunchCondition>(AgentConnect.isvGetAppLaunchConditionChecked, nameof(AgentConnect.isvGetAppLaunchConditionChecked));

        /// <summary>The conditions under which applications are launched. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetIsvAppLaunchCondition(out IsvAppLaunchCondition value) => TryValue(AgentConnect.isvGetAppLaunchConditionChecked, out value);

        /// <summary>Whether the system's hibernate policy is disabled.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public bool IsSystemHibernatePolicyDisabled() => Value<int>(AgentConnect.isSystemHibernatePolicyDisabledChecked, nameof(AgentConnect.isSystemHibernatePolicyDisabledChecked)) != 0;

        /// <summary>Whether the system's hibernate policy is disabled. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise false.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryIsSystemHibernatePolicyDisabled(out bool value) => TryFlag(AgentConnect.isSystemHibernatePolicyDisabledChecked, out value);

        /// <summary>The check-update state.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetCheckUpdateState() => Value<uint>(AgentConnect.vexoGetCheckUpdateStateChecked, nameof(AgentConnect.vexoGetCheckUpdateStateChecked));

        /// <summary>The check-update state. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetCheckUpdateState(out uint value) => TryValue(AgentConnect.vexoGetCheckUpdateStateChecked, out value);

        /// <summary>The software update status.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public int GetSoftwareUpdateStatus() => Value<int>(AgentConnect.GetSoftwareUpdateStatusChecked, nameof(AgentConnect.GetSoftwareUpdateStatusChecked));

        /// <summary>The software update status. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetSoftwareUpdateStatus(out int value) => TryValue(AgentConnect.GetSoftwareUpdateStatusChecked, out value);

        /// <summary>The hibernate time-out.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public uint GetHibernateTimeoutValue() => Value<uint>(AgentConnect.GetHibernateTimeoutValueChecked, nameof(AgentConnect.GetHibernateTimeoutValueChecked));

        /// <summary>The hibernate time-out. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise default.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetHibernateTimeoutValue(out uint value) => TryValue(AgentConnect.GetHibernateTimeoutValueChecked, out value);

        /// <summary>Whether wake from S4 is supported.</summary>
        /// <returns>The agent's value.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public bool IsWakeFromS4Supported() => Value<int>(AgentConnect.IsWakeFromS4SupportedChecked, nameof(AgentConnect.IsWakeFromS4SupportedChecked)) != 0;

        /// <summary>Whether wake from S4 is supported. Returns false instead of throwing.</summary>
        /// <param name="value">The agent's value when the result is true; otherwise false.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryIsWakeFromS4Supported(out bool value) => TryFlag(AgentConnect.IsWakeFromS4SupportedChecked, out value);

        /// <summary>The last error (item 19).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetLastError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetLastError, nameof(AgentConnect.vexoGetLastError));

        /// <summary>The last error (item 19). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetLastError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetLastError, out view);

        /// <summary>The error before the last (item 20).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetPreviousError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetPreviousError, nameof(AgentConnect.vexoGetPreviousError));

        /// <summary>The error before the last (item 20). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetPreviousError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetPreviousError, out view);

        /// <summary>The last net-detect error.</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetLastNetDetectError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetLastNetDetectError, nameof(AgentConnect.vexoGetLastNetDetectError));

        /// <summary>The last net-detect error. Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetLastNetDetectError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetLastNetDetectError, out view);

        /// <summary>The net-detect error before the last.</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetPreviousNetDetectError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetPreviousNetDetectError, nameof(AgentConnect.vexoGetPreviousNetDetectError));

        /// <summary>The net-detect error before the last. Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetPreviousNetDetectError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetPreviousNetDetectError, out view);

        /// <summary>The last remote-wake error.</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetLastRemoteWakeError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetLastRemoteWakeError, nameof(AgentConnect.vexoGetLastRemoteWakeError));

        /// <summary>The last remote-wake error. Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetLastRemoteWakeError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetLastRemoteWakeError, out view);

        /// <summary>The remote-wake error before the last.</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetPreviousRemoteWakeError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetPreviousRemoteWakeError, nameof(AgentConnect.vexoGetPreviousRemoteWakeError));

        /// <summary>The remote-wake error before the last. Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetPreviousRemoteWakeError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetPreviousRemoteWakeError, out view);

        /// <summary>The last periodic-wake error.</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetLastPeriodicWakeError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetLastPeriodicWakeError, nameof(AgentConnect.vexoGetLastPeriodicWakeError));

        /// <summary>The last periodic-wake error. Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetLastPeriodicWakeError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetLastPeriodicWakeError, out view);

        /// <summary>The periodic-wake error before the last.</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_ERROR_DATA_CLR GetPreviousPeriodicWakeError() => View<VEXO_ERROR_DATA_CLR>(AgentConnect.vexoGetPreviousPeriodicWakeError, nameof(AgentConnect.vexoGetPreviousPeriodicWakeError));

        /// <summary>The periodic-wake error before the last. Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetPreviousPeriodicWakeError([NotNullWhen(true)] out VEXO_ERROR_DATA_CLR? view) => TryView(AgentConnect.vexoGetPreviousPeriodicWakeError, out view);

        /// <summary>The last sleep/wake cycle (item 27).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_CYCLE_DATA_CLR GetLastCycle() => View<VEXO_CYCLE_DATA_CLR>(AgentConnect.vexoGetLastCycle, nameof(AgentConnect.vexoGetLastCycle));

        /// <summary>The last sleep/wake cycle (item 27). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetLastCycle([NotNullWhen(true)] out VEXO_CYCLE_DATA_CLR? view) => TryView(AgentConnect.vexoGetLastCycle, out view);

        /// <summary>The cycle before the last (item 28).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_CYCLE_DATA_CLR GetPreviousCycle() => View<VEXO_CYCLE_DATA_CLR>(AgentConnect.vexoGetPreviousCycle, nameof(AgentConnect.vexoGetPreviousCycle));

        /// <summary>The cycle before the last (item 28). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetPreviousCycle([NotNullWhen(true)] out VEXO_CYCLE_DATA_CLR? view) => TryView(AgentConnect.vexoGetPreviousCycle, out view);

        /// <summary>How a customer reports a problem (item 33).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_CUSTOMER_REPORT_METHOD_CLR GetCustomerReportMechanism() => View<VEXO_CUSTOMER_REPORT_METHOD_CLR>(AgentConnect.vexoGetCustomerReportMechanism, nameof(AgentConnect.vexoGetCustomerReportMechanism));

        /// <summary>How a customer reports a problem (item 33). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetCustomerReportMechanism([NotNullWhen(true)] out VEXO_CUSTOMER_REPORT_METHOD_CLR? view) => TryView(AgentConnect.vexoGetCustomerReportMechanism, out view);

        /// <summary>The night-time mode settings (item 40).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_NIGHTTIME_MODE_CLR GetNighttimeMode() => View<VEXO_NIGHTTIME_MODE_CLR>(AgentConnect.GetNighttimeMode, nameof(AgentConnect.GetNighttimeMode));

        /// <summary>The night-time mode settings (item 40). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNighttimeMode([NotNullWhen(true)] out VEXO_NIGHTTIME_MODE_CLR? view) => TryView(AgentConnect.GetNighttimeMode, out view);

        /// <summary>The weekend mode settings (item 41).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_WEEKEND_MODE_CLR GetWeekendMode() => View<VEXO_WEEKEND_MODE_CLR>(AgentConnect.GetWeekendMode, nameof(AgentConnect.GetWeekendMode));

        /// <summary>The weekend mode settings (item 41). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetWeekendMode([NotNullWhen(true)] out VEXO_WEEKEND_MODE_CLR? view) => TryView(AgentConnect.GetWeekendMode, out view);

        /// <summary>The software update that the agent offers (item 43).</summary>
        /// <returns>A new view of the agent's record.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR GetSoftwareUpdateDetail() => View<VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>(AgentConnect.GetSoftwareUpdateDetail, nameof(AgentConnect.GetSoftwareUpdateDetail));

        /// <summary>The software update that the agent offers (item 43). Returns false instead of throwing.</summary>
        /// <param name="view">A new view of the agent's record when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetSoftwareUpdateDetail([NotNullWhen(true)] out VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR? view) => TryView(AgentConnect.GetSoftwareUpdateDetail, out view);

        /// <summary>The agent's text for an error code (item 18).</summary>
        /// <param name="code">Sent unchanged, also a value that names no member.</param>
        /// <returns>The agent's text.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public string GetErrorStringByCode(VEXO_ERROR_CODE code) => Text<VEXO_ERROR_CODE>(AgentConnect.vexoGetErrorStringByCodeChecked, code, nameof(AgentConnect.vexoGetErrorStringByCodeChecked));

        /// <summary>The agent's text for an error code (item 18). Returns false instead of throwing.</summary>
        /// <param name="code">Sent unchanged, also a value that names no member.</param>
        /// <param name="text">The agent's text when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetErrorStringByCode(VEXO_ERROR_CODE code, [NotNullWhen(true)] out string? text) => TryText<VEXO_ERROR_CODE>(AgentConnect.vexoGetErrorStringByCodeChecked, code, out text);

        /// <summary>The agent's name of a state (item 35).</summary>
        /// <param name="state">Sent unchanged, also a value that names no member.</param>
        /// <returns>The agent's text.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public string GetNameStringOfVEXOState(VEXO_STATES state) => Text<VEXO_STATES>(AgentConnect.vexoGetNameStringOfVEXOStateChecked, state, nameof(AgentConnect.vexoGetNameStringOfVEXOStateChecked));

        /// <summary>The agent's name of a state (item 35). Returns false instead of throwing.</summary>
        /// <param name="state">Sent unchanged, also a value that names no member.</param>
        /// <param name="text">The agent's text when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNameStringOfVEXOState(VEXO_STATES state, [NotNullWhen(true)] out string? text) => TryText<VEXO_STATES>(AgentConnect.vexoGetNameStringOfVEXOStateChecked, state, out text);

        /// <summary>The agent's name of a suspend reason (item 36).</summary>
        /// <param name="reason">Sent unchanged, also a value that names no member.</param>
        /// <returns>The agent's text.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public string GetNameStringOfSuspendReason(VEXO_SUSPEND_REASON reason) => Text<VEXO_SUSPEND_REASON>(AgentConnect.vexoGetNameStringOfSuspendReasonChecked, reason, nameof(AgentConnect.vexoGetNameStringOfSuspendReasonChecked));

        /// <summary>The agent's name of a suspend reason (item 36). Returns false instead of throwing.</summary>
        /// <param name="reason">Sent unchanged, also a value that names no member.</param>
        /// <param name="text">The agent's text when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON reason, [NotNullWhen(true)] out string? text) => TryText<VEXO_SUSPEND_REASON>(AgentConnect.vexoGetNameStringOfSuspendReasonChecked, reason, out text);

        /// <summary>The agent's name of a wake reason (item 37).</summary>
        /// <param name="reason">Sent unchanged, also a value that names no member.</param>
        /// <returns>The agent's text.</returns>
        /// <exception cref="VexoException">The status was not 0.</exception>
        public string GetNameStringOfWakeReason(VEXO_WAKEUP_REASON reason) => Text<VEXO_WAKEUP_REASON>(AgentConnect.vexoGetNameStringOfWakeReasonChecked, reason, nameof(AgentConnect.vexoGetNameStringOfWakeReasonChecked));

        /// <summary>The agent's name of a wake reason (item 37). Returns false instead of throwing.</summary>
        /// <param name="reason">Sent unchanged, also a value that names no member.</param>
        /// <param name="text">The agent's text when the result is true; otherwise null.</param>
        /// <returns>Whether the status was 0.</returns>
        public bool TryGetNameStringOfWakeReason(VEXO_WAKEUP_REASON reason, [NotNullWhen(true)] out string? text) => TryText<VEXO_WAKEUP_REASON>(AgentConnect.vexoGetNameStringOfWakeReasonChecked, reason, out text);
    }
}
