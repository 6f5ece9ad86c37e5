/// @file
/// The enumerations that travel in payloads and records.
///
/// The library carries these values unchanged in both directions, whether or
/// not they name a member.
#pragma once

#include <cstdint>

/// The agent's error codes: one range of a thousand values per wake feature.
enum VEXO_ERROR_CODE : int32_t {
    PW_ERROR_PERIODIC_WAKE_NOT_ENABLED = 1000,
    PW_ERROR_OUTLOOK_SYNC_ERROR = 1001,
    PW_ERROR_OUTLOOK_NOT_SUPPORTED = 1002,
    PW_ERROR_VPN_SESSION_EXPIRED = 1003,
    PW_ERROR_OUTLOOK_CONNECTION_FAILED = 1004,
    PW_ERROR_MISSING_MODULES = 1005,
    PW_ERROR_VEXO_ACPI_DRIVER_MISSING = 1006,
    PW_ERROR_CREATE_WAKE_DURATION_TIMER = 1007,
    PW_ERROR_CREATE_IP_TIMER = 1008,
    PW_ERROR_CREATE_SLEEP_DURATION_TIMER = 1009,
    PW_ERROR_FAILED_CREATE_EVENT = 1010,
    PW_ERROR_BAD_HANDLES_IN_MAIN_SM = 1011,
    PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM = 1012,
    PW_ERROR_UNABLE_TO_SUSPEND = 1013,
    PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD = 1014,
    PW_ERROR_NWH_DLL_MISSING = 1015,
    PW_ERROR_NWH_DLL_IS_WRONG = 1016,
    PW_ERROR_OUTLOOK_NOT_RUNNING = 1017,
    PW_ERROR_NO_NETWORK_CONNECTION = 1018,
    PW_ERROR_OVER_TEMPERATURE_DETECTED = 1019,
    PW_ERROR_BATTERY_LOW = 1020,
    PW_ERROR_HIBERNATE_TIMER_TOO_SHORT = 1021,
    PW_ERROR_LAST_ERROR_CODE = 1999,  ///< Highest value of the periodic wake range.
    ND_ERROR_INTIALIZATION_FAILED = 2000,
    ND_ERROR_ENABLING_ND_FAILED = 2001,
    ND_ERROR_INIT_NOT_FINISHED_INTIME = 2002,
    ND_ERROR_NOT_CAPABLE = 2003,
    ND_ERROR_WLAN_API_DLL_MISSING = 2004,
    ND_ERROR_LAST_ERROR_CODE = 2999,  ///< Highest value of the net detect range.
    RW_ERROR_INITIALIZATION_FAILED = 3000,
    RW_ERROR_UPGRADE_REQUIRED = 3001,
    RW_ERROR_CERTIFICATE_FAILED = 3002,
    RW_ERROR_DRIVER_UPGRADE_REQUIRED = 3003,
    RW_ERROR_LAST_ERROR_CODE = 3999,  ///< Highest value of the remote wake range.
};

