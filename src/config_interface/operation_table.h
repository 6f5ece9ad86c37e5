// The public operations, one row each, grouped by family. From these rows
// come the C++ operations (setting_operations.cpp, record_operations.cpp,
// text_operations.cpp, their checked reads included), the C functions
// (c_interface.cpp) and the list of the DLL's C exports. c_interface.cpp
// checks at compile time that every direction of every catalogue item has
// its row.
//
// Every row starts with the C++ name and the C name without its "vexo_"
// prefix. Only macros here: the exports list is made by the preprocessor
// alone.
#pragma once

// clang-format off
// Puts without payload (actions). X(Operation, c_name, Item)
#define VEXO_ACTION_PUTS(X) \
    X(vexoRestoreDefaults, restore_defaults, VEXO_CONFIG_ID_RESTORE_DEFAULTS) \
    X(isvAppSyncStart, isv_app_sync_start, VEXO_CONFIG_ID_ISV_APP_SYNC_START) \
    X(isvAppSyncDone, isv_app_sync_done, VEXO_CONFIG_ID_ISV_APP_SYNC_DONE) \
    X(IgnoreSoftwareUpdate, ignore_software_update, VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE)

// Puts of a constant 4-byte value. X(Operation, c_name, Item, value)
// Item 38 holds a "disabled" flag: enabling the hibernate option writes 0.
#define VEXO_CONSTANT_PUTS(X) \
    X(vexoEnable, enable, VEXO_CONFIG_ID_ENABLE_STATE, 1) \
    X(vexoDisable, disable, VEXO_CONFIG_ID_ENABLE_STATE, 0) \
    X(vexoEnableRemoteWake, enable_remote_wake, VEXO_CONFIG_ID_REMOTE_WAKE_STATE, 1) \
    X(vexoDisableRemoteWake, disable_remote_wake, VEXO_CONFIG_ID_REMOTE_WAKE_STATE, 0) \
    X(vexoEnableEnterpriseMode, enable_enterprise_mode, VEXO_CONFIG_ID_ENTERPRISE_MODE, 1) \
    X(vexoDisableEnterpriseMode, disable_enterprise_mode, VEXO_CONFIG_ID_ENTERPRISE_MODE, 0) \
    X(vexoEnableHibernateOption, enable_hibernate_option, VEXO_CONFIG_ID_HIBERNATE_OPTION, 0) \
    X(vexoDisableHibernateOption, disable_hibernate_option, VEXO_CONFIG_ID_HIBERNATE_OPTION, 1)

// Puts of the argument. X(Operation, c_name, Item, Type, to_payload)
// to_payload: as_sent (the argument's bits) or as_flag (1 for non-zero).
#define VEXO_ARGUMENT_PUTS(X) \
    X(vexoSetDaytimeSleepDuration, set_daytime_sleep_duration, VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, uint32_t, as_sent) \
    X(vexoSetNighttimeSleepDuration, set_nighttime_sleep_duration, VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, uint32_t, as_sent) \
    X(vexoSetDuskMinutes, set_dusk_minutes, VEXO_CONFIG_ID_DUSK_MINUTES, uint32_t, as_sent) \
    X(vexoSetDawnMinutes, set_dawn_minutes, VEXO_CONFIG_ID_DAWN_MINUTES, uint32_t, as_sent) \
    X(vexoSetBiosOrDiskPasswordState, set_bios_or_disk_password_state, VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, int32_t, as_flag) \
    X(vexoSetExternalErrorCode, set_external_error_code, VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, int32_t, as_sent)

