// The C interface of the native library, <vexo/vexo.h>. Every get is a
// checked read: it returns a status and writes its output only on OK.
using System;
using System.Runtime.InteropServices;
using System.Security;

namespace Vexo
{
    [SuppressUnmanagedCodeSecurity]
    internal static class NativeMethods
    {
        internal const string Library = "vexo_agent_connect";
        private const CallingConvention Convention = CallingConvention.Cdecl;

        // Connection and version.
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_connect();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_disconnect();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_number_of_clients();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern IntPtr vexo_get_version();

        // The exchange time limit of the process.
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_exchange_timeout(uint milliseconds);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_exchange_timeout();

        // Setting puts.
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_restore_defaults();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_enable();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_disable();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_daytime_sleep_duration(uint seconds);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_nighttime_sleep_duration(uint seconds);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_dusk_minutes(uint minutes);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_dawn_minutes(uint minutes);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_enable_remote_wake();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_disable_remote_wake();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_bios_or_disk_password_state(int hasPassword);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_external_error_code(int errorCode);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_enable_enterprise_mode();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_disable_enterprise_mode();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_isv_app_sync_start();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_isv_app_sync_done();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_enable_hibernate_option();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_disable_hibernate_option();
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_ignore_software_update();

        // Setting getters.
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_enable_state(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_daytime_sleep_duration(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_nighttime_sleep_duration(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_dusk_minutes(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_dawn_minutes(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_number_of_cycles(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_remote_wake_state(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_bios_or_disk_password_state(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_platform_remote_wake_on_s4_capability(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_feature_availability(out FeatureAvailability value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_feature_capability(out FeatureCapability value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_number_of_errors(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_enterprise_mode(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_outlook_connect_time(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_isv_get_app_launch_condition(out IsvAppLaunchCondition value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_is_system_hibernate_policy_disabled(out int value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_check_update_state(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_software_update_status(out int value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_hibernate_timeout_value(out uint value);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_is_wake_from_s4_supported(out int value);

        // Record operations.
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_set_outlook_update_status(ref _Vexo_OUTLOOK_UPDATE_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_last_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_previous_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_last_net_detect_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_previous_net_detect_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_last_remote_wake_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_previous_remote_wake_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_last_periodic_wake_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_previous_periodic_wake_error(ref _VEXO_ERROR_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_last_cycle(ref _VEXO_CYCLE_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_previous_cycle(ref _VEXO_CYCLE_DATA record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_customer_report_mechanism(ref _VEXO_CUSTOMER_REPORT_METHOD record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_configure_nighttime_mode(ref _VEXO_NIGHTTIME_MODE record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_nighttime_mode(ref _VEXO_NIGHTTIME_MODE record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_configure_weekend_mode(ref _VEXO_WEEKEND_MODE record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_weekend_mode(ref _VEXO_WEEKEND_MODE record);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern uint vexo_get_software_update_detail(ref _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE record);

        // Texts: NUL-terminated UTF-8 into a buffer of `size` bytes.
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern unsafe uint vexo_get_error_string_by_code(int code, byte* text, UIntPtr size);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern unsafe uint vexo_get_name_string_of_vexo_state(int state, byte* text, UIntPtr size);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern unsafe uint vexo_get_name_string_of_suspend_reason(int reason, byte* text, UIntPtr size);
        [DllImport(Library, CallingConvention = Convention)]
        internal static extern unsafe uint vexo_get_name_string_of_wake_reason(int reason, byte* text, UIntPtr size);
    }
}
