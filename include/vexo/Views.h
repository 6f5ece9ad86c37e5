/// @file
/// Object views of the records: plain values with UTF-8 texts.
///
/// A new view holds 0 in every number, false in every boolean, empty texts and
/// the all-zero GUID. A view's text is its record field up to the field's
/// first NUL, so at most the field's width less one characters (259 of a
/// cycle's 260-byte fields); a field that holds no NUL is no such text, and
/// gives an empty text.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/Enumerations.h>
#include <vexo/Guid.h>

namespace Vexo {

/// Object view of _Vexo_OUTLOOK_UPDATE_DATA: the mail client's state, sent to the agent.
struct VEXO_OUTLOOK_UPDATE_DATA_CLR {
    uint32_t TotalEmails = 0;        ///< Total number of mails.
    uint32_t TotalUnreadEmails = 0;  ///< Number of unread mails.
    uint32_t EmailReceived = 0;      ///< Number of mails received.
    uint32_t EmailSent = 0;          ///< Number of mails sent.
    bool OutlookOnline = false;      ///< The mail client is online.
    bool VPNUsed = false;            ///< A VPN connection is in use.
};

/// Object view of _VEXO_ERROR_DATA: one entry of the error history.
struct VEXO_ERROR_DATA_CLR {
    int64_t ErrorTimeStamp = 0;  ///< When the error was recorded.
    int32_t ErrorCode = 0;       ///< A VEXO_ERROR_CODE value.
};

/// Object view of _VEXO_CYCLE_DATA: one sleep/wake cycle.
struct VEXO_CYCLE_DATA_CLR {
    int64_t SleepTimeStamp = 0;                ///< When the platform went to sleep.
    int64_t WakeTimeStamp = 0;                 ///< When it woke.
    int32_t WakeDuration = 0;                  ///< How long it stayed awake.
    int32_t WakeReason = 0;                    ///< A VEXO_WAKEUP_REASON value.
    int32_t SleepReason = 0;                   ///< A VEXO_SUSPEND_REASON value.
    int32_t IPConnectionSeconds = 0;           ///< Seconds with an IP connection during the wake.
    int32_t OutlookEmailReceived = 0;          ///< Mails received during the wake.
    int32_t OutlookEmailSent = 0;              ///< Mails sent during the wake.
    int32_t POP3PacketReceived = 0;            ///< POP3 packets received.
    int32_t IMAPPacketReceived = 0;            ///< IMAP packets received.
    int32_t MediaTrafficDetected = 0;          ///< Media traffic seen.
    bool HasNetworkConnection = false;         ///< A network connection existed.
    bool HasInternetConnection = false;        ///< An internet connection existed.
    bool RadioStateOn = false;                 ///< The wireless radio was on.
    int32_t SystemPowerStateBeforeWakeup = 0;  ///< The platform's power state before the wake.
    int32_t VEXOStateBeforeSuspend = 0;        ///< A VEXO_STATES value.
    int32_t NicSelectedForRW = 0;              ///< A RemoteWakeNicSelection value.
    int32_t PowerSource = 0;                   ///< A SystemPowerSource value.
    bool RemoteWakeEnabled = false;            ///< Remote wake was enabled.
    bool NetDetectEnabled = false;             ///< Net detect was enabled.
    bool PerioidicWakeEnabled = false;         ///< Periodic wake was enabled.
    bool OverTemperatureDetected = false;      ///< Over-temperature was detected.
    int32_t BatteryLevel = 0;                  ///< Battery level.
    Guid SessionId = {};                       ///< The session's identifier.
    std::string WakeRequestURI;                ///< The wake request's URI.
    std::string RegistrationServerName;        ///< The registration server.
    std::string KeepAliveServerName;           ///< The keep-alive server.
    int32_t TimeToRegisterSession = 0;         ///< Time to register the session.
    int32_t PlatformWakeState = 0;             ///< The platform's wake state.
    int32_t PlatformWakeSubstateLAN = 0;       ///< Its wake substate on the wired network.
    int32_t PlatformWakeSubstateWLAN = 0;      ///< Its wake substate on the wireless network.
    int32_t PlatformWakeSubstateOther = 0;     ///< Its other wake substate.
    int32_t KARate = 0;  ///< Not carried by the record; left as the caller set it.
};

/// Object view of _VEXO_CUSTOMER_REPORT_METHOD: how a customer reports a problem.
struct VEXO_CUSTOMER_REPORT_METHOD_CLR {
    /// How to report.
    VEXO_CUSTOMER_REPORT_METHOD_CHOICE ReportMethod = VEXO_CUSTOMER_REPORT_NOT_AVAILABLE;
    std::string ReportMedia;  ///< The text that goes with the method.
};

/// Object view of _VEXO_WEEKEND_MODE: the weekend mode settings.
struct VEXO_WEEKEND_MODE_CLR {
    bool EnableState = false;  ///< The mode is on.
    /// The days that count as weekend.
    VEXO_WEEKDAY_SELECT DaysSelected = E_VEXO_WEEKDAY_NOT_SELECTED;
    uint32_t SleepDuration = 0;  ///< Sleep duration in this mode.
};

/// Object view of _VEXO_NIGHTTIME_MODE: the night-time mode settings.
struct VEXO_NIGHTTIME_MODE_CLR {
    bool EnableState = false;    ///< The mode is on.
    uint32_t SleepDuration = 0;  ///< Sleep duration in this mode.
    uint32_t DuskMinutes = 0;    ///< When night begins.
    uint32_t DawnMinutes = 0;    ///< When night ends.
};

/// Object view of _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE: the software update on offer.
struct VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR {
    std::string VersionString;  ///< Version of the offered update.
    std::string DownloadUrl;    ///< Where the update can be fetched.
};

}  // namespace Vexo
