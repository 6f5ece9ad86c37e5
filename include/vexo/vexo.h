/// @file
/// The C interface of the Vexo agent client: C99, usable from C and C++.
///
/// Connect with vexo_connect(), call any number of operations, and call
/// vexo_disconnect() once for every vexo_connect() that returned
/// VEXO_CONFIG_STATUS_OK. Each function is the C++ operation of the same name
/// (`vexoGetDuskMinutes` is vexo_get_dusk_minutes()) and talks to the agent
/// exactly as that operation does: one request, one response, no retry.
/// Calls from several threads are serialised by the caller.
///
/// Results are VEXO_CONFIG_STATUS values. The library itself makes 0, 1 (the
/// transaction failed, traced on the debugger output channel, or the answer
/// was for another item or lacked part of its payload), 2 (an argument is
/// missing or too small: nothing is sent, unless a text does not fit its
/// buffer), 4 and 5 (connect), 7 (no answer within the time limit that the
/// program set with vexo_set_exchange_timeout(), traced as a failed
/// transaction) and 10 (out of memory); every other status is the agent's,
/// passed through.
///
/// Every get is a checked read: it writes its output only when it returns
/// 0, which it does only when the agent answered OK for the item asked with
/// the item's whole payload. A null output returns 2 and sends nothing.
///
/// Records are the agent's bytes, reserved ones included; their 8-bit texts
/// are in the platform's 8-bit code page (UTF-8 on POSIX, the ANSI code page
/// on Windows). The texts of the text functions are UTF-8.
///
/// In C++ this header and <vexo/AgentConnect.h> share one definition of each
/// enumeration: the C++ interface's, with its fixed `int32_t` underlying type,
/// in namespace `Vexo` (VEXO_ERROR_CODE at global scope), so that a file may
/// include both. C code sees the same members at file scope; the functions
/// take and give their values as `int32_t`.
#ifndef VEXO_VEXO_H
#define VEXO_VEXO_H

// A function's or record's comment here and that of its C++ operation or
// record (<vexo/AgentConnect.h>, <vexo/Records.h>) agree word for word in
// their heads, field comments whole; tests/header_docs_in_step.py checks it.

#include <stddef.h>
#include <stdint.h>

/// @cond
// Export control for every public symbol of the library, C and C++. A
// shared build compiles the library with VEXO_BUILDING_SHARED and hands
// VEXO_USING_SHARED to its consumers (CMake and pkg-config do both); a static
// build needs neither.
#if defined(_WIN32)
#if defined(VEXO_BUILDING_SHARED)
#define VEXO_API __declspec(dllexport)
#elif defined(VEXO_USING_SHARED)
#define VEXO_API __declspec(dllimport)
#else
#define VEXO_API
#endif
#else
#if defined(VEXO_BUILDING_SHARED) || defined(VEXO_USING_SHARED)
#define VEXO_API __attribute__((visibility("default")))
#else
#define VEXO_API
#endif
#endif

// The underlying type of the enumerations: fixed in C++; C enumeration
// constants are int, and the functions carry the values as int32_t.
#if defined(__cplusplus)
#define VEXO_ENUM_BASE : int32_t
#else
#define VEXO_ENUM_BASE
#endif
/// @endcond

