// The fixed records that travel in payloads, byte for byte as on the wire.
//
// Booleans are single bytes read as "non-zero is true"; texts are NUL-terminated
// 8-bit character arrays of their field's width; reserved bytes are named.
#pragma once

#include <cstddef>
#include <cstdint>

#include <vexo/Guid.h>

namespace Vexo {

// The mail client's state, sent to the agent (item 15).
struct _Vexo_OUTLOOK_UPDATE_DATA {
    uint32_t TotalEmails;
    uint32_t TotalUnreadEmails;
    uint32_t EmailReceived;
    uint32_t EmailSent;
    uint8_t OutlookOnline;
    uint8_t VPNUsed;
    uint8_t Reserved[2];
};

// One entry of the agent's error history (items 19 to 26).
struct _VEXO_ERROR_DATA {
    int64_t ErrorTimeStamp;
    int32_t ErrorCode;  // a VEXO_ERROR_CODE value
    uint8_t Reserved[4];
};

// One sleep/wake cycle of the platform (items 27 and 28).
struct _VEXO_CYCLE_DATA {
    int64_t SleepTimeStamp;
    int64_t WakeTimeStamp;
    int32_t WakeDuration;
    int32_t WakeReason;   // a VEXO_WAKEUP_REASON value
    int32_t SleepReason;  // a VEXO_SUSPEND_REASON value
    int32_t IPConnectionSeconds;
    int32_t OutlookEmailReceived;
    int32_t OutlookEmailSent;
    int32_t POP3PacketReceived;
    int32_t IMAPPacketReceived;
    int32_t MediaTrafficDetected;
    uint8_t HasNetworkConnection;
    uint8_t HasInternetConnection;
    uint8_t RadioStateOn;
    uint8_t Reserved;
    int32_t SystemPowerStateBeforeWakeup;
    int32_t VEXOStateBeforeSuspend;  // a VEXO_STATES value
    int32_t NicSelectedForRW;        // a RemoteWakeNicSelection value
    int32_t PowerSource;             // a SystemPowerSource value
    uint8_t RemoteWakeEnabled;
    uint8_t NetDetectEnabled;
    uint8_t PerioidicWakeEnabled;
    uint8_t OverTemperatureDetected;
    int32_t BatteryLevel;
    Guid SessionId;
    char WakeRequestURI[260];
    char RegistrationServerName[260];
    char KeepAliveServerName[260];
    int32_t TimeToRegisterSession;
    int32_t PlatformWakeState;
    int32_t PlatformWakeSubstateLAN;
    int32_t PlatformWakeSubstateWLAN;
    int32_t PlatformWakeSubstateOther;
    uint8_t Reserved1[8];  // read by no conversion
};

// How a customer reports a problem (item 33).
struct _VEXO_CUSTOMER_REPORT_METHOD {
    int32_t ReportMethod;  // a VEXO_CUSTOMER_REPORT_METHOD_CHOICE value
    char ReportMedia[256];
};

// The night-time mode settings (item 40).
struct _VEXO_NIGHTTIME_MODE {
    uint8_t EnableState;
    uint8_t Reserved[3];
    uint32_t SleepDuration;
    uint32_t DuskMinutes;
    uint32_t DawnMinutes;
};

// The weekend mode settings (item 41).
struct _VEXO_WEEKEND_MODE {
    uint8_t EnableState;
    uint8_t Reserved[3];
    int32_t DaysSelected;  // VEXO_WEEKDAY_SELECT bits
    uint32_t SleepDuration;
};

}  // namespace Vexo

// The software update that the agent offers (item 43).
struct _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE {
    char VersionString[32];
    char DownloadUrl[256];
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