// Gets of a 4-byte value. X(Operation, c_name, Item, Result, failure, from_payload)
// failure: the getter's in-band failure value; from_payload as above.
#define VEXO_VALUE_GETS(X) \
    X(vexoGetEnableState, get_enable_state, VEXO_CONFIG_ID_ENABLE_STATE, uint32_t, kAllOnes, as_sent) \
    X(vexoGetDaytimeSleepDuration, get_daytime_sleep_duration, VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, uint32_t, kAllOnes, as_sent) \
    X(vexoGetNighttimeSleepDuration, get_nighttime_sleep_duration, VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, uint32_t, kAllOnes, as_sent) \
    X(vexoGetDuskMinutes, get_dusk_minutes, VEXO_CONFIG_ID_DUSK_MINUTES, uint32_t, kAllOnes, as_sent) \
    X(vexoGetDawnMinutes, get_dawn_minutes, VEXO_CONFIG_ID_DAWN_MINUTES, uint32_t, kAllOnes, as_sent) \
    X(vexoGetNumberOfCycles, get_number_of_cycles, VEXO_CONFIG_ID_NUMBER_OF_CYCLES, uint32_t, kAllOnes, as_sent) \
    X(vexoGetRemoteWakeState, get_remote_wake_state, VEXO_CONFIG_ID_REMOTE_WAKE_STATE, uint32_t, kAllOnes, as_sent) \
    X(vexoGetBiosOrDiskPasswordState, get_bios_or_disk_password_state, VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, uint32_t, kAllOnes, as_sent) \
    X(vexoGetPlatformRemoteWakeOnS4Capability, get_platform_remote_wake_on_s4_capability, VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY, uint32_t, kAllOnes, as_sent) \
    X(GetFeatureAvailability, get_feature_availability, VEXO_CONFIG_ID_FEATURE_AVAILABILITY, FeatureAvailability, E_VEXO_FEATURE_AVAILABLE_ERROR, as_sent) \
    X(GetFeatureCapability, get_feature_capability, VEXO_CONFIG_ID_FEATURE_CAPABILITY, FeatureCapability, E_VEXO_FEATURE_CAPABLE_ERROR, as_sent) \
    X(vexoGetNumberOfErrors, get_number_of_errors, VEXO_CONFIG_ID_NUMBER_OF_ERRORS, uint32_t, kAllOnes, as_sent) \
    X(vexoGetEnterpriseMode, get_enterprise_mode, VEXO_CONFIG_ID_ENTERPRISE_MODE, uint32_t, kAllOnes, as_sent) \
    X(vexoGetOutlookConnectTime, get_outlook_connect_time, VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME, uint32_t, kAllOnes, as_sent) \
    X(isvGetAppLaunchCondition, isv_get_app_launch_condition, VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION, IsvAppLaunchCondition, E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR, as_sent) \
    X(isSystemHibernatePolicyDisabled, is_system_hibernate_policy_disabled, VEXO_CONFIG_ID_HIBERNATE_OPTION, int32_t, 0, as_flag) \
    X(vexoGetCheckUpdateState, get_check_update_state, VEXO_CONFIG_ID_CHECK_UPDATE_STATE, uint32_t, kAllOnes, as_sent) \
    X(GetSoftwareUpdateStatus, get_software_update_status, VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS, int32_t, 0, as_sent) \
    X(GetHibernateTimeoutValue, get_hibernate_timeout_value, VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE, uint32_t, kAllOnes, as_sent) \
    X(IsWakeFromS4Supported, is_wake_from_s4_supported, VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED, int32_t, 0, as_sent)

// Gets of a record. X(Operation, c_name, Item, Record, View, CRecord, view)
// view: kViewRequired (an absent view returns 2) or kViewOptional (the
// object form exchanges without a view too).
#define VEXO_RECORD_GETS(X) \
    X(vexoGetLastError, get_last_error, VEXO_CONFIG_ID_LAST_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetPreviousError, get_previous_error, VEXO_CONFIG_ID_PREVIOUS_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetLastNetDetectError, get_last_net_detect_error, VEXO_CONFIG_ID_LAST_ND_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetPreviousNetDetectError, get_previous_net_detect_error, VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetLastRemoteWakeError, get_last_remote_wake_error, VEXO_CONFIG_ID_LAST_RW_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetPreviousRemoteWakeError, get_previous_remote_wake_error, VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetLastPeriodicWakeError, get_last_periodic_wake_error, VEXO_CONFIG_ID_LAST_PW_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetPreviousPeriodicWakeError, get_previous_periodic_wake_error, VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, _VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR, vexo_error_data, kViewRequired) \
    X(vexoGetLastCycle, get_last_cycle, VEXO_CONFIG_ID_LAST_CYCLE, _VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_CLR, vexo_cycle_data, kViewRequired) \
    X(vexoGetPreviousCycle, get_previous_cycle, VEXO_CONFIG_ID_PREVIOUS_CYCLE, _VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_CLR, vexo_cycle_data, kViewRequired) \
    X(vexoGetCustomerReportMechanism, get_customer_report_mechanism, VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD, _VEXO_CUSTOMER_REPORT_METHOD, VEXO_CUSTOMER_REPORT_METHOD_CLR, vexo_customer_report_method, kViewRequired) \
    X(GetNighttimeMode, get_nighttime_mode, VEXO_CONFIG_ID_NIGHTTIME_MODE, _VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_CLR, vexo_nighttime_mode, kViewOptional) \
    X(GetWeekendMode, get_weekend_mode, VEXO_CONFIG_ID_WEEKEND_MODE, _VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_CLR, vexo_weekend_mode, kViewOptional) \
    X(GetSoftwareUpdateDetail, get_software_update_detail, VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL, _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE, VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR, vexo_software_update_detail, kViewOptional)