/// The agent's error codes: one range of a thousand values per wake feature.
enum VEXO_ERROR_CODE VEXO_ENUM_BASE {
    PW_ERROR_PERIODIC_WAKE_NOT_ENABLED = 1000,      ///< Periodic wake is not enabled.
    PW_ERROR_OUTLOOK_SYNC_ERROR = 1001,             ///< The mail client failed to synchronise.
    PW_ERROR_OUTLOOK_NOT_SUPPORTED = 1002,          ///< The installed mail client is not supported.
    PW_ERROR_VPN_SESSION_EXPIRED = 1003,            ///< The VPN connection has expired.
    PW_ERROR_OUTLOOK_CONNECTION_FAILED = 1004,      ///< The mail client failed to connect.
    PW_ERROR_MISSING_MODULES = 1005,                ///< Modules are missing.
    PW_ERROR_VEXO_ACPI_DRIVER_MISSING = 1006,       ///< The Vexo ACPI driver is missing.
    PW_ERROR_CREATE_WAKE_DURATION_TIMER = 1007,     ///< Creating the wake duration timer failed.
    PW_ERROR_CREATE_IP_TIMER = 1008,                ///< Creating the IP timer failed.
    PW_ERROR_CREATE_SLEEP_DURATION_TIMER = 1009,    ///< Creating the sleep duration timer failed.
    PW_ERROR_FAILED_CREATE_EVENT = 1010,            ///< Creating an event object failed.
    PW_ERROR_BAD_HANDLES_IN_MAIN_SM = 1011,         ///< Bad handles in the main state machine.
    PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM = 1012,  ///< An unknown event in the main state machine.
    PW_ERROR_UNABLE_TO_SUSPEND = 1013,              ///< Suspending the system failed.
    PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD =
        1014,                                   ///< Creating the initialisation thread failed.
    PW_ERROR_NWH_DLL_MISSING = 1015,            ///< The NWH library file is missing.
    PW_ERROR_NWH_DLL_IS_WRONG = 1016,           ///< The NWH library file is the wrong one.
    PW_ERROR_OUTLOOK_NOT_RUNNING = 1017,        ///< The mail client is not running.
    PW_ERROR_NO_NETWORK_CONNECTION = 1018,      ///< There is no network connection.
    PW_ERROR_OVER_TEMPERATURE_DETECTED = 1019,  ///< Over-temperature was detected.
    PW_ERROR_BATTERY_LOW = 1020,                ///< The battery is low.
    PW_ERROR_HIBERNATE_TIMER_TOO_SHORT = 1021,  ///< The hibernate timer is too short.
    PW_ERROR_LAST_ERROR_CODE = 1999,            ///< Highest value of the periodic wake range.
    ND_ERROR_INTIALIZATION_FAILED = 2000,       ///< Net detect failed to initialise.
    ND_ERROR_ENABLING_ND_FAILED = 2001,         ///< Enabling net detect failed.
    ND_ERROR_INIT_NOT_FINISHED_INTIME = 2002,   ///< Net detect did not initialise in time.
    ND_ERROR_NOT_CAPABLE = 2003,                ///< The platform cannot net detect.
    ND_ERROR_WLAN_API_DLL_MISSING = 2004,       ///< The WLAN library file is missing.
    ND_ERROR_LAST_ERROR_CODE = 2999,            ///< Highest value of the net detect range.
    RW_ERROR_INITIALIZATION_FAILED = 3000,      ///< Remote wake failed to initialise.
    RW_ERROR_UPGRADE_REQUIRED = 3001,           ///< Remote wake requires an upgrade.
    RW_ERROR_CERTIFICATE_FAILED = 3002,         ///< A certificate check of remote wake failed.
    RW_ERROR_DRIVER_UPGRADE_REQUIRED = 3003,    ///< Remote wake requires a driver upgrade.
    RW_ERROR_LAST_ERROR_CODE = 3999,            ///< Highest value of the remote wake range.
};

