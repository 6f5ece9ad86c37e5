// Conversions between records and views. Each does nothing when the view is
// absent. Record to view: booleans are "non-zero is true", texts run to the
// first NUL within their field, reserved bytes are ignored. View to record:
// booleans become the bytes 1 and 0, reserved bytes are not written.
namespace Vexo
{
    public static partial class AgentConnect
    {
        private static bool Boolean(byte value)
        {
            return value != 0;
        }

        private static byte Byte(bool value)
        {
            return value ? (byte)1 : (byte)0;
        }

        private static void CopyUnmangedToManagedErrorData(VEXO_ERROR_DATA_CLR? pErrorDataClr,
                                                           ref _VEXO_ERROR_DATA pErrorData)
        {
            if (pErrorDataClr == null) return;
            pErrorDataClr.ErrorCode = pErrorData.ErrorCode;
            pErrorDataClr.ErrorTimeStamp = pErrorData.ErrorTimeStamp;
        }

        private static unsafe void CopyUnmangedToManagedCycleData(VEXO_CYCLE_DATA_CLR? pCycleDataClr,
                                                                  ref _VEXO_CYCLE_DATA pCycleData)
        {
            if (pCycleDataClr == null) return;
            VEXO_CYCLE_DATA_CLR v = pCycleDataClr;
            v.SleepTimeStamp = pCycleData.SleepTimeStamp;
            v.WakeTimeStamp = pCycleData.WakeTimeStamp;
            v.WakeDuration = pCycleData.WakeDuration;
            v.WakeReason = pCycleData.WakeReason;
            v.SleepReason = pCycleData.SleepReason;
            v.IPConnectionSeconds = pCycleData.IPConnectionSeconds;
            v.OutlookEmailReceived = pCycleData.OutlookEmailReceived;
            v.OutlookEmailSent = pCycleData.OutlookEmailSent;
            v.POP3PacketReceived = pCycleData.POP3PacketReceived;
            v.IMAPPacketReceived = pCycleData.IMAPPacketReceived;
            v.MediaTrafficDetected = pCycleData.MediaTrafficDetected;
            v.HasNetworkConnection = Boolean(pCycleData.HasNetworkConnection);
            v.HasInternetConnection = Boolean(pCycleData.HasInternetConnection);
            v.RadioStateOn = Boolean(pCycleData.RadioStateOn);
            v.SystemPowerStateBeforeWakeup = pCycleData.SystemPowerStateBeforeWakeup;
            v.VEXOStateBeforeSuspend = pCycleData.VEXOStateBeforeSuspend;
            v.NicSelectedForRW = pCycleData.NicSelectedForRW;
            v.PowerSource = pCycleData.PowerSource;
            v.RemoteWakeEnabled = Boolean(pCycleData.RemoteWakeEnabled);
            v.NetDetectEnabled = Boolean(pCycleData.NetDetectEnabled);
            v.PerioidicWakeEnabled = Boolean(pCycleData.PerioidicWakeEnabled);
            v.OverTemperatureDetected = Boolean(pCycleData.OverTemperatureDetected);
            v.BatteryLevel = pCycleData.BatteryLevel;
            // System.Guid has the platform's GUID layout: the parts as the record holds them.
            v.SessionId = pCycleData.SessionId;
            fixed (_VEXO_CYCLE_DATA* record = &pCycleData)
            {
                v.WakeRequestURI = EightBitText.Decode(record->WakeRequestURI, 260);
                v.RegistrationServerName = EightBitText.Decode(record->RegistrationServerName, 260);
                v.KeepAliveServerName = EightBitText.Decode(record->KeepAliveServerName, 260);
            }
            v.TimeToRegisterSession = pCycleData.TimeToRegisterSession;
            v.PlatformWakeState = pCycleData.PlatformWakeState;
            v.PlatformWakeSubstateLAN = pCycleData.PlatformWakeSubstateLAN;
            v.PlatformWakeSubstateWLAN = pCycleData.PlatformWakeSubstateWLAN;
            v.PlatformWakeSubstateOther = pCycleData.PlatformWakeSubstateOther;
        }

