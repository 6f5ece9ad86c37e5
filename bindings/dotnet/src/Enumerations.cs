// The enumerations that travel in payloads and records, and the status of an
// exchange. Values pass in both directions unchanged, whether or not they
// name a member. The bit sets are [Flags], so ToString() names their bits.
using System;

/// <summary>The agent's error codes: one range of a thousand values per wake feature.</summary>
public enum VEXO_ERROR_CODE
{
    /// <summary>Periodic wake is not enabled.</summary>
    PW_ERROR_PERIODIC_WAKE_NOT_ENABLED = 1000,
    /// <summary>The Outlook mail client failed to synchronise.</summary>
    PW_ERROR_OUTLOOK_SYNC_ERROR = 1001,
    /// <summary>The installed Outlook is not supported.</summary>
    PW_ERROR_OUTLOOK_NOT_SUPPORTED = 1002,
    /// <summary>The VPN connection has expired.</summary>
    PW_ERROR_VPN_SESSION_EXPIRED = 1003,
    /// <summary>Outlook failed to connect.</summary>
    PW_ERROR_OUTLOOK_CONNECTION_FAILED = 1004,
    /// <summary>Modules are missing.</summary>
    PW_ERROR_MISSING_MODULES = 1005,
    /// <summary>The Vexo ACPI driver is missing.</summary>
    PW_ERROR_VEXO_ACPI_DRIVER_MISSING = 1006,
    /// <summary>Creating the wake duration timer failed.</summary>
    PW_ERROR_CREATE_WAKE_DURATION_TIMER = 1007,
    /// <summary>Creating the IP timer failed.</summary>
    PW_ERROR_CREATE_IP_TIMER = 1008,
    /// <summary>Creating the sleep duration timer failed.</summary>
    PW_ERROR_CREATE_SLEEP_DURATION_TIMER = 1009,
    /// <summary>Creating an event object failed.</summary>
    PW_ERROR_FAILED_CREATE_EVENT = 1010,
    /// <summary>Bad handles in the agent's main state machine.</summary>
    PW_ERROR_BAD_HANDLES_IN_MAIN_SM = 1011,
    /// <summary>An unrecognised event in the agent's main state machine.</summary>
    PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM = 1012,
    /// <summary>Suspending the system failed.</summary>
    PW_ERROR_UNABLE_TO_SUSPEND = 1013,
    /// <summary>Creating the asynchronous initialisation thread failed.</summary>
    PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD = 1014,
    /// <summary>The NWH library file is missing.</summary>
    PW_ERROR_NWH_DLL_MISSING = 1015,
    /// <summary>The NWH library file is the wrong one.</summary>
    PW_ERROR_NWH_DLL_IS_WRONG = 1016,
    /// <summary>Outlook is not running.</summary>
    PW_ERROR_OUTLOOK_NOT_RUNNING = 1017,
    /// <summary>There is no network connection.</summary>
    PW_ERROR_NO_NETWORK_CONNECTION = 1018,
    /// <summary>Over-temperature was detected.</summary>
    PW_ERROR_OVER_TEMPERATURE_DETECTED = 1019,
    /// <summary>The battery is low.</summary>
    PW_ERROR_BATTERY_LOW = 1020,
    /// <summary>The hibernate timer is too short.</summary>
    PW_ERROR_HIBERNATE_TIMER_TOO_SHORT = 1021,
    /// <summary>The highest value of the periodic wake range; not an error.</summary>
    PW_ERROR_LAST_ERROR_CODE = 1999,
    /// <summary>Net detect failed to initialise.</summary>
    ND_ERROR_INTIALIZATION_FAILED = 2000,
    /// <summary>Enabling net detect failed.</summary>
    ND_ERROR_ENABLING_ND_FAILED = 2001,
    /// <summary>Net detect initialisation did not finish in time.</summary>
    ND_ERROR_INIT_NOT_FINISHED_INTIME = 2002,
    /// <summary>The platform is not capable of net detect.</summary>
    ND_ERROR_NOT_CAPABLE = 2003,
    /// <summary>The WLAN interface library file is missing.</summary>
    ND_ERROR_WLAN_API_DLL_MISSING = 2004,
    /// <summary>The highest value of the net detect range; not an error.</summary>
    ND_ERROR_LAST_ERROR_CODE = 2999,
    /// <summary>Remote wake failed to initialise.</summary>
    RW_ERROR_INITIALIZATION_FAILED = 3000,
    /// <summary>Remote wake requires an upgrade.</summary>
    RW_ERROR_UPGRADE_REQUIRED = 3001,
    /// <summary>A certificate check of remote wake failed.</summary>
    RW_ERROR_CERTIFICATE_FAILED = 3002,
    /// <summary>Remote wake requires a driver upgrade.</summary>
    RW_ERROR_DRIVER_UPGRADE_REQUIRED = 3003,
    /// <summary>The highest value of the remote wake range; not an error.</summary>
    RW_ERROR_LAST_ERROR_CODE = 3999,
}