#if defined(__cplusplus)
namespace Vexo {
#endif

/// The status of an exchange with the agent, as every operation but the
/// connection count and the version returns it (as a uint32_t).
enum VEXO_CONFIG_STATUS VEXO_ENUM_BASE {
    VEXO_CONFIG_STATUS_OK = 0,                          ///< Success.
    VEXO_CONFIG_STATUS_FAILED = 1,                      ///< The transaction failed.
    VEXO_CONFIG_STATUS_INVALID_PARAMETER = 2,           ///< An argument is missing or wrong.
    VEXO_CONFIG_STATUS_UNABLE_TO_OPEN_PIPE = 3,         ///< Only from the agent.
    VEXO_CONFIG_STATUS_PIPE_BUSY = 4,                   ///< Connect could not open the pipe.
    VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE = 5,         ///< Connect could not set message mode.
    VEXO_CONFIG_STATUS_PIPE_BROKEN = 6,                 ///< Only from the agent.
    VEXO_CONFIG_STATUS_TIMEOUT = 7,                     ///< No answer in time, or the agent's.
    VEXO_CONFIG_STATUS_INVALID_ID = 8,                  ///< Only from the agent.
    VEXO_CONFIG_STATUS_INVALID_DATA = 9,                ///< Only from the agent.
    VEXO_CONFIG_STATUS_OUT_OF_MEMORY = 10,              ///< A block or text could not be allocated.
    VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY = 11,  ///< Only from the agent.
    VEXO_CONFIG_STATUS_INVALID_ERROR_CODE = 12,         ///< Only from the agent.
    VEXO_CONFIG_STATUS_NO_MORE_DATA = 13,               ///< Only from the agent.
    VEXO_CONFIG_STATUS_INVALID = 14,                    ///< Only from the agent.
};

/// Bit set: the wake features that are available.
enum FeatureAvailability VEXO_ENUM_BASE {
    E_VEXO_FEATURE_AVAILABLE_NONE = 0x0,    ///< No feature.
    E_VEXO_FEATURE_AVAILABLE_PW = 0x1,      ///< Periodic wake.
    E_VEXO_FEATURE_AVAILABLE_ND = 0x2,      ///< Net detect.
    E_VEXO_FEATURE_AVAILABLE_RW = 0x4,      ///< Remote wake.
    E_VEXO_FEATURE_AVAILABLE_ERROR = 0x80,  ///< Failure marker.
};

/// Bit set: the wake features the platform is capable of.
enum FeatureCapability VEXO_ENUM_BASE {
    E_VEXO_FEATURE_CAPABLE_NONE = 0x0,    ///< No feature.
    E_VEXO_FEATURE_CAPABLE_PW = 0x1,      ///< Periodic wake.
    E_VEXO_FEATURE_CAPABLE_ND = 0x2,      ///< Net detect.
    E_VEXO_FEATURE_CAPABLE_RW = 0x4,      ///< Remote wake.
    E_VEXO_FEATURE_CAPABLE_ERROR = 0x80,  ///< Failure marker.
};

/// Bit set: when a cooperating (ISV) application is launched.
enum IsvAppLaunchCondition VEXO_ENUM_BASE {
    E_VEXO_ISV_APP_LAUNCH_CONDITION_NONE = 0x0,        ///< No condition.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY = 0x1,         ///< Any.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_AC = 0x2,          ///< On mains (AC) power.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_DC = 0x4,          ///< On battery (DC) power.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY = 0x8,       ///< Daily.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY = 0x10,     ///< Weekly.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY = 0x20,    ///< Monthly.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY = 0x40,  ///< Quarterly.
    E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR = 0x8000,    ///< Failure marker.
};

/// The network adapter selected for remote wake.
enum RemoteWakeNicSelection VEXO_ENUM_BASE {
    E_VEXO_RW_NIC_SELECT_NONE = 0,      ///< No adapter.
    E_VEXO_RW_NIC_SELECT_LAN = 1,       ///< The wired adapter.
    E_VEXO_RW_NIC_SELECT_WLAN = 2,      ///< The wireless adapter.
    E_VEXO_RW_NIC_SELECT_INVALID = 15,  ///< Invalid marker.
};

/// The system's power source.
enum SystemPowerSource VEXO_ENUM_BASE {
    E_VEXO_POWER_SOURCE_AC = 0,  ///< Mains (AC) power.
    E_VEXO_POWER_SOURCE_DC = 1,  ///< Battery (DC) power.
};

/// How the user is to report a problem.
enum VEXO_CUSTOMER_REPORT_METHOD_CHOICE VEXO_ENUM_BASE {
    VEXO_CUSTOMER_REPORT_NOT_AVAILABLE = 0,  ///< No report method.
    VEXO_CUSTOMER_REPORT_EMAIL = 1,          ///< By e-mail.
    VEXO_CUSTOMER_REPORT_WEBSITE = 2,        ///< On a web site.
    VEXO_CUSTOMER_REPORT_PHONE = 3,          ///< By telephone.
    VEXO_CUSTOMER_REPORT_INVALID = 4,        ///< Invalid marker.
};

/// Why the system was suspended.
enum VEXO_SUSPEND_REASON VEXO_ENUM_BASE {
    SUSPEND_USER = 0,                       ///< The user suspended it.
    SUSPEND_NO_IP = 1,                      ///< No IP connection.
    SUSPEND_WHITELIST = 2,                  ///< The whitelist.
    SUSPEND_MAX_WAKE_DURATION_TIMEOUT = 3,  ///< The maximum wake duration ran out.
    SUSPEND_NWH = 4,                        ///< The NWH component.
    SUSPEND_RW = 5,                         ///< Remote wake.
    SUSPEND_ISV = 6,                        ///< A cooperating (ISV) application.
    SUSPEND_THERMAL = 7,                    ///< Temperature.
    SUSPEND_BATTERY = 8,                    ///< The battery.
    SUSPEND_UNKNOWN = 9,                    ///< No reason determined.
};

/// Why the system woke.
enum VEXO_WAKEUP_REASON VEXO_ENUM_BASE {
    WAKEUP_USER = 0,                     ///< The user woke it.
    WAKEUP_RTC_TIMER = 1,                ///< The real-time clock timer.
    WAKEUP_EXT_RTC_TIMER = 2,            ///< An external real-time clock timer.
    WAKEUP_BIOS_TIMER = 3,               ///< A BIOS timer.
    WAKEUP_NETDETECT = 4,                ///< Net detect.
    WAKEUP_REMOTEWAKE_LAN = 5,           ///< Remote wake over the wired network.
    WAKEUP_REMOTEWAKE_WLAN = 6,          ///< Remote wake over the wireless network.
    WAKEUP_REMOTEWAKE_HOUSEKEEPING = 7,  ///< Remote wake for housekeeping.
    WAKEUP_REMOTEWAKE_DHCP_EXPIRED = 8,  ///< Remote wake because a DHCP lease expired.
    WAKEUP_UNKNOWN = 9,                  ///< No reason determined.
};

/// The state of the system as the agent sees it.
enum VEXO_STATES VEXO_ENUM_BASE {
    STATE_S0 = 0,          ///< Working (S0).
    STATE_S0_VEXO = 1,     ///< Working, entered through the agent's own wake.
    STATE_S0_RW = 2,       ///< Working, entered through remote wake.
    STATE_S3 = 3,          ///< Sleeping (S3).
    STATE_S0_UNKNOWN = 4,  ///< Working, kind not determined.
};

/// Events that the agent announces.
enum VEXO_BROADCAST_ENUM VEXO_ENUM_BASE {
    VEXO_INITIALIZED = 0,          ///< The agent has initialised.
    VEXO_ENTER_S0_VEXO_STATE = 1,  ///< Entering STATE_S0_VEXO.
    VEXO_ENTER_S0_RW_STATE = 2,    ///< Entering STATE_S0_RW.
    VEXO_ENTER_S0_STATE = 3,       ///< Entering STATE_S0.
    VEXO_SUSPENDING = 4,           ///< The system is being suspended.
    VEXO_SERVICE_STOPPING = 5,     ///< The agent service is stopping.
};

/// Bit set: the days weekend mode applies to; Sunday is the lowest bit.
enum VEXO_WEEKDAY_SELECT VEXO_ENUM_BASE {
    E_VEXO_WEEKDAY_NOT_SELECTED = 0x0,  ///< No day.
    E_VEXO_WEEKDAY_SUNDAY = 0x1,        ///< Sunday.
    E_VEXO_WEEKDAY_MONDAY = 0x2,        ///< Monday.
    E_VEXO_WEEKDAY_TUESDAY = 0x4,       ///< Tuesday.
    E_VEXO_WEEKDAY_WENDNESDAY = 0x8,    ///< Wednesday.
    E_VEXO_WEEKDAY_THURSDAY = 0x10,     ///< Thursday.
    E_VEXO_WEEKDAY_FRIDAY = 0x20,       ///< Friday.
    E_VEXO_WEEKDAY_SATURDAY = 0x40,     ///< Saturday.
    E_VEXO_WEEKDAY_INVALID = 0x8000,    ///< Invalid marker.
};

#if defined(__cplusplus)
}  // namespace Vexo
#endif