        private static unsafe void CopyUnmangedToManagedCustomerReportMethodData(
            VEXO_CUSTOMER_REPORT_METHOD_CLR pCustomerReportMethodClr,
            ref _VEXO_CUSTOMER_REPORT_METHOD pCustomerReportMethod)
        {
            if (pCustomerReportMethodClr == null) return;
            pCustomerReportMethodClr.ReportMethod =
                (VEXO_CUSTOMER_REPORT_METHOD_CHOICE)pCustomerReportMethod.ReportMethod;
            fixed (_VEXO_CUSTOMER_REPORT_METHOD* record = &pCustomerReportMethod)
            {
                pCustomerReportMethodClr.ReportMedia = EightBitText.Decode(record->ReportMedia, 256);
            }
        }

        private static void CopyManagedToUnmanagedOutlookData(VEXO_OUTLOOK_UPDATE_DATA_CLR? pOutlookClr,
                                                              ref _Vexo_OUTLOOK_UPDATE_DATA pOutlookData)
        {
            if (pOutlookClr == null) return;
            pOutlookData.TotalEmails = pOutlookClr.TotalEmails;
            pOutlookData.TotalUnreadEmails = pOutlookClr.TotalUnreadEmails;
            pOutlookData.EmailReceived = pOutlookClr.EmailReceived;
            pOutlookData.EmailSent = pOutlookClr.EmailSent;
            pOutlookData.OutlookOnline = Byte(pOutlookClr.OutlookOnline);
            pOutlookData.VPNUsed = Byte(pOutlookClr.VPNUsed);
        }

        private static void ConvertUnmanagedNightModeToManaged(ref _VEXO_NIGHTTIME_MODE pNightModeNative,
                                                               VEXO_NIGHTTIME_MODE_CLR? pNightModeClr)
        {
            if (pNightModeClr == null) return;
            pNightModeClr.EnableState = Boolean(pNightModeNative.EnableState);
            pNightModeClr.SleepDuration = pNightModeNative.SleepDuration;
            pNightModeClr.DuskMinutes = pNightModeNative.DuskMinutes;
            pNightModeClr.DawnMinutes = pNightModeNative.DawnMinutes;
        }

        private static void ConvertUnmanagedWeekendModeToManaged(ref _VEXO_WEEKEND_MODE pWeekendModeNative,
                                                                 VEXO_WEEKEND_MODE_CLR? pWeekendModeClr)
        {
            if (pWeekendModeClr == null) return;
            pWeekendModeClr.EnableState = Boolean(pWeekendModeNative.EnableState);
            pWeekendModeClr.DaysSelected = (VEXO_WEEKDAY_SELECT)pWeekendModeNative.DaysSelected;
            pWeekendModeClr.SleepDuration = pWeekendModeNative.SleepDuration;
        }

        private static void ConvertManagedNightModeToUnmanaged(VEXO_NIGHTTIME_MODE_CLR? pNightModeClr,
                                                               ref _VEXO_NIGHTTIME_MODE pNightModeNative)
        {
            if (pNightModeClr == null) return;
            pNightModeNative.EnableState = Byte(pNightModeClr.EnableState);
            pNightModeNative.SleepDuration = pNightModeClr.SleepDuration;
            pNightModeNative.DuskMinutes = pNightModeClr.DuskMinutes;
            pNightModeNative.DawnMinutes = pNightModeClr.DawnMinutes;
        }

        private static void ConvertManagedWeekendModeToUnmanaged(VEXO_WEEKEND_MODE_CLR? pWeekendModeClr,
                                                                 ref _VEXO_WEEKEND_MODE pWeekendModeNative)
        {
            if (pWeekendModeClr == null) return;
            pWeekendModeNative.EnableState = Byte(pWeekendModeClr.EnableState);
            pWeekendModeNative.DaysSelected = (int)pWeekendModeClr.DaysSelected;
            pWeekendModeNative.SleepDuration = pWeekendModeClr.SleepDuration;
        }
    }
}