namespace Vexo
{
    /// <summary>
    /// The status of an exchange with the agent, as every put, record and text operation
    /// returns it (as a <see cref="uint"/>). The library makes 0, 1, 2, 4, 5, 7 (with a time limit
    /// set) and 10 itself; every other status is the agent's, passed through.
    /// </summary>
    public enum VEXO_CONFIG_STATUS
    {
        /// <summary>Success.</summary>
        VEXO_CONFIG_STATUS_OK = 0,
        /// <summary>The transaction failed, or the answer was not the one asked for.</summary>
        VEXO_CONFIG_STATUS_FAILED = 1,
        /// <summary>An argument is missing or wrong; nothing was sent.</summary>
        VEXO_CONFIG_STATUS_INVALID_PARAMETER = 2,
        /// <summary>Never made by the library.</summary>
        VEXO_CONFIG_STATUS_UNABLE_TO_OPEN_PIPE = 3,
        /// <summary><see cref="AgentConnect.vexoConnect"/> could not open the pipe.</summary>
        VEXO_CONFIG_STATUS_PIPE_BUSY = 4,
        /// <summary><see cref="AgentConnect.vexoConnect"/> could not set message mode.</summary>
        VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE = 5,
        /// <summary>Never made by the library.</summary>
        VEXO_CONFIG_STATUS_PIPE_BROKEN = 6,
        /// <summary>No answer within the time limit of <see cref="AgentConnect.vexoSetExchangeTimeout"/>, or the agent's status.</summary>
        VEXO_CONFIG_STATUS_TIMEOUT = 7,
        /// <summary>The agent does not know the item.</summary>
        VEXO_CONFIG_STATUS_INVALID_ID = 8,
        /// <summary>The agent refused the data.</summary>
        VEXO_CONFIG_STATUS_INVALID_DATA = 9,
        /// <summary>A request or receive block could not be allocated.</summary>
        VEXO_CONFIG_STATUS_OUT_OF_MEMORY = 10,
        /// <summary>The agent could not store the setting.</summary>
        VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY = 11,
        /// <summary>The agent does not know the error code.</summary>
        VEXO_CONFIG_STATUS_INVALID_ERROR_CODE = 12,
        /// <summary>The agent has no more data.</summary>
        VEXO_CONFIG_STATUS_NO_MORE_DATA = 13,
        /// <summary>An invalid status.</summary>
        VEXO_CONFIG_STATUS_INVALID = 14,
    }

    /// <summary>Bit set: the wake features that are available.</summary>
    [Flags]
    public enum FeatureAvailability
    {
        /// <summary>No feature is available.</summary>
        E_VEXO_FEATURE_AVAILABLE_NONE = 0x0,
        /// <summary>Periodic wake.</summary>
        E_VEXO_FEATURE_AVAILABLE_PW = 0x1,
        /// <summary>Net detect.</summary>
        E_VEXO_FEATURE_AVAILABLE_ND = 0x2,
        /// <summary>Remote wake.</summary>
        E_VEXO_FEATURE_AVAILABLE_RW = 0x4,
        /// <summary>Failure marker: what <see cref="AgentConnect.GetFeatureAvailability"/> returns on failure.</summary>
        E_VEXO_FEATURE_AVAILABLE_ERROR = 0x80,
    }