#undef VEXO_ENUM_BASE

/// A text buffer of this many bytes holds every text of the agent as UTF-8
/// with its NUL: 2042 UTF-16 units of at most 3 bytes each, and the NUL.
#define VEXO_TEXT_SIZE 6127

/// The GUID of a cycle record, in the platform's 16-byte layout.
struct vexo_guid {
    uint32_t Data1;    ///< The first group of the text form.
    uint16_t Data2;    ///< The second group.
    uint16_t Data3;    ///< The third group.
    uint8_t Data4[8];  ///< The fourth (2 bytes) and fifth (6 bytes) groups.
};

/// The mail client's state, sent to the agent (item 15); 20 bytes.
struct vexo_outlook_update_data {
    uint32_t TotalEmails;        ///< Total number of mails.
    uint32_t TotalUnreadEmails;  ///< Number of unread mails.
    uint32_t EmailReceived;      ///< Number of mails received.
    uint32_t EmailSent;          ///< Number of mails sent.
    uint8_t OutlookOnline;       ///< Non-zero: the mail client is online.
    uint8_t VPNUsed;             ///< Non-zero: a VPN connection is in use.
    uint8_t Reserved[2];         ///< Reserved.
};

/// One entry of the agent's error history (items 19 to 26); 16 bytes.
struct vexo_error_data {
    int64_t ErrorTimeStamp;  ///< When the error was recorded (the agent's unit).
    int32_t ErrorCode;       ///< A VEXO_ERROR_CODE value.
    uint8_t Reserved[4];     ///< Reserved.
};

