// Object views of the records: plain values with UTF-8 texts.
//
// A new view holds 0 in every number, false in every boolean, empty texts and
// the all-zero GUID.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/Enumerations.h>
#include <vexo/Guid.h>

namespace Vexo {

struct VEXO_OUTLOOK_UPDATE_DATA_CLR {
    uint32_t TotalEmails = 0;
    uint32_t TotalUnreadEmails = 0;
    uint32_t EmailReceived = 0;
    uint32_t EmailSent = 0;
    bool OutlookOnline = false;
    bool VPNUsed = false;
};

struct VEXO_ERROR_DATA_CLR {
    int64_t ErrorTimeStamp = 0;
    int32_t ErrorCode = 0;
};

struct VEXO_CYCLE_DATA_CLR {
    int64_t SleepTimeStamp = 0;
    int64_t WakeTimeStamp = 0;
    int32_t WakeDuration = 0;
    int32_t WakeReason = 0;
    int32_t SleepReason = 0;
    int32_t IPConnectionSeconds = 0;
    int32_t OutlookEmailReceived = 0;
    int32_t OutlookEmailSent = 0;
    int32_t POP3PacketReceived = 0;
    int32_t IMAPPacketReceived = 0;
    int32_t MediaTrafficDetected = 0;
    bool HasNetworkConnection = false;
    bool HasInternetConnection = false;
    bool RadioStateOn = false;
    int32_t SystemPowerStateBeforeWakeup = 0;
    int32_t VEXOStateBeforeSuspend = 0;
    int32_t NicSelectedForRW = 0;
    int32_t PowerSource = 0;
    bool RemoteWakeEnabled = false;
    bool NetDetectEnabled = false;
    bool PerioidicWakeEnabled = false;
    bool OverTemperatureDetected = false;
    int32_t BatteryLevel = 0;
    Guid SessionId = {};
    std::string WakeRequestURI;
    std::string RegistrationServerName;
    std::string KeepAliveServerName;
    int32_t TimeToRegisterSession = 0;
    int32_t PlatformWakeState = 0;
    int32_t PlatformWakeSubstateLAN = 0;
    int32_t PlatformWakeSubstateWLAN = 0;
    int32_t PlatformWakeSubstateOther = 0;
    int32_t KARate = 0;  // not carried by the record; left as the caller set it
};

struct VEXO_CUSTOMER_REPORT_METHOD_CLR {
    VEXO_CUSTOMER_REPORT_METHOD_CHOICE ReportMethod = VEXO_CUSTOMER_REPORT_NOT_AVAILABLE;
    std::string ReportMedia;
};

struct VEXO_WEEKEND_MODE_CLR {
    bool EnableState = false;
    VEXO_WEEKDAY_SELECT DaysSelected = E_VEXO_WEEKDAY_NOT_SELECTED;
    uint32_t SleepDuration = 0;
};

struct VEXO_NIGHTTIME_MODE_CLR {
    bool EnableState = false;
    uint32_t SleepDuration = 0;
    uint32_t DuskMinutes = 0;
    uint32_t DawnMinutes = 0;
};

struct VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR {
    std::string VersionString;
    std::string DownloadUrl;
};

}  // namespace Vexo
