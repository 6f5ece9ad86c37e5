// Setting operations: puts that return the agent's status, getters that fold
// every failure into an in-band value, and their checked reads.
namespace Vexo
{
    public static partial class AgentConnect
    {
        private const uint AllOnes = 0xFFFFFFFF;

        private static uint ValueOr(uint status, uint value, uint failure)
        {
            return status == OK ? value : failure;
        }

        private static int ValueOr(uint status, int value, int failure)
        {
            return status == OK ? value : failure;
        }

        // Puts. Each sends one 20-byte request for its item and returns the agent's status,
        // 1 when the transaction fails.

        /// <summary>Item 1, no payload: restores the agent's defaults.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoRestoreDefaults()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_restore_defaults();
        }

        /// <summary>Item 2: sends 1, enabling the agent.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnable()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_enable();
        }

        /// <summary>Item 2: sends 0, disabling the agent.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisable()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_disable();
        }

        /// <summary>Item 3: sets the day-time sleep duration.</summary>
        /// <param name="nSleepDurationSeconds">The duration in seconds.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetDaytimeSleepDuration(uint nSleepDurationSeconds)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_daytime_sleep_duration(nSleepDurationSeconds);
        }

        /// <summary>Item 4: sets the night-time sleep duration.</summary>
        /// <param name="nSleepDurationSeconds">The duration in seconds.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetNighttimeSleepDuration(uint nSleepDurationSeconds)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_nighttime_sleep_duration(nSleepDurationSeconds);
        }

        /// <summary>Item 5: sets dusk, when night begins.</summary>
        /// <param name="nDuskMinutes">Minutes after midnight.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetDuskMinutes(uint nDuskMinutes)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_dusk_minutes(nDuskMinutes);
        }

        /// <summary>Item 6: sets dawn, when night ends.</summary>
        /// <param name="dwDawnMinutes">Minutes after midnight.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetDawnMinutes(uint dwDawnMinutes)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_dawn_minutes(dwDawnMinutes);
        }

        /// <summary>Item 10: sends 1, enabling remote wake.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnableRemoteWake()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_enable_remote_wake();
        }

        /// <summary>Item 10: sends 0, disabling remote wake.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisableRemoteWake()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_disable_remote_wake();
        }

        /// <summary>Item 11: reports whether a BIOS or disk password is set.</summary>
        /// <param name="bHasPassword">Any non-zero value sends 1; 0 sends 0.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetBiosOrDiskPasswordState(int bHasPassword)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_bios_or_disk_password_state(bHasPassword);
        }

        /// <summary>Item 16: reports an external error; the code is sent unchanged.</summary>
        /// <param name="nErrorCode">Any value, also one that <see cref="VEXO_ERROR_CODE"/> does not name.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetExternalErrorCode(int nErrorCode)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_external_error_code(nErrorCode);
        }

        /// <summary>Item 16: the same as the integer form.</summary>
        /// <param name="nErrorCode">The error code.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetExternalErrorCode(VEXO_ERROR_CODE nErrorCode)
        {
            return vexoSetExternalErrorCode((int)nErrorCode);
        }

        /// <summary>Item 29: sends 1, enabling enterprise mode.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnableEnterpriseMode()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_enable_enterprise_mode();
        }

        /// <summary>Item 29: sends 0, disabling enterprise mode.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisableEnterpriseMode()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_disable_enterprise_mode();
        }

        /// <summary>Item 31, no payload: a cooperating application starts its synchronisation.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint isvAppSyncStart()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_isv_app_sync_start();
        }

        /// <summary>Item 32, no payload: a cooperating application ends its synchronisation.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint isvAppSyncDone()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_isv_app_sync_done();
        }

        /// <summary>Item 38: sends 0 (the item holds a "disabled" flag), enabling the hibernate option.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnableHibernateOption()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_enable_hibernate_option();
        }

        /// <summary>Item 38: sends 1, disabling the hibernate option.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisableHibernateOption()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_disable_hibernate_option();
        }

        /// <summary>Item 44, no payload: ignores the offered software update.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint IgnoreSoftwareUpdate()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_ignore_software_update();
        }

        // Getters: the item's 4-byte value, or the failure value in band when the transaction
        // fails or the answer is not an OK answer with the item's payload. The checked reads
        // return the status and write their output only when it is OK.

        /// <summary>Item 2: the enable state.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetEnableState()
        {
            return ValueOr(vexoGetEnableStateChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 2, checked: the enable state.</summary>
        /// <param name="pEnableState">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetEnableStateChecked(out uint pEnableState)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_enable_state(out pEnableState);
        }

        /// <summary>Item 3: the day-time sleep duration in seconds.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetDaytimeSleepDuration()
        {
            return ValueOr(vexoGetDaytimeSleepDurationChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 3, checked: the day-time sleep duration in seconds.</summary>
        /// <param name="pSleepDurationSeconds">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetDaytimeSleepDurationChecked(out uint pSleepDurationSeconds)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_daytime_sleep_duration(out pSleepDurationSeconds);
        }

        /// <summary>Item 4: the night-time sleep duration in seconds.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetNighttimeSleepDuration()
        {
            return ValueOr(vexoGetNighttimeSleepDurationChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 4, checked: the night-time sleep duration in seconds.</summary>
        /// <param name="pSleepDurationSeconds">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNighttimeSleepDurationChecked(out uint pSleepDurationSeconds)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_nighttime_sleep_duration(out pSleepDurationSeconds);
        }

        /// <summary>Item 5: dusk in minutes after midnight.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetDuskMinutes()
        {
            return ValueOr(vexoGetDuskMinutesChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 5, checked: dusk in minutes after midnight.</summary>
        /// <param name="pDuskMinutes">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetDuskMinutesChecked(out uint pDuskMinutes)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_dusk_minutes(out pDuskMinutes);
        }

        /// <summary>Item 6: dawn in minutes after midnight.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetDawnMinutes()
        {
            return ValueOr(vexoGetDawnMinutesChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 6, checked: dawn in minutes after midnight.</summary>
        /// <param name="pDawnMinutes">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetDawnMinutesChecked(out uint pDawnMinutes)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_dawn_minutes(out pDawnMinutes);
        }

        /// <summary>Item 9: the number of sleep/wake cycles.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetNumberOfCycles()
        {
            return ValueOr(vexoGetNumberOfCyclesChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 9, checked: the number of sleep/wake cycles.</summary>
        /// <param name="pNumberOfCycles">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNumberOfCyclesChecked(out uint pNumberOfCycles)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_number_of_cycles(out pNumberOfCycles);
        }

        /// <summary>Item 10: the remote wake state.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetRemoteWakeState()
        {
            return ValueOr(vexoGetRemoteWakeStateChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 10, checked: the remote wake state.</summary>
        /// <param name="pRemoteWakeState">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetRemoteWakeStateChecked(out uint pRemoteWakeState)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_remote_wake_state(out pRemoteWakeState);
        }

        /// <summary>Item 11: whether a BIOS or disk password is set.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetBiosOrDiskPasswordState()
        {
            return ValueOr(vexoGetBiosOrDiskPasswordStateChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 11, checked: whether a BIOS or disk password is set.</summary>
        /// <param name="pPasswordState">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetBiosOrDiskPasswordStateChecked(out uint pPasswordState)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_bios_or_disk_password_state(out pPasswordState);
        }

        /// <summary>Item 12: the platform's capability for remote wake from S4 (hibernation).</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetPlatformRemoteWakeOnS4Capability()
        {
            return ValueOr(vexoGetPlatformRemoteWakeOnS4CapabilityChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 12, checked: the platform's capability for remote wake from S4.</summary>
        /// <param name="pCapability">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPlatformRemoteWakeOnS4CapabilityChecked(out uint pCapability)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_platform_remote_wake_on_s4_capability(out pCapability);
        }

        /// <summary>Item 13: the wake features that are available.</summary>
        /// <returns>The value as delivered; <see cref="FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR"/> alone on failure.</returns>
        public static FeatureAvailability GetFeatureAvailability()
        {
            return GetFeatureAvailabilityChecked(out FeatureAvailability v) == OK ? v : FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR;
        }

        /// <summary>Item 13, checked: the wake features that are available.</summary>
        /// <param name="pAvailability">Receives the value as delivered, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetFeatureAvailabilityChecked(out FeatureAvailability pAvailability)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_feature_availability(out pAvailability);
        }

        /// <summary>Item 14: the wake features the platform is capable of.</summary>
        /// <returns>The value as delivered; <see cref="FeatureCapability.E_VEXO_FEATURE_CAPABLE_ERROR"/> alone on failure.</returns>
        public static FeatureCapability GetFeatureCapability()
        {
            return GetFeatureCapabilityChecked(out FeatureCapability v) == OK ? v : FeatureCapability.E_VEXO_FEATURE_CAPABLE_ERROR;
        }

        /// <summary>Item 14, checked: the wake features the platform is capable of.</summary>
        /// <param name="pCapability">Receives the value as delivered, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetFeatureCapabilityChecked(out FeatureCapability pCapability)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_feature_capability(out pCapability);
        }

        /// <summary>Item 17: the number of errors.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetNumberOfErrors()
        {
            return ValueOr(vexoGetNumberOfErrorsChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 17, checked: the number of errors.</summary>
        /// <param name="pNumberOfErrors">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNumberOfErrorsChecked(out uint pNumberOfErrors)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_number_of_errors(out pNumberOfErrors);
        }

        /// <summary>Item 29: the enterprise mode state.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetEnterpriseMode()
        {
            return ValueOr(vexoGetEnterpriseModeChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 29, checked: the enterprise mode state.</summary>
        /// <param name="pEnterpriseMode">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetEnterpriseModeChecked(out uint pEnterpriseMode)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_enterprise_mode(out pEnterpriseMode);
        }

        /// <summary>Item 30: the mail client's connect time, as the agent reports it.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetOutlookConnectTime()
        {
            return ValueOr(vexoGetOutlookConnectTimeChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 30, checked: the mail client's connect time.</summary>
        /// <param name="pConnectTime">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetOutlookConnectTimeChecked(out uint pConnectTime)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_outlook_connect_time(out pConnectTime);
        }

        /// <summary>Item 34: when a cooperating (ISV) application is launched.</summary>
        /// <returns>The value as delivered; <see cref="IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR"/> alone on failure.</returns>
        public static IsvAppLaunchCondition isvGetAppLaunchCondition()
        {
            return isvGetAppLaunchConditionChecked(out IsvAppLaunchCondition v) == OK ? v : IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR;
        }

        /// <summary>Item 34, checked: when a cooperating (ISV) application is launched.</summary>
        /// <param name="pCondition">Receives the value as delivered, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint isvGetAppLaunchConditionChecked(out IsvAppLaunchCondition pCondition)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_isv_get_app_launch_condition(out pCondition);
        }

        /// <summary>Item 38: whether the system hibernate policy is disabled.</summary>
        /// <returns>1 when the agent reports a non-zero value; 0 otherwise and on failure.</returns>
        public static int isSystemHibernatePolicyDisabled()
        {
            return isSystemHibernatePolicyDisabledChecked(out int v) == OK && v != 0 ? 1 : 0;
        }

        /// <summary>Item 38, checked: whether the system hibernate policy is disabled.</summary>
        /// <param name="pDisabled">Receives 1 for a non-zero value and 0 for 0, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint isSystemHibernatePolicyDisabledChecked(out int pDisabled)
        {
            NativeLoading.Check();
            // The native library already gives 1 for any non-zero value.
            return NativeMethods.vexo_is_system_hibernate_policy_disabled(out pDisabled);
        }

        /// <summary>Item 39: the state of the update check.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetCheckUpdateState()
        {
            return ValueOr(vexoGetCheckUpdateStateChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 39, checked: the state of the update check.</summary>
        /// <param name="pCheckUpdateState">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetCheckUpdateStateChecked(out uint pCheckUpdateState)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_check_update_state(out pCheckUpdateState);
        }

        /// <summary>Item 42: the status of the software update.</summary>
        /// <returns>The value; 0 on failure.</returns>
        public static int GetSoftwareUpdateStatus()
        {
            return ValueOr(GetSoftwareUpdateStatusChecked(out int v), v, 0);
        }

        /// <summary>Item 42, checked: the status of the software update.</summary>
        /// <param name="pUpdateStatus">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetSoftwareUpdateStatusChecked(out int pUpdateStatus)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_software_update_status(out pUpdateStatus);
        }

        /// <summary>Item 45: the hibernate timeout.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint GetHibernateTimeoutValue()
        {
            return ValueOr(GetHibernateTimeoutValueChecked(out uint v), v, AllOnes);
        }

        /// <summary>Item 45, checked: the hibernate timeout.</summary>
        /// <param name="pTimeout">Receives the value, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetHibernateTimeoutValueChecked(out uint pTimeout)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_hibernate_timeout_value(out pTimeout);
        }

        /// <summary>Item 46: non-zero when waking from hibernation (S4) is supported.</summary>
        /// <returns>The value as delivered; 0 on failure.</returns>
        public static int IsWakeFromS4Supported()
        {
            return ValueOr(IsWakeFromS4SupportedChecked(out int v), v, 0);
        }

        /// <summary>Item 46, checked: non-zero when waking from hibernation (S4) is supported.</summary>
        /// <param name="pSupported">Receives the value as delivered, only when the result is 0; otherwise the caller's variable keeps what it held.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint IsWakeFromS4SupportedChecked(out int pSupported)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_is_wake_from_s4_supported(out pSupported);
        }
    }
}