/// One sleep/wake cycle of the platform (items 27 and 28); 904 bytes.
struct vexo_cycle_data {
    int64_t SleepTimeStamp;                ///< When the platform went to sleep.
    int64_t WakeTimeStamp;                 ///< When it woke.
    int32_t WakeDuration;                  ///< How long it stayed awake.
    int32_t WakeReason;                    ///< A VEXO_WAKEUP_REASON value.
    int32_t SleepReason;                   ///< A VEXO_SUSPEND_REASON value.
    int32_t IPConnectionSeconds;           ///< Seconds with an IP connection during the wake.
    int32_t OutlookEmailReceived;          ///< Mails received during the wake.
    int32_t OutlookEmailSent;              ///< Mails sent during the wake.
    int32_t POP3PacketReceived;            ///< POP3 packets received.
    int32_t IMAPPacketReceived;            ///< IMAP packets received.
    int32_t MediaTrafficDetected;          ///< Media traffic seen.
    uint8_t HasNetworkConnection;          ///< Non-zero: a network connection existed.
    uint8_t HasInternetConnection;         ///< Non-zero: an internet connection existed.
    uint8_t RadioStateOn;                  ///< Non-zero: the wireless radio was on.
    uint8_t Reserved;                      ///< Reserved.
    int32_t SystemPowerStateBeforeWakeup;  ///< The platform's power state before the wake.
    int32_t VEXOStateBeforeSuspend;        ///< A VEXO_STATES value.
    int32_t NicSelectedForRW;              ///< A RemoteWakeNicSelection value.
    int32_t PowerSource;                   ///< A SystemPowerSource value.
    uint8_t RemoteWakeEnabled;             ///< Non-zero: remote wake was enabled.
    uint8_t NetDetectEnabled;              ///< Non-zero: net detect was enabled.
    uint8_t PerioidicWakeEnabled;          ///< Non-zero: periodic wake was enabled.
    uint8_t OverTemperatureDetected;       ///< Non-zero: over-temperature was detected.
    int32_t BatteryLevel;                  ///< Battery level.
    struct vexo_guid SessionId;            ///< The session's GUID.
    char WakeRequestURI[260];              ///< The wake request's URI: 8-bit text, NUL-terminated.
    char RegistrationServerName[260];      ///< The registration server: 8-bit text, NUL-terminated.
    char KeepAliveServerName[260];         ///< The keep-alive server: 8-bit text, NUL-terminated.
    int32_t TimeToRegisterSession;         ///< Time to register the session.
    int32_t PlatformWakeState;             ///< The platform's wake state.
    int32_t PlatformWakeSubstateLAN;       ///< Its wake substate on the wired network.
    int32_t PlatformWakeSubstateWLAN;      ///< Its wake substate on the wireless network.
    int32_t PlatformWakeSubstateOther;     ///< Its other wake substate.
    uint8_t Reserved1[8];                  ///< Reserved, read by no conversion.
};

/// How a customer reports a problem (item 33); 260 bytes.
struct vexo_customer_report_method {
    int32_t ReportMethod;   ///< A VEXO_CUSTOMER_REPORT_METHOD_CHOICE value.
    char ReportMedia[256];  ///< The text that goes with the method: 8-bit, NUL-terminated.
};

/// The night-time mode settings (item 40); 16 bytes.
struct vexo_nighttime_mode {
    uint8_t EnableState;     ///< Non-zero: night-time mode is on.
    uint8_t Reserved[3];     ///< Reserved.
    uint32_t SleepDuration;  ///< Sleep duration in night-time mode.
    uint32_t DuskMinutes;    ///< When night begins.
    uint32_t DawnMinutes;    ///< When night ends.
};