    /// <summary>Bit set: the wake features the platform is capable of.</summary>
    [Flags]
    public enum FeatureCapability
    {
        /// <summary>Capable of no feature.</summary>
        E_VEXO_FEATURE_CAPABLE_NONE = 0x0,
        /// <summary>Periodic wake.</summary>
        E_VEXO_FEATURE_CAPABLE_PW = 0x1,
        /// <summary>Net detect.</summary>
        E_VEXO_FEATURE_CAPABLE_ND = 0x2,
        /// <summary>Remote wake.</summary>
        E_VEXO_FEATURE_CAPABLE_RW = 0x4,
        /// <summary>Failure marker: what <see cref="AgentConnect.GetFeatureCapability"/> returns on failure.</summary>
        E_VEXO_FEATURE_CAPABLE_ERROR = 0x80,
    }

    /// <summary>Bit set: when a cooperating (ISV) application is launched.</summary>
    [Flags]
    public enum IsvAppLaunchCondition
    {
        /// <summary>No condition.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_NONE = 0x0,
        /// <summary>Any.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY = 0x1,
        /// <summary>On mains (AC) power.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_AC = 0x2,
        /// <summary>On battery (DC) power.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_DC = 0x4,
        /// <summary>Daily.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY = 0x8,
        /// <summary>Weekly.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY = 0x10,
        /// <summary>Monthly.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY = 0x20,
        /// <summary>Quarterly.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY = 0x40,
        /// <summary>Failure marker: what <see cref="AgentConnect.isvGetAppLaunchCondition"/> returns on failure.</summary>
        E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR = 0x8000,
    }

    /// <summary>The network adapter selected for remote wake.</summary>
    public enum RemoteWakeNicSelection
    {
        /// <summary>No adapter selected.</summary>
        E_VEXO_RW_NIC_SELECT_NONE = 0,
        /// <summary>The wired network adapter.</summary>
        E_VEXO_RW_NIC_SELECT_LAN = 1,
        /// <summary>The wireless network adapter.</summary>
        E_VEXO_RW_NIC_SELECT_WLAN = 2,
        /// <summary>Invalid marker.</summary>
        E_VEXO_RW_NIC_SELECT_INVALID = 15,
    }

    /// <summary>The system's power source.</summary>
    public enum SystemPowerSource
    {
        /// <summary>Mains (AC) power.</summary>
        E_VEXO_POWER_SOURCE_AC = 0,
        /// <summary>Battery (DC) power.</summary>
        E_VEXO_POWER_SOURCE_DC = 1,
    }

    /// <summary>How the user is to report a problem.</summary>
    public enum VEXO_CUSTOMER_REPORT_METHOD_CHOICE
    {
        /// <summary>No report method is available.</summary>
        VEXO_CUSTOMER_REPORT_NOT_AVAILABLE = 0,
        /// <summary>By e-mail.</summary>
        VEXO_CUSTOMER_REPORT_EMAIL = 1,
        /// <summary>On a web site.</summary>
        VEXO_CUSTOMER_REPORT_WEBSITE = 2,
        /// <summary>By telephone.</summary>
        VEXO_CUSTOMER_REPORT_PHONE = 3,
        /// <summary>Invalid marker.</summary>
        VEXO_CUSTOMER_REPORT_INVALID = 4,
    }

    /// <summary>Why the system was suspended.</summary>
    public enum VEXO_SUSPEND_REASON
    {
        /// <summary>The user suspended it.</summary>
        SUSPEND_USER = 0,
        /// <summary>No IP connection.</summary>
        SUSPEND_NO_IP = 1,
        /// <summary>The whitelist.</summary>
        SUSPEND_WHITELIST = 2,
        /// <summary>The maximum wake duration ran out.</summary>
        SUSPEND_MAX_WAKE_DURATION_TIMEOUT = 3,
        /// <summary>The NWH component.</summary>
        SUSPEND_NWH = 4,
        /// <summary>Remote wake.</summary>
        SUSPEND_RW = 5,
        /// <summary>A cooperating (ISV) application.</summary>
        SUSPEND_ISV = 6,
        /// <summary>Temperature.</summary>
        SUSPEND_THERMAL = 7,
        /// <summary>The battery.</summary>
        SUSPEND_BATTERY = 8,
        /// <summary>No reason determined.</summary>
        SUSPEND_UNKNOWN = 9,
    }