namespace Vexo {

/// Bit set: the wake features that are available.
enum FeatureAvailability : int32_t {
    E_VEXO_FEATURE_AVAILABLE_NONE = 0x0,
    E_VEXO_FEATURE_AVAILABLE_PW = 0x1,
    E_VEXO_FEATURE_AVAILABLE_ND = 0x2,
    E_VEXO_FEATURE_AVAILABLE_RW = 0x4,
    E_VEXO_FEATURE_AVAILABLE_ERROR = 0x80,  ///< The getter's failure value.
};

/// Bit set: the wake features the platform is capable of.
enum FeatureCapability : int32_t {
    E_VEXO_FEATURE_CAPABLE_NONE = 0x0,
    E_VEXO_FEATURE_CAPABLE_PW = 0x1,
    E_VEXO_FEATURE_CAPABLE_ND = 0x2,
    E_VEXO_FEATURE_CAPABLE_RW = 0x4,
    E_VEXO_FEATURE_CAPABLE_ERROR = 0x80,  ///< The getter's failure value.
};

/// Bit set: when a cooperating (ISV) application is launched.
enum IsvAppLaunchCondition : int32_t {
    E_VEXO_ISV_APP_LAUNCH_CONDITION_NONE = 0x0,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY = 0x1,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_AC = 0x2,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_DC = 0x4,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY = 0x8,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY = 0x10,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY = 0x20,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY = 0x40,
    E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR = 0x8000,  ///< The getter's failure value.
};

/// The network adapter selected for remote wake.
enum RemoteWakeNicSelection : int32_t {
    E_VEXO_RW_NIC_SELECT_NONE = 0,
    E_VEXO_RW_NIC_SELECT_LAN = 1,
    E_VEXO_RW_NIC_SELECT_WLAN = 2,
    E_VEXO_RW_NIC_SELECT_INVALID = 15,
};

/// The platform's power source.
enum SystemPowerSource : int32_t {
    E_VEXO_POWER_SOURCE_AC = 0,
    E_VEXO_POWER_SOURCE_DC = 1,
};

/// How the user is to report a problem.
enum VEXO_CUSTOMER_REPORT_METHOD_CHOICE : int32_t {
    VEXO_CUSTOMER_REPORT_NOT_AVAILABLE = 0,
    VEXO_CUSTOMER_REPORT_EMAIL = 1,
    VEXO_CUSTOMER_REPORT_WEBSITE = 2,
    VEXO_CUSTOMER_REPORT_PHONE = 3,
    VEXO_CUSTOMER_REPORT_INVALID = 4,
};

/// Why the system was suspended.
enum VEXO_SUSPEND_REASON : int32_t {
    SUSPEND_USER = 0,
    SUSPEND_NO_IP = 1,
    SUSPEND_WHITELIST = 2,
    SUSPEND_MAX_WAKE_DURATION_TIMEOUT = 3,
    SUSPEND_NWH = 4,
    SUSPEND_RW = 5,
    SUSPEND_ISV = 6,
    SUSPEND_THERMAL = 7,
    SUSPEND_BATTERY = 8,
    SUSPEND_UNKNOWN = 9,
};

/// Why the system woke.
enum VEXO_WAKEUP_REASON : int32_t {
    WAKEUP_USER = 0,
    WAKEUP_RTC_TIMER = 1,
    WAKEUP_EXT_RTC_TIMER = 2,
    WAKEUP_BIOS_TIMER = 3,
    WAKEUP_NETDETECT = 4,
    WAKEUP_REMOTEWAKE_LAN = 5,
    WAKEUP_REMOTEWAKE_WLAN = 6,
    WAKEUP_REMOTEWAKE_HOUSEKEEPING = 7,
    WAKEUP_REMOTEWAKE_DHCP_EXPIRED = 8,
    WAKEUP_UNKNOWN = 9,
};

/// The state of the system as the agent sees it.
enum VEXO_STATES : int32_t {
    STATE_S0 = 0,
    STATE_S0_VEXO = 1,
    STATE_S0_RW = 2,
    STATE_S3 = 3,
    STATE_S0_UNKNOWN = 4,
};

/// Events that the agent announces.
enum VEXO_BROADCAST_ENUM : int32_t {
    VEXO_INITIALIZED = 0,
    VEXO_ENTER_S0_VEXO_STATE = 1,
    VEXO_ENTER_S0_RW_STATE = 2,
    VEXO_ENTER_S0_STATE = 3,
    VEXO_SUSPENDING = 4,
    VEXO_SERVICE_STOPPING = 5,
};

/// Bit set: the days weekend mode applies to; Sunday is the lowest bit.
enum VEXO_WEEKDAY_SELECT : int32_t {
    E_VEXO_WEEKDAY_NOT_SELECTED = 0x0,
    E_VEXO_WEEKDAY_SUNDAY = 0x1,
    E_VEXO_WEEKDAY_MONDAY = 0x2,
    E_VEXO_WEEKDAY_TUESDAY = 0x4,
    E_VEXO_WEEKDAY_WENDNESDAY = 0x8,
    E_VEXO_WEEKDAY_THURSDAY = 0x10,
    E_VEXO_WEEKDAY_FRIDAY = 0x20,
    E_VEXO_WEEKDAY_SATURDAY = 0x40,
    E_VEXO_WEEKDAY_INVALID = 0x8000,
};

}  // namespace Vexo