/// The weekend mode settings (item 41); 12 bytes.
struct vexo_weekend_mode {
    uint8_t EnableState;     ///< Non-zero: weekend mode is on.
    uint8_t Reserved[3];     ///< Reserved.
    int32_t DaysSelected;    ///< VEXO_WEEKDAY_SELECT bits.
    uint32_t SleepDuration;  ///< Sleep duration in weekend mode.
};

/// The software update that the agent offers (item 43); 288 bytes.
struct vexo_software_update_detail {
    char VersionString[32];  ///< The version of the update: 8-bit text.
    char DownloadUrl[256];   ///< Where the update can be fetched: 8-bit text.
};

#if defined(__cplusplus)
extern "C" {
#endif

/// @name Connection and version
/// @{

/// Opens the agent's pipe in message mode, or counts one more client when
/// it is already open; waits up to 2000 ms per attempt while the pipe is busy.
/// A newly opened pipe whose agent runs under an account that is not trusted
/// (VEXO_AGENT_ACCOUNTS; by default the privileged accounts and the caller's
/// own) is closed with nothing sent, as AgentConnect::vexoConnect() does.
/// @return 0; 4 when the pipe cannot be opened or its agent is not trusted;
///         5 when message mode cannot be set (the handle is kept, the count
///         unchanged).
VEXO_API uint32_t vexo_connect(void);
/// Counts one client off (wrapping below 0) and closes the pipe when the
/// count reaches 0.
/// @return always 0.
VEXO_API uint32_t vexo_disconnect(void);
/// @return the number of clients connected and not yet disconnected. No I/O.
VEXO_API uint32_t vexo_get_number_of_clients(void);
/// Sets the time limit of every exchange of the process, from the next one
/// on; in milliseconds, 0 (the default) for none. An exchange without an
/// answer within it returns 7, and its late answer is never taken by a later
/// exchange. No I/O.
/// @return always 0.
VEXO_API uint32_t vexo_set_exchange_timeout(uint32_t milliseconds);
/// @return the exchange time limit in force, in milliseconds; 0 for none.
VEXO_API uint32_t vexo_get_exchange_timeout(void);
/// An addition for language bindings (POSIX; on Windows it is kept and never
/// called): the process's check whether an exchange that waits for the
/// agent is to end, called only for the exchanges of the thread that set it
/// (a signal's thread in a binding that runs handlers on one thread). It is
/// called when a signal interrupts the wait and, without a time limit, at
/// least once a second while no answer has come;
/// a non-zero result ends the exchange as a failed transaction (1, error
/// EINTR in the trace), and its answer, should it come later, is never taken
/// by a later exchange. Null, the default, for none. No I/O.
/// @return always 0.
VEXO_API uint32_t vexo_set_interrupt_check(int (*check)(void));
/// An addition for language bindings: writes the directory in which the
/// library looks for the agent's endpoint now, as NUL-terminated text (POSIX:
/// a non-empty VEXO_PIPE_DIR of the environment, else the built-in
/// directory; Windows: the pipe namespace "\\.\pipe\"). No I/O.
/// @return 0; 2 when text is null or size too small (an empty text then).
VEXO_API uint32_t vexo_get_endpoint_directory(char* text, size_t size);
/// An addition for language bindings: why the calling thread's latest
/// exchange that failed failed. Right after a function of this thread
/// returned 1 or 7, it is that call's: the platform's error number of its
/// failed transaction (POSIX: an errno value such as EPIPE when the agent
/// closed its end; Windows: a system error code such as ERROR_BROKEN_PIPE),
/// or 0 when the agent answered (a refusal, an answer for another item or
/// without its payload). Other threads' exchanges never change it. No I/O.
/// @return the error number, or 0.
VEXO_API uint32_t vexo_get_transaction_error(void);
/// @return the library's version, "5.0.10.2719": the same constant on every
///         call, valid while the library is loaded. Needs no agent.
VEXO_API const char* vexo_get_version(void);

/// @}
/// @name Puts
/// Each sends one request for its item and returns the agent's status, 1
/// when the transaction fails; a record put returns 2 for a null record
/// and 10 when no memory is left.
/// @{

VEXO_API uint32_t vexo_restore_defaults(void);  ///< Item 1, no payload: restores the defaults.
VEXO_API uint32_t vexo_enable(void);            ///< Item 2: sends 1, enabling the agent.
VEXO_API uint32_t vexo_disable(void);           ///< Item 2: sends 0, disabling the agent.
/// Item 3: the day-time sleep duration in seconds.
VEXO_API uint32_t vexo_set_daytime_sleep_duration(uint32_t seconds);
/// Item 4: the night-time sleep duration in seconds.
VEXO_API uint32_t vexo_set_nighttime_sleep_duration(uint32_t seconds);
VEXO_API uint32_t vexo_set_dusk_minutes(uint32_t minutes);  ///< Item 5: dusk in minutes.
VEXO_API uint32_t vexo_set_dawn_minutes(uint32_t minutes);  ///< Item 6: dawn in minutes.
VEXO_API uint32_t vexo_enable_remote_wake(void);            ///< Item 10: sends 1.
VEXO_API uint32_t vexo_disable_remote_wake(void);           ///< Item 10: sends 0.
/// Item 11: sends 1 for any non-zero @p has_password, else 0.
VEXO_API uint32_t vexo_set_bios_or_disk_password_state(int32_t has_password);
/// Item 16: reports an external error; any code is sent unchanged.
VEXO_API uint32_t vexo_set_external_error_code(int32_t code);
VEXO_API uint32_t vexo_enable_enterprise_mode(void);    ///< Item 29: sends 1.
VEXO_API uint32_t vexo_disable_enterprise_mode(void);   ///< Item 29: sends 0.
VEXO_API uint32_t vexo_isv_app_sync_start(void);        ///< Item 31, no payload.
VEXO_API uint32_t vexo_isv_app_sync_done(void);         ///< Item 32, no payload.
VEXO_API uint32_t vexo_enable_hibernate_option(void);   ///< Item 38: sends 0 (a "disabled" flag).
VEXO_API uint32_t vexo_disable_hibernate_option(void);  ///< Item 38: sends 1.
VEXO_API uint32_t vexo_ignore_software_update(void);    ///< Item 44, no payload.
/// Item 15: reports the mail client's state (32-byte request).
VEXO_API uint32_t vexo_set_outlook_update_status(const struct vexo_outlook_update_data* status);
/// Item 40: sets night-time mode (28-byte request).
VEXO_API uint32_t vexo_configure_nighttime_mode(const struct vexo_nighttime_mode* mode);
/// Item 41: sets weekend mode (24-byte request).
VEXO_API uint32_t vexo_configure_weekend_mode(const struct vexo_weekend_mode* mode);

/// @}
/// @name Gets of a value
/// Checked reads of a 4-byte item: 0 with the value in the output, or a
/// status other than 0 with the output untouched.
/// @{

VEXO_API uint32_t vexo_get_enable_state(uint32_t* state);  ///< Item 2.
/// Item 3, seconds.
VEXO_API uint32_t vexo_get_daytime_sleep_duration(uint32_t* seconds);
/// Item 4, seconds.
VEXO_API uint32_t vexo_get_nighttime_sleep_duration(uint32_t* seconds);
VEXO_API uint32_t vexo_get_dusk_minutes(uint32_t* minutes);     ///< Item 5, minutes.
VEXO_API uint32_t vexo_get_dawn_minutes(uint32_t* minutes);     ///< Item 6, minutes.
VEXO_API uint32_t vexo_get_number_of_cycles(uint32_t* count);   ///< Item 9.
VEXO_API uint32_t vexo_get_remote_wake_state(uint32_t* state);  ///< Item 10.
/// Item 11.
VEXO_API uint32_t vexo_get_bios_or_disk_password_state(uint32_t* state);
/// Item 12.
VEXO_API uint32_t vexo_get_platform_remote_wake_on_s4_capability(uint32_t* capability);
/// Item 13: FeatureAvailability bits.
VEXO_API uint32_t vexo_get_feature_availability(int32_t* availability);
/// Item 14: FeatureCapability bits.
VEXO_API uint32_t vexo_get_feature_capability(int32_t* capability);
VEXO_API uint32_t vexo_get_number_of_errors(uint32_t* count);     ///< Item 17.
VEXO_API uint32_t vexo_get_enterprise_mode(uint32_t* state);      ///< Item 29.
VEXO_API uint32_t vexo_get_outlook_connect_time(uint32_t* time);  ///< Item 30.
/// Item 34: IsvAppLaunchCondition bits.
VEXO_API uint32_t vexo_isv_get_app_launch_condition(int32_t* condition);
/// Item 38: 1 when the agent reports any non-zero value, else 0.
VEXO_API uint32_t vexo_is_system_hibernate_policy_disabled(int32_t* disabled);
VEXO_API uint32_t vexo_get_check_update_state(uint32_t* state);         ///< Item 39.
VEXO_API uint32_t vexo_get_software_update_status(int32_t* status);     ///< Item 42.
VEXO_API uint32_t vexo_get_hibernate_timeout_value(uint32_t* timeout);  ///< Item 45.
VEXO_API uint32_t vexo_is_wake_from_s4_supported(int32_t* supported);   ///< Item 46.

/// @}
/// @name Gets of a record
/// Checked reads of a record: 0 with every byte of the agent's record, or a
/// status other than 0 with the record untouched.
/// @{

/// Item 19: the last error.
VEXO_API uint32_t vexo_get_last_error(struct vexo_error_data* error);
/// Item 20: the error before the last.
VEXO_API uint32_t vexo_get_previous_error(struct vexo_error_data* error);
/// Item 21: the last net detect error.
VEXO_API uint32_t vexo_get_last_net_detect_error(struct vexo_error_data* error);
/// Item 22: the net detect error before the last.
VEXO_API uint32_t vexo_get_previous_net_detect_error(struct vexo_error_data* error);
/// Item 23: the last remote wake error.
VEXO_API uint32_t vexo_get_last_remote_wake_error(struct vexo_error_data* error);
/// Item 24: the remote wake error before the last.
VEXO_API uint32_t vexo_get_previous_remote_wake_error(struct vexo_error_data* error);
/// Item 25: the last periodic wake error.
VEXO_API uint32_t vexo_get_last_periodic_wake_error(struct vexo_error_data* error);
/// Item 26: the periodic wake error before the last.
VEXO_API uint32_t vexo_get_previous_periodic_wake_error(struct vexo_error_data* error);
/// Item 27: the last sleep/wake cycle.
VEXO_API uint32_t vexo_get_last_cycle(struct vexo_cycle_data* cycle);
/// Item 28: the cycle before the last.
VEXO_API uint32_t vexo_get_previous_cycle(struct vexo_cycle_data* cycle);
/// Item 33: how a customer reports a problem.
VEXO_API uint32_t vexo_get_customer_report_mechanism(struct vexo_customer_report_method* method);
/// Item 40: the night-time mode settings.
VEXO_API uint32_t vexo_get_nighttime_mode(struct vexo_nighttime_mode* mode);
/// Item 41: the weekend mode settings.
VEXO_API uint32_t vexo_get_weekend_mode(struct vexo_weekend_mode* mode);
/// Item 43: the software update that the agent offers.
VEXO_API uint32_t vexo_get_software_update_detail(struct vexo_software_update_detail* detail);

/// @}
/// @name Texts
/// Checked reads of the agent's text for a value, written into @p text as
/// NUL-terminated UTF-8. A buffer of VEXO_TEXT_SIZE bytes always suffices;
/// one too small for the whole text returns 2 and holds an empty text, so a
/// text is never cut. A null @p text or a @p size of 0 returns 2 and sends
/// nothing; on any other status but 0 the buffer is untouched.
/// @{

/// Item 18: the agent's text for an error code; @p code a VEXO_ERROR_CODE value or any other.
VEXO_API uint32_t vexo_get_error_string_by_code(int32_t code, char* text, size_t size);
/// Item 35: the agent's name of a state; @p state a VEXO_STATES value.
VEXO_API uint32_t vexo_get_name_string_of_vexo_state(int32_t state, char* text, size_t size);
/// Item 36: the agent's name of a suspend reason; @p reason a VEXO_SUSPEND_REASON value.
VEXO_API uint32_t vexo_get_name_string_of_suspend_reason(int32_t reason, char* text, size_t size);
/// Item 37: the agent's name of a wake reason; @p reason a VEXO_WAKEUP_REASON value.
VEXO_API uint32_t vexo_get_name_string_of_wake_reason(int32_t reason, char* text, size_t size);

/// @}

#if defined(__cplusplus)
}  // extern "C"
#endif

#endif  // VEXO_VEXO_H