    /// <summary>Why the system woke.</summary>
    public enum VEXO_WAKEUP_REASON
    {
        /// <summary>The user woke it.</summary>
        WAKEUP_USER = 0,
        /// <summary>The real-time clock timer.</summary>
        WAKEUP_RTC_TIMER = 1,
        /// <summary>An external real-time clock timer.</summary>
        WAKEUP_EXT_RTC_TIMER = 2,
        /// <summary>A BIOS timer.</summary>
        WAKEUP_BIOS_TIMER = 3,
        /// <summary>Net detect.</summary>
        WAKEUP_NETDETECT = 4,
        /// <summary>Remote wake over the wired network.</summary>
        WAKEUP_REMOTEWAKE_LAN = 5,
        /// <summary>Remote wake over the wireless network.</summary>
        WAKEUP_REMOTEWAKE_WLAN = 6,
        /// <summary>Remote wake for housekeeping.</summary>
        WAKEUP_REMOTEWAKE_HOUSEKEEPING = 7,
        /// <summary>Remote wake because a DHCP lease expired.</summary>
        WAKEUP_REMOTEWAKE_DHCP_EXPIRED = 8,
        /// <summary>No reason determined.</summary>
        WAKEUP_UNKNOWN = 9,
    }

    /// <summary>The state of the system as the agent sees it.</summary>
    public enum VEXO_STATES
    {
        /// <summary>Working (S0).</summary>
        STATE_S0 = 0,
        /// <summary>Working (S0), entered through the agent's own wake.</summary>
        STATE_S0_VEXO = 1,
        /// <summary>Working (S0), entered through remote wake.</summary>
        STATE_S0_RW = 2,
        /// <summary>Sleeping (S3).</summary>
        STATE_S3 = 3,
        /// <summary>Working (S0), kind not determined.</summary>
        STATE_S0_UNKNOWN = 4,
    }

    /// <summary>Events that the agent announces.</summary>
    public enum VEXO_BROADCAST_ENUM
    {
        /// <summary>The agent has initialised.</summary>
        VEXO_INITIALIZED = 0,
        /// <summary>Entering <see cref="VEXO_STATES.STATE_S0_VEXO"/>.</summary>
        VEXO_ENTER_S0_VEXO_STATE = 1,
        /// <summary>Entering <see cref="VEXO_STATES.STATE_S0_RW"/>.</summary>
        VEXO_ENTER_S0_RW_STATE = 2,
        /// <summary>Entering <see cref="VEXO_STATES.STATE_S0"/>.</summary>
        VEXO_ENTER_S0_STATE = 3,
        /// <summary>The system is being suspended.</summary>
        VEXO_SUSPENDING = 4,
        /// <summary>The agent service is stopping.</summary>
        VEXO_SERVICE_STOPPING = 5,
    }

    /// <summary>Bit set: the days weekend mode applies to; Sunday is the lowest bit.</summary>
    [Flags]
    public enum VEXO_WEEKDAY_SELECT
    {
        /// <summary>No day.</summary>
        E_VEXO_WEEKDAY_NOT_SELECTED = 0x0,
        /// <summary>Sunday.</summary>
        E_VEXO_WEEKDAY_SUNDAY = 0x1,
        /// <summary>Monday.</summary>
        E_VEXO_WEEKDAY_MONDAY = 0x2,
        /// <summary>Tuesday.</summary>
        E_VEXO_WEEKDAY_TUESDAY = 0x4,
        /// <summary>Wednesday.</summary>
        E_VEXO_WEEKDAY_WENDNESDAY = 0x8,
        /// <summary>Thursday.</summary>
        E_VEXO_WEEKDAY_THURSDAY = 0x10,
        /// <summary>Friday.</summary>
        E_VEXO_WEEKDAY_FRIDAY = 0x20,
        /// <summary>Saturday.</summary>
        E_VEXO_WEEKDAY_SATURDAY = 0x40,
        /// <summary>Invalid marker.</summary>
        E_VEXO_WEEKDAY_INVALID = 0x8000,
    }
}
