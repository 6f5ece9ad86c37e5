// Conversions between records and their object views. Reserved bytes are
// neither read nor written; booleans read "non-zero is true" and are written
// as 0 or 1; enumerated values are copied without a check.
#include <vexo/AgentConnect.h>

#include "vocabulary/text_codec.h"

namespace Vexo {

using detail::decode_8bit_field;

// Copies from the record to the view. If either pointer is null, nothing is copied and the caller
// is not told, so the view keeps what it held before.
void AgentConnect::CopyUnmangedToManagedErrorData(VEXO_ERROR_DATA_CLR* pErrorDataClr,
                                                  const _VEXO_ERROR_DATA* pErrorData) {
    if (pErrorDataClr == nullptr || pErrorData == nullptr) return;
    pErrorDataClr->ErrorTimeStamp = pErrorData->ErrorTimeStamp;
    pErrorDataClr->ErrorCode = pErrorData->ErrorCode;
}

void AgentConnect::CopyUnmangedToManagedCycleData(VEXO_CYCLE_DATA_CLR* pCycleDataClr,
                                                  const _VEXO_CYCLE_DATA* pCycleData) {
    if (pCycleDataClr == nullptr || pCycleData == nullptr) return;
    // The references are bound only after the null test, since binding one through a null pointer
    // would be undefined.
    VEXO_CYCLE_DATA_CLR& view = *pCycleDataClr;
    const _VEXO_CYCLE_DATA& record = *pCycleData;
    // The fields are assigned one by one because the two types differ in their booleans and text.
    // A field added to both types also needs a line here, or the view keeps its earlier value
    // without any error.
    view.SleepTimeStamp = record.SleepTimeStamp;
    view.WakeTimeStamp = record.WakeTimeStamp;
    view.WakeDuration = record.WakeDuration;
    view.WakeReason = record.WakeReason;
    view.SleepReason = record.SleepReason;
    view.IPConnectionSeconds = record.IPConnectionSeconds;
    view.OutlookEmailReceived = record.OutlookEmailReceived;
    view.OutlookEmailSent = record.OutlookEmailSent;
    view.POP3PacketReceived = record.POP3PacketReceived;
    view.IMAPPacketReceived = record.IMAPPacketReceived;
    view.MediaTrafficDetected = record.MediaTrafficDetected;
    // Comparing with zero reduces the record's number to a plain yes or no, so a 2 and a 1 look
    // alike in the view.
    view.HasNetworkConnection = record.HasNetworkConnection != 0;
    view.HasInternetConnection = record.HasInternetConnection != 0;
    view.RadioStateOn = record.RadioStateOn != 0;
    view.SystemPowerStateBeforeWakeup = record.SystemPowerStateBeforeWakeup;
    view.VEXOStateBeforeSuspend = record.VEXOStateBeforeSuspend;
    view.NicSelectedForRW = record.NicSelectedForRW;
    view.PowerSource = record.PowerSource;
    view.RemoteWakeEnabled = record.RemoteWakeEnabled != 0;
    view.NetDetectEnabled = record.NetDetectEnabled != 0;
    view.PerioidicWakeEnabled = record.PerioidicWakeEnabled != 0;
    view.OverTemperatureDetected = record.OverTemperatureDetected != 0;
    view.BatteryLevel = record.BatteryLevel;
    view.SessionId = record.SessionId;
    // The text fields go through the shared decoder instead of being assigned, so a change to the
    // decoder affects all three here and the report medium below.
    view.WakeRequestURI = decode_8bit_field(record.WakeRequestURI);
    view.RegistrationServerName = decode_8bit_field(record.RegistrationServerName);
    view.KeepAliveServerName = decode_8bit_field(record.KeepAliveServerName);
    view.TimeToRegisterSession = record.TimeToRegisterSession;
    view.PlatformWakeState = record.PlatformWakeState;
    view.PlatformWakeSubstateLAN = record.PlatformWakeSubstateLAN;
    view.PlatformWakeSubstateWLAN = record.PlatformWakeSubstateWLAN;
    view.PlatformWakeSubstateOther = record.PlatformWakeSubstateOther;
    // KARate has no place in the record and stays as the caller set it.
}

// Takes the target first and the source second, like the two copies above it. With a null on
// either side the view stays unchanged.
void AgentConnect::CopyUnmangedToManagedCustomerReportMethodData(
    VEXO_CUSTOMER_REPORT_METHOD_CLR* pCustomerReportMethodClr,
    const _VEXO_CUSTOMER_REPORT_METHOD* pCustomerReportMethod) {
    if (pCustomerReportMethodClr == nullptr || pCustomerReportMethod == nullptr) return;
    // The cast is needed because C++ does not turn a number into an enumeration by itself. It also
    // lets through a number that matches no named choice, so code that switches on the result
    // needs to cope with one.
    pCustomerReportMethodClr->ReportMethod =
        static_cast<VEXO_CUSTOMER_REPORT_METHOD_CHOICE>(pCustomerReportMethod->ReportMethod);
    pCustomerReportMethodClr->ReportMedia = decode_8bit_field(pCustomerReportMethod->ReportMedia);
}

// Goes the other way, from the view to the record, and takes the source first. Mind the order when
// calling it next to the copies above, which take the target first.
void AgentConnect::CopyManagedToUnmanagedOutlookData(
    const VEXO_OUTLOOK_UPDATE_DATA_CLR* pOutlookClr, _Vexo_OUTLOOK_UPDATE_DATA* pOutlookData) {
    if (pOutlookClr == nullptr || pOutlookData == nullptr) return;
    pOutlookData->TotalEmails = pOutlookClr->TotalEmails;
    pOutlookData->TotalUnreadEmails = pOutlookClr->TotalUnreadEmails;
    pOutlookData->EmailReceived = pOutlookClr->EmailReceived;
    pOutlookData->EmailSent = pOutlookClr->EmailSent;
    // Writes exactly 1 or 0, so the record's content does not depend on how the compiler stores a
    // bool.
    pOutlookData->OutlookOnline = pOutlookClr->OutlookOnline ? 1 : 0;
    pOutlookData->VPNUsed = pOutlookClr->VPNUsed ? 1 : 0;
}

// Takes the source first, like the other mode conversions below. A null pointer on either side
// leaves the view as it was.
void AgentConnect::ConvertUnmanagedNightModeToManaged(const _VEXO_NIGHTTIME_MODE* pNightModeNative,
                                                      VEXO_NIGHTTIME_MODE_CLR* pNightModeClr) {
    if (pNightModeNative == nullptr || pNightModeClr == nullptr) return;
    // The exact number is lost here: a record holding 5 reads as true, and converting it back
    // writes 1.
    pNightModeClr->EnableState = pNightModeNative->EnableState != 0;
    pNightModeClr->SleepDuration = pNightModeNative->SleepDuration;
    // Dusk and dawn are carried over as they are, without a check that they lie within a day.
    pNightModeClr->DuskMinutes = pNightModeNative->DuskMinutes;
    pNightModeClr->DawnMinutes = pNightModeNative->DawnMinutes;
}

void AgentConnect::ConvertUnmanagedWeekendModeToManaged(
    const _VEXO_WEEKEND_MODE* pWeekendModeNative, VEXO_WEEKEND_MODE_CLR* pWeekendModeClr) {
    if (pWeekendModeNative == nullptr || pWeekendModeClr == nullptr) return;
    pWeekendModeClr->EnableState = pWeekendModeNative->EnableState != 0;
    // A selection may combine several days, so the value need not equal a single named member. The
    // cast keeps the bits as they are.
    pWeekendModeClr->DaysSelected =
        static_cast<VEXO_WEEKDAY_SELECT>(pWeekendModeNative->DaysSelected);
    pWeekendModeClr->SleepDuration = pWeekendModeNative->SleepDuration;
}

// The reverse of ConvertUnmanagedNightModeToManaged, and the two must cover the same fields, or a
// value read and written back would lose one. What is not assigned here keeps the caller's
// content, so a new record has to be initialised before the call.
void AgentConnect::ConvertManagedNightModeToUnmanaged(const VEXO_NIGHTTIME_MODE_CLR* pNightModeClr,
                                                      _VEXO_NIGHTTIME_MODE* pNightModeNative) {
    if (pNightModeClr == nullptr || pNightModeNative == nullptr) return;
    pNightModeNative->EnableState = pNightModeClr->EnableState ? 1 : 0;
    pNightModeNative->SleepDuration = pNightModeClr->SleepDuration;
    pNightModeNative->DuskMinutes = pNightModeClr->DuskMinutes;
    pNightModeNative->DawnMinutes = pNightModeClr->DawnMinutes;
}

// The reverse of ConvertUnmanagedWeekendModeToManaged, with the same need for a record that is
// already initialised. A null on either side leaves the record untouched, so it still holds the
// caller's values.
void AgentConnect::ConvertManagedWeekendModeToUnmanaged(
    const VEXO_WEEKEND_MODE_CLR* pWeekendModeClr, _VEXO_WEEKEND_MODE* pWeekendModeNative) {
    if (pWeekendModeClr == nullptr || pWeekendModeNative == nullptr) return;
    pWeekendModeNative->EnableState = pWeekendModeClr->EnableState ? 1 : 0;
    // No cast is needed in this direction, and the combined day bits pass through unchanged.
    pWeekendModeNative->DaysSelected = pWeekendModeClr->DaysSelected;
    pWeekendModeNative->SleepDuration = pWeekendModeClr->SleepDuration;
}

}  // namespace Vexo
