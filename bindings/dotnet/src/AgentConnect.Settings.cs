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
            NativeLibrary.Check();
            return NativeMethods.vexo_restore_defaults();
        }

        /// <summary>Item 2: sends 1, enabling the agent.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnable()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_enable();
        }

        /// <summary>Item 2: sends 0, disabling the agent.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisable()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_disable();
        }

        /// <summary>Item 3: sets the day-time sleep duration.</summary>
        /// <param name="nSleepDurationSeconds">The duration in seconds.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetDaytimeSleepDuration(uint nSleepDurationSeconds)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_set_daytime_sleep_duration(nSleepDurationSeconds);
        }

        /// <summary>Item 4: sets the night-time sleep duration.</summary>
        /// <param name="nSleepDurationSeconds">The duration in seconds.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetNighttimeSleepDuration(uint nSleepDurationSeconds)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_set_nighttime_sleep_duration(nSleepDurationSeconds);
        }

        /// <summary>Item 5: sets dusk, when night begins.</summary>
        /// <param name="nDuskMinutes">Minutes after midnight.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetDuskMinutes(uint nDuskMinutes)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_set_dusk_minutes(nDuskMinutes);
        }

        /// <summary>Item 6: sets dawn, when night ends.</summary>
        /// <param name="dwDawnMinutes">Minutes after midnight.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetDawnMinutes(uint dwDawnMinutes)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_set_dawn_minutes(dwDawnMinutes);
        }

        /// <summary>Item 10: sends 1, enabling remote wake.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnableRemoteWake()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_enable_remote_wake();
        }

        /// <summary>Item 10: sends 0, disabling remote wake.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisableRemoteWake()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_disable_remote_wake();
        }

        /// <summary>Item 11: reports whether a BIOS or disk password is set.</summary>
        /// <param name="bHasPassword">Any non-zero value sends 1; 0 sends 0.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetBiosOrDiskPasswordState(int bHasPassword)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_set_bios_or_disk_password_state(bHasPassword);
        }

        /// <summary>Item 16: reports an external error; the code is sent unchanged.</summary>
        /// <param name="nErrorCode">Any value, also one that <see cref="VEXO_ERROR_CODE"/> does not name.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetExternalErrorCode(int nErrorCode)
        {
            NativeLibrary.Check();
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
            NativeLibrary.Check();
            return NativeMethods.vexo_enable_enterprise_mode();
        }

        /// <summary>Item 29: sends 0, disabling enterprise mode.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisableEnterpriseMode()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_disable_enterprise_mode();
        }

        /// <summary>Item 31, no payload: a cooperating application starts its synchronisation.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint isvAppSyncStart()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_isv_app_sync_start();
        }

        /// <summary>Item 32, no payload: a cooperating application ends its synchronisation.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint isvAppSyncDone()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_isv_app_sync_done();
        }

        /// <summary>Item 38: sends 0 (the item holds a "disabled" flag), enabling the hibernate option.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoEnableHibernateOption()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_enable_hibernate_option();
        }

        /// <summary>Item 38: sends 1, disabling the hibernate option.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoDisableHibernateOption()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_disable_hibernate_option();
        }

        /// <summary>Item 44, no payload: ignores the offered software update.</summary>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint IgnoreSoftwareUpdate()
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_ignore_software_update();
        }

        // Getters: the item's 4-byte value, or the failure value in band when the transaction
        // fails or the answer is not an OK answer with the item's payload. The checked reads
        // return the status and write their output only when it is OK.

        /// <summary>Item 2: the enable state.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetEnableState()
        {
            uint v = 0;
            return ValueOr(vexoGetEnableStateChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 2, checked: the enable state.</summary>
        /// <param name="pEnableState">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetEnableStateChecked(ref uint pEnableState)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_enable_state(ref pEnableState);
        }

        /// <summary>Item 3: the day-time sleep duration in seconds.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetDaytimeSleepDuration()
        {
            uint v = 0;
            return ValueOr(vexoGetDaytimeSleepDurationChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 3, checked: the day-time sleep duration in seconds.</summary>
        /// <param name="pSleepDurationSeconds">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetDaytimeSleepDurationChecked(ref uint pSleepDurationSeconds)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_daytime_sleep_duration(ref pSleepDurationSeconds);
        }

        /// <summary>Item 4: the night-time sleep duration in seconds.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetNighttimeSleepDuration()
        {
            uint v = 0;
            return ValueOr(vexoGetNighttimeSleepDurationChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 4, checked: the night-time sleep duration in seconds.</summary>
        /// <param name="pSleepDurationSeconds">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNighttimeSleepDurationChecked(ref uint pSleepDurationSeconds)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_nighttime_sleep_duration(ref pSleepDurationSeconds);
        }

        /// <summary>Item 5: dusk in minutes after midnight.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetDuskMinutes()
        {
            uint v = 0;
            return ValueOr(vexoGetDuskMinutesChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 5, checked: dusk in minutes after midnight.</summary>
        /// <param name="pDuskMinutes">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetDuskMinutesChecked(ref uint pDuskMinutes)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_dusk_minutes(ref pDuskMinutes);
        }

        /// <summary>Item 6: dawn in minutes after midnight.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetDawnMinutes()
        {
            uint v = 0;
            return ValueOr(vexoGetDawnMinutesChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 6, checked: dawn in minutes after midnight.</summary>
        /// <param name="pDawnMinutes">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetDawnMinutesChecked(ref uint pDawnMinutes)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_dawn_minutes(ref pDawnMinutes);
        }

        /// <summary>Item 9: the number of sleep/wake cycles.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetNumberOfCycles()
        {
            uint v = 0;
            return ValueOr(vexoGetNumberOfCyclesChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 9, checked: the number of sleep/wake cycles.</summary>
        /// <param name="pNumberOfCycles">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNumberOfCyclesChecked(ref uint pNumberOfCycles)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_number_of_cycles(ref pNumberOfCycles);
        }

        /// <summary>Item 10: the remote wake state.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetRemoteWakeState()
        {
            uint v = 0;
            return ValueOr(vexoGetRemoteWakeStateChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 10, checked: the remote wake state.</summary>
        /// <param name="pRemoteWakeState">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetRemoteWakeStateChecked(ref uint pRemoteWakeState)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_remote_wake_state(ref pRemoteWakeState);
        }

        /// <summary>Item 11: whether a BIOS or disk password is set.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetBiosOrDiskPasswordState()
        {
            uint v = 0;
            return ValueOr(vexoGetBiosOrDiskPasswordStateChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 11, checked: whether a BIOS or disk password is set.</summary>
        /// <param name="pPasswordState">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetBiosOrDiskPasswordStateChecked(ref uint pPasswordState)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_bios_or_disk_password_state(ref pPasswordState);
        }

        /// <summary>Item 12: the platform's capability for remote wake from S4 (hibernation).</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetPlatformRemoteWakeOnS4Capability()
        {
            uint v = 0;
            return ValueOr(vexoGetPlatformRemoteWakeOnS4CapabilityChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 12, checked: the platform's capability for remote wake from S4.</summary>
        /// <param name="pCapability">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPlatformRemoteWakeOnS4CapabilityChecked(ref uint pCapability)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_platform_remote_wake_on_s4_capability(ref pCapability);
        }

        /// <summary>Item 13: the wake features that are available.</summary>
        /// <returns>The value as delivered; <see cref="FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR"/> alone on failure.</returns>
        public static FeatureAvailability GetFeatureAvailability()
        {
            FeatureAvailability v = 0;
            return GetFeatureAvailabilityChecked(ref v) == OK ? v : FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR;
        }

        /// <summary>Item 13, checked: the wake features that are available.</summary>
        /// <param name="pAvailability">Receives the value as delivered, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetFeatureAvailabilityChecked(ref FeatureAvailability pAvailability)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_feature_availability(ref pAvailability);
        }

        /// <summary>Item 14: the wake features the platform is capable of.</summary>
        /// <returns>The value as delivered; <see cref="FeatureCapability.E_VEXO_FEATURE_CAPABLE_ERROR"/> alone on failure.</returns>
        public static FeatureCapability GetFeatureCapability()
        {
            FeatureCapability v = 0;
            return GetFeatureCapabilityChecked(ref v) == OK ? v : FeatureCapability.E_VEXO_FEATURE_CAPABLE_ERROR;
        }

        /// <summary>Item 14, checked: the wake features the platform is capable of.</summary>
        /// <param name="pCapability">Receives the value as delivered, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetFeatureCapabilityChecked(ref FeatureCapability pCapability)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_feature_capability(ref pCapability);
        }

        /// <summary>Item 17: the number of errors.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetNumberOfErrors()
        {
            uint v = 0;
            return ValueOr(vexoGetNumberOfErrorsChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 17, checked: the number of errors.</summary>
        /// <param name="pNumberOfErrors">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNumberOfErrorsChecked(ref uint pNumberOfErrors)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_number_of_errors(ref pNumberOfErrors);
        }

        /// <summary>Item 29: the enterprise mode state.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetEnterpriseMode()
        {
            uint v = 0;
            return ValueOr(vexoGetEnterpriseModeChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 29, checked: the enterprise mode state.</summary>
        /// <param name="pEnterpriseMode">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetEnterpriseModeChecked(ref uint pEnterpriseMode)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_enterprise_mode(ref pEnterpriseMode);
        }

        /// <summary>Item 30: the mail client's connect time, as the agent reports it.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetOutlookConnectTime()
        {
            uint v = 0;
            return ValueOr(vexoGetOutlookConnectTimeChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 30, checked: the mail client's connect time.</summary>
        /// <param name="pConnectTime">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetOutlookConnectTimeChecked(ref uint pConnectTime)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_outlook_connect_time(ref pConnectTime);
        }

        /// <summary>Item 34: when a cooperating (ISV) application is launched.</summary>
        /// <returns>The value as delivered; <see cref="IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR"/> alone on failure.</returns>
        public static IsvAppLaunchCondition isvGetAppLaunchCondition()
        {
            IsvAppLaunchCondition v = 0;
            return isvGetAppLaunchConditionChecked(ref v) == OK ? v : IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR;
        }

        /// <summary>Item 34, checked: when a cooperating (ISV) application is launched.</summary>
        /// <param name="pCondition">Receives the value as delivered, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint isvGetAppLaunchConditionChecked(ref IsvAppLaunchCondition pCondition)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_isv_get_app_launch_condition(ref pCondition);
        }

        /// <summary>Item 38: whether the system hibernate policy is disabled.</summary>
        /// <returns>1 when the agent reports a non-zero value; 0 otherwise and on failure.</returns>
        public static int isSystemHibernatePolicyDisabled()
        {
            int v = 0;
            return isSystemHibernatePolicyDisabledChecked(ref v) == OK && v != 0 ? 1 : 0;
        }

        /// <summary>Item 38, checked: whether the system hibernate policy is disabled.</summary>
        /// <param name="pDisabled">Receives 1 for a non-zero value and 0 for 0, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint isSystemHibernatePolicyDisabledChecked(ref int pDisabled)
        {
            NativeLibrary.Check();
            int v = 0;
            uint status = NativeMethods.vexo_is_system_hibernate_policy_disabled(ref v);
            if (status == OK) pDisabled = v != 0 ? 1 : 0;
            return status;
        }

        /// <summary>Item 39: the state of the update check.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint vexoGetCheckUpdateState()
        {
            uint v = 0;
            return ValueOr(vexoGetCheckUpdateStateChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 39, checked: the state of the update check.</summary>
        /// <param name="pCheckUpdateState">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetCheckUpdateStateChecked(ref uint pCheckUpdateState)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_check_update_state(ref pCheckUpdateState);
        }

        /// <summary>Item 42: the status of the software update.</summary>
        /// <returns>The value; 0 on failure.</returns>
        public static int GetSoftwareUpdateStatus()
        {
            int v = 0;
            return ValueOr(GetSoftwareUpdateStatusChecked(ref v), v, 0);
        }

        /// <summary>Item 42, checked: the status of the software update.</summary>
        /// <param name="pUpdateStatus">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetSoftwareUpdateStatusChecked(ref int pUpdateStatus)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_software_update_status(ref pUpdateStatus);
        }

        /// <summary>Item 45: the hibernate timeout.</summary>
        /// <returns>The value; 0xFFFFFFFF on failure.</returns>
        public static uint GetHibernateTimeoutValue()
        {
            uint v = 0;
            return ValueOr(GetHibernateTimeoutValueChecked(ref v), v, AllOnes);
        }

        /// <summary>Item 45, checked: the hibernate timeout.</summary>
        /// <param name="pTimeout">Receives the value, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetHibernateTimeoutValueChecked(ref uint pTimeout)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_get_hibernate_timeout_value(ref pTimeout);
        }

        /// <summary>Item 46: non-zero when waking from hibernation (S4) is supported.</summary>
        /// <returns>The value as delivered; 0 on failure.</returns>
        public static int IsWakeFromS4Supported()
        {
            int v = 0;
            return ValueOr(IsWakeFromS4SupportedChecked(ref v), v, 0);
        }

        /// <summary>Item 46, checked: non-zero when waking from hibernation (S4) is supported.</summary>
        /// <param name="pSupported">Receives the value as delivered, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint IsWakeFromS4SupportedChecked(ref int pSupported)
        {
            NativeLibrary.Check();
            return NativeMethods.vexo_is_wake_from_s4_supported(ref pSupported);
        }
    }
}
