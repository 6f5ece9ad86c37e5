// The fields that a record and its object view share, in record order: one
// list per record, for the conversions and for every program that walks a
// record field by field (tests, probes, vexoctl, the reference agent).
// X(field) is called once per field. Reserved bytes are in no list, and
// neither is the cycle view's KARate, which no record carries.
#pragma once

#define VEXO_OUTLOOK_UPDATE_DATA_FIELDS(X) \
    X(TotalEmails)                         \
    X(TotalUnreadEmails)                   \
    X(EmailReceived)                       \
    X(EmailSent)                           \
    X(OutlookOnline)                       \
    X(VPNUsed)

#define VEXO_ERROR_DATA_FIELDS(X) \
    X(ErrorTimeStamp)             \
    X(ErrorCode)

#define VEXO_CYCLE_DATA_FIELDS(X)   \
    X(SleepTimeStamp)               \
    X(WakeTimeStamp)                \
    X(WakeDuration)                 \
    X(WakeReason)                   \
    X(SleepReason)                  \
    X(IPConnectionSeconds)          \
    X(OutlookEmailReceived)         \
    X(OutlookEmailSent)             \
    X(POP3PacketReceived)           \
    X(IMAPPacketReceived)           \
    X(MediaTrafficDetected)         \
    X(HasNetworkConnection)         \
    X(HasInternetConnection)        \
    X(RadioStateOn)                 \
    X(SystemPowerStateBeforeWakeup) \
    X(VEXOStateBeforeSuspend)       \
    X(NicSelectedForRW)             \
    X(PowerSource)                  \
    X(RemoteWakeEnabled)            \
    X(NetDetectEnabled)             \
    X(PerioidicWakeEnabled)         \
    X(OverTemperatureDetected)      \
    X(BatteryLevel)                 \
    X(SessionId)                    \
    X(WakeRequestURI)               \
    X(RegistrationServerName)       \
    X(KeepAliveServerName)          \
    X(TimeToRegisterSession)        \
    X(PlatformWakeState)            \
    X(PlatformWakeSubstateLAN)      \
    X(PlatformWakeSubstateWLAN)     \
    X(PlatformWakeSubstateOther)

#define VEXO_CUSTOMER_REPORT_METHOD_FIELDS(X) \
    X(ReportMethod)                           \
    X(ReportMedia)

#define VEXO_NIGHTTIME_MODE_FIELDS(X) \
    X(EnableState)                    \
    X(SleepDuration)                  \
    X(DuskMinutes)                    \
    X(DawnMinutes)

#define VEXO_WEEKEND_MODE_FIELDS(X) \
    X(EnableState)                  \
    X(DaysSelected)                 \
    X(SleepDuration)

#define VEXO_SOFTWARE_UPDATE_FIELDS(X) \
    X(VersionString)                   \
    X(DownloadUrl)