// Puts of a record. X(Operation, c_name, Item, Record, View, CRecord)
// The record form takes a pointer (an absent record returns 2) ...
#define VEXO_RECORD_POINTER_PUTS(X) \
    X(vexoSetOutlookUpdateStatus, set_outlook_update_status, VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS, _Vexo_OUTLOOK_UPDATE_DATA, VEXO_OUTLOOK_UPDATE_DATA_CLR, vexo_outlook_update_data)
// ... or the record by value; the C functions take every record by pointer.
#define VEXO_RECORD_VALUE_PUTS(X) \
    X(ConfigureNighttimeMode, configure_nighttime_mode, VEXO_CONFIG_ID_NIGHTTIME_MODE, _VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_CLR, vexo_nighttime_mode) \
    X(ConfigureWeekendMode, configure_weekend_mode, VEXO_CONFIG_ID_WEEKEND_MODE, _VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_CLR, vexo_weekend_mode)

// Gets of the agent's text for a value.
// X(Operation, c_name, Item, ObjectValue, RecordValue): the value's type in
// the object form and in the record form (and the checked read).
#define VEXO_TEXT_GETS(X) \
    X(vexoGetErrorStringByCode, get_error_string_by_code, VEXO_CONFIG_ID_ERROR_STRING, VEXO_ERROR_CODE, int32_t) \
    X(vexoGetNameStringOfVEXOState, get_name_string_of_vexo_state, VEXO_CONFIG_ID_STATE_NAME_STRING, VEXO_STATES, VEXO_STATES) \
    X(vexoGetNameStringOfSuspendReason, get_name_string_of_suspend_reason, VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING, VEXO_SUSPEND_REASON, VEXO_SUSPEND_REASON) \
    X(vexoGetNameStringOfWakeReason, get_name_string_of_wake_reason, VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, VEXO_WAKEUP_REASON, VEXO_WAKEUP_REASON)

// The operations without an item: connection, client count and version.
// X(Operation, c_name, Result)
#define VEXO_LOCAL_OPERATIONS(X) \
    X(vexoConnect, connect, uint32_t) \
    X(vexoDisconnect, disconnect, uint32_t) \
    X(vexoGetNumberOfClients, get_number_of_clients, uint32_t) \
    X(vexoGetVersion, get_version, const char*)

// The library's own settings for the process, no item: the exchange time
// limit. X(Operation, c_name, Result)
#define VEXO_LIBRARY_SETTINGS(X) \
    X(vexoSetExchangeTimeout, set_exchange_timeout, uint32_t) \
    X(vexoGetExchangeTimeout, get_exchange_timeout, uint32_t)

// Beside the operations, no part of the class: what the C interface adds for
// language bindings, which each binding declares as it needs. X(c_name)
#define VEXO_BINDING_ADDITIONS(X) \
    X(set_interrupt_check) \
    X(get_endpoint_directory) \
    X(get_transaction_error)

// Every row of every family, for X(Operation, c_name, ...).
#define VEXO_ALL_OPERATIONS(X) \
    VEXO_LOCAL_OPERATIONS(X) \
    VEXO_LIBRARY_SETTINGS(X) \
    VEXO_ACTION_PUTS(X) \
    VEXO_CONSTANT_PUTS(X) \
    VEXO_ARGUMENT_PUTS(X) \
    VEXO_VALUE_GETS(X) \
    VEXO_RECORD_GETS(X) \
    VEXO_RECORD_POINTER_PUTS(X) \
    VEXO_RECORD_VALUE_PUTS(X) \
    VEXO_TEXT_GETS(X)
// clang-format on
