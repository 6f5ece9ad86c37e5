/// @file
/// The fixed records that travel in payloads, byte for byte as on the wire.
///
/// Booleans are single bytes read as "non-zero is true"; texts are NUL-terminated
/// 8-bit character arrays of their field's width; reserved bytes are named.
/// Their sizes and field offsets are checked at compile time.
#pragma once

// Each record's comment and its fields' agree with those of its C record in
// <vexo/vexo.h>; tests/header_docs_in_step.py checks it.

#include <cstddef>
#include <cstdint>

#include <vexo/Guid.h>

namespace Vexo {

/// The mail client's state, sent to the agent (item 15).
struct _Vexo_OUTLOOK_UPDATE_DATA {
    uint32_t TotalEmails;        ///< Total number of mails.
    uint32_t TotalUnreadEmails;  ///< Number of unread mails.
    uint32_t EmailReceived;      ///< Number of mails received.
    uint32_t EmailSent;          ///< Number of mails sent.
    uint8_t OutlookOnline;       ///< Non-zero: the mail client is online.
    uint8_t VPNUsed;             ///< Non-zero: a VPN connection is in use.
    uint8_t Reserved[2];         ///< Reserved.
};

/// One entry of the agent's error history (items 19 to 26).
struct _VEXO_ERROR_DATA {
    int64_t ErrorTimeStamp;  ///< When the error was recorded (the agent's unit).
    int32_t ErrorCode;       ///< A VEXO_ERROR_CODE value.
    uint8_t Reserved[4];     ///< Reserved.
};

/// One sleep/wake cycle of the platform (items 27 and 28).
struct _VEXO_CYCLE_DATA {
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
    Guid SessionId;                        ///< The session's GUID.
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

/// How a customer reports a problem (item 33).
struct _VEXO_CUSTOMER_REPORT_METHOD {
    int32_t ReportMethod;   ///< A VEXO_CUSTOMER_REPORT_METHOD_CHOICE value.
    char ReportMedia[256];  ///< The text that goes with the method: 8-bit, NUL-terminated.
};

/// The night-time mode settings (item 40).
struct _VEXO_NIGHTTIME_MODE {
    uint8_t EnableState;     ///< Non-zero: night-time mode is on.
    uint8_t Reserved[3];     ///< Reserved.
    uint32_t SleepDuration;  ///< Sleep duration in night-time mode.
    uint32_t DuskMinutes;    ///< When night begins.
    uint32_t DawnMinutes;    ///< When night ends.
};

/// The weekend mode settings (item 41).
struct _VEXO_WEEKEND_MODE {
    uint8_t EnableState;     ///< Non-zero: weekend mode is on.
    uint8_t Reserved[3];     ///< Reserved.
    int32_t DaysSelected;    ///< VEXO_WEEKDAY_SELECT bits.
    uint32_t SleepDuration;  ///< Sleep duration in weekend mode.
};

}  // namespace Vexo

/// The software update that the agent offers (item 43).
struct _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE {
    char VersionString[32];  ///< The version of the update: 8-bit text.
    char DownloadUrl[256];   ///< Where the update can be fetched: 8-bit text.
};

namespace Vexo::layout_checks {

#define VEXO_FIELD_AT(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record "::" #field " at " #offset)

static_assert(sizeof(_Vexo_OUTLOOK_UPDATE_DATA) == 20);
VEXO_FIELD_AT(_Vexo_OUTLOOK_UPDATE_DATA, TotalUnreadEmails, 4);
VEXO_FIELD_AT(_Vexo_OUTLOOK_UPDATE_DATA, EmailReceived, 8);
VEXO_FIELD_AT(_Vexo_OUTLOOK_UPDATE_DATA, EmailSent, 12);
VEXO_FIELD_AT(_Vexo_OUTLOOK_UPDATE_DATA, OutlookOnline, 16);
VEXO_FIELD_AT(_Vexo_OUTLOOK_UPDATE_DATA, VPNUsed, 17);
VEXO_FIELD_AT(_Vexo_OUTLOOK_UPDATE_DATA, Reserved, 18);

static_assert(sizeof(_VEXO_ERROR_DATA) == 16);
VEXO_FIELD_AT(_VEXO_ERROR_DATA, ErrorCode, 8);
VEXO_FIELD_AT(_VEXO_ERROR_DATA, Reserved, 12);

static_assert(sizeof(_VEXO_CYCLE_DATA) == 904);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, WakeTimeStamp, 8);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, WakeDuration, 16);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, WakeReason, 20);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, SleepReason, 24);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, IPConnectionSeconds, 28);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, OutlookEmailReceived, 32);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, OutlookEmailSent, 36);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, POP3PacketReceived, 40);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, IMAPPacketReceived, 44);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, MediaTrafficDetected, 48);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, HasNetworkConnection, 52);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, HasInternetConnection, 53);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, RadioStateOn, 54);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, Reserved, 55);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, SystemPowerStateBeforeWakeup, 56);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, VEXOStateBeforeSuspend, 60);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, NicSelectedForRW, 64);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, PowerSource, 68);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, RemoteWakeEnabled, 72);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, NetDetectEnabled, 73);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, PerioidicWakeEnabled, 74);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, OverTemperatureDetected, 75);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, BatteryLevel, 76);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, SessionId, 80);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, WakeRequestURI, 96);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, RegistrationServerName, 356);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, KeepAliveServerName, 616);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, TimeToRegisterSession, 876);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, PlatformWakeState, 880);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, PlatformWakeSubstateLAN, 884);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, PlatformWakeSubstateWLAN, 888);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, PlatformWakeSubstateOther, 892);
VEXO_FIELD_AT(_VEXO_CYCLE_DATA, Reserved1, 896);

static_assert(sizeof(_VEXO_CUSTOMER_REPORT_METHOD) == 260);
VEXO_FIELD_AT(_VEXO_CUSTOMER_REPORT_METHOD, ReportMedia, 4);

static_assert(sizeof(_VEXO_NIGHTTIME_MODE) == 16);
VEXO_FIELD_AT(_VEXO_NIGHTTIME_MODE, Reserved, 1);
VEXO_FIELD_AT(_VEXO_NIGHTTIME_MODE, SleepDuration, 4);
VEXO_FIELD_AT(_VEXO_NIGHTTIME_MODE, DuskMinutes, 8);
VEXO_FIELD_AT(_VEXO_NIGHTTIME_MODE, DawnMinutes, 12);

static_assert(sizeof(_VEXO_WEEKEND_MODE) == 12);
VEXO_FIELD_AT(_VEXO_WEEKEND_MODE, Reserved, 1);
VEXO_FIELD_AT(_VEXO_WEEKEND_MODE, DaysSelected, 4);
VEXO_FIELD_AT(_VEXO_WEEKEND_MODE, SleepDuration, 8);

static_assert(sizeof(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE) == 288);
VEXO_FIELD_AT(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE, DownloadUrl, 32);

#undef VEXO_FIELD_AT

}  // namespace Vexo::layout_checks
