// Object views of the records: plain classes with public fields. A new view
// holds 0 in every number, false in every boolean, empty texts and the
// all-zero GUID. The caller owns a view; an operation fills or reads it in
// place and keeps no reference to it. ToString() shows every field.
using System;

namespace Vexo
{
    /// <summary>The object view of <see cref="_Vexo_OUTLOOK_UPDATE_DATA"/>: the mail client's state.</summary>
    public class VEXO_OUTLOOK_UPDATE_DATA_CLR
    {
        /// <summary>Total number of mails.</summary>
        public uint TotalEmails;
        /// <summary>Number of unread mails.</summary>
        public uint TotalUnreadEmails;
        /// <summary>Number of mails received.</summary>
        public uint EmailReceived;
        /// <summary>Number of mails sent.</summary>
        public uint EmailSent;
        /// <summary>The mail client is online.</summary>
        public bool OutlookOnline;
        /// <summary>A VPN connection is in use.</summary>
        public bool VPNUsed;

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_OUTLOOK_UPDATE_DATA_CLR))
            .Field(nameof(TotalEmails), TotalEmails)
            .Field(nameof(TotalUnreadEmails), TotalUnreadEmails)
            .Field(nameof(EmailReceived), EmailReceived)
            .Field(nameof(EmailSent), EmailSent)
            .Field(nameof(OutlookOnline), OutlookOnline)
            .Field(nameof(VPNUsed), VPNUsed)
            .ToString();
    }

    /// <summary>The object view of <see cref="_VEXO_ERROR_DATA"/>: one entry of the error history.</summary>
    public class VEXO_ERROR_DATA_CLR
    {
        /// <summary>When the error was recorded, in the agent's unit and epoch.</summary>
        public long ErrorTimeStamp;
        /// <summary>A <see cref="VEXO_ERROR_CODE"/> value, as a plain number.</summary>
        public int ErrorCode;

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_ERROR_DATA_CLR))
            .Field(nameof(ErrorTimeStamp), ErrorTimeStamp)
            .Field(nameof(ErrorCode), ErrorCode)
            .ToString();
    }

    /// <summary>The object view of <see cref="_VEXO_CYCLE_DATA"/>: one sleep/wake cycle.</summary>
    public class VEXO_CYCLE_DATA_CLR
    {
        /// <summary>When the platform went to sleep.</summary>
        public long SleepTimeStamp;
        /// <summary>When it woke.</summary>
        public long WakeTimeStamp;
        /// <summary>How long it stayed awake.</summary>
        public int WakeDuration;
        /// <summary>A <see cref="VEXO_WAKEUP_REASON"/> value, as a plain number.</summary>
        public int WakeReason;
        /// <summary>A <see cref="VEXO_SUSPEND_REASON"/> value, as a plain number.</summary>
        public int SleepReason;
        /// <summary>Seconds with an IP connection during the wake.</summary>
        public int IPConnectionSeconds;
        /// <summary>Mails received during the wake.</summary>
        public int OutlookEmailReceived;
        /// <summary>Mails sent during the wake.</summary>
        public int OutlookEmailSent;
        /// <summary>POP3 packets received.</summary>
        public int POP3PacketReceived;
        /// <summary>IMAP packets received.</summary>
        public int IMAPPacketReceived;
        /// <summary>Media traffic seen.</summary>
        public int MediaTrafficDetected;
        /// <summary>A network connection existed.</summary>
        public bool HasNetworkConnection;
        /// <summary>An internet connection existed.</summary>
        public bool HasInternetConnection;
        /// <summary>The wireless radio was on.</summary>
        public bool RadioStateOn;
        /// <summary>The platform's power state before the wake, as the agent reports it.</summary>
        public int SystemPowerStateBeforeWakeup;
        /// <summary>A <see cref="VEXO_STATES"/> value, as a plain number.</summary>
        public int VEXOStateBeforeSuspend;
        /// <summary>A <see cref="RemoteWakeNicSelection"/> value, as a plain number.</summary>
        public int NicSelectedForRW;
        /// <summary>A <see cref="SystemPowerSource"/> value, as a plain number.</summary>
        public int PowerSource;
        /// <summary>Remote wake was enabled.</summary>
        public bool RemoteWakeEnabled;
        /// <summary>Net detect was enabled.</summary>
        public bool NetDetectEnabled;
        /// <summary>Periodic wake was enabled.</summary>
        public bool PerioidicWakeEnabled;
        /// <summary>Over-temperature was detected.</summary>
        public bool OverTemperatureDetected;
        /// <summary>Battery level.</summary>
        public int BatteryLevel;
        /// <summary>The session's GUID.</summary>
        public Guid SessionId;
        /// <summary>Text, at most 259 characters.</summary>
        public string WakeRequestURI = "";
        /// <summary>Text, at most 259 characters.</summary>
        public string RegistrationServerName = "";
        /// <summary>Text, at most 259 characters.</summary>
        public string KeepAliveServerName = "";
        /// <summary>Time to register the session.</summary>
        public int TimeToRegisterSession;
        /// <summary>Platform wake state.</summary>
        public int PlatformWakeState;
        /// <summary>Platform wake substate of the wired network.</summary>
        public int PlatformWakeSubstateLAN;
        /// <summary>Platform wake substate of the wireless network.</summary>
        public int PlatformWakeSubstateWLAN;
        /// <summary>Other platform wake substate.</summary>
        public int PlatformWakeSubstateOther;
        /// <summary>Not carried by the record: the cycle getters leave it as the caller set it.</summary>
        public int KARate;

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_CYCLE_DATA_CLR))
            .Field(nameof(SleepTimeStamp), SleepTimeStamp)
            .Field(nameof(WakeTimeStamp), WakeTimeStamp)
            .Field(nameof(WakeDuration), WakeDuration)
            .Field(nameof(WakeReason), WakeReason)
            .Field(nameof(SleepReason), SleepReason)
            .Field(nameof(IPConnectionSeconds), IPConnectionSeconds)
            .Field(nameof(OutlookEmailReceived), OutlookEmailReceived)
            .Field(nameof(OutlookEmailSent), OutlookEmailSent)
            .Field(nameof(POP3PacketReceived), POP3PacketReceived)
            .Field(nameof(IMAPPacketReceived), IMAPPacketReceived)
            .Field(nameof(MediaTrafficDetected), MediaTrafficDetected)
            .Field(nameof(HasNetworkConnection), HasNetworkConnection)
            .Field(nameof(HasInternetConnection), HasInternetConnection)
            .Field(nameof(RadioStateOn), RadioStateOn)
            .Field(nameof(SystemPowerStateBeforeWakeup), SystemPowerStateBeforeWakeup)
            .Field(nameof(VEXOStateBeforeSuspend), VEXOStateBeforeSuspend)
            .Field(nameof(NicSelectedForRW), NicSelectedForRW)
            .Field(nameof(PowerSource), PowerSource)
            .Field(nameof(RemoteWakeEnabled), RemoteWakeEnabled)
            .Field(nameof(NetDetectEnabled), NetDetectEnabled)
            .Field(nameof(PerioidicWakeEnabled), PerioidicWakeEnabled)
            .Field(nameof(OverTemperatureDetected), OverTemperatureDetected)
            .Field(nameof(BatteryLevel), BatteryLevel)
            .Field(nameof(SessionId), SessionId)
            .Field(nameof(WakeRequestURI), WakeRequestURI)
            .Field(nameof(RegistrationServerName), RegistrationServerName)
            .Field(nameof(KeepAliveServerName), KeepAliveServerName)
            .Field(nameof(TimeToRegisterSession), TimeToRegisterSession)
            .Field(nameof(PlatformWakeState), PlatformWakeState)
            .Field(nameof(PlatformWakeSubstateLAN), PlatformWakeSubstateLAN)
            .Field(nameof(PlatformWakeSubstateWLAN), PlatformWakeSubstateWLAN)
            .Field(nameof(PlatformWakeSubstateOther), PlatformWakeSubstateOther)
            .Field(nameof(KARate), KARate)
            .ToString();
    }

    /// <summary>The object view of <see cref="_VEXO_CUSTOMER_REPORT_METHOD"/>: how a customer reports a problem.</summary>
    public class VEXO_CUSTOMER_REPORT_METHOD_CLR
    {
        /// <summary>The report method; a value that names no member is kept as it came.</summary>
        public VEXO_CUSTOMER_REPORT_METHOD_CHOICE ReportMethod;
        /// <summary>The text that goes with the method.</summary>
        public string ReportMedia = "";

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_CUSTOMER_REPORT_METHOD_CLR))
            .Field(nameof(ReportMethod), ReportMethod)
            .Field(nameof(ReportMedia), ReportMedia)
            .ToString();
    }

    /// <summary>The object view of <see cref="_VEXO_WEEKEND_MODE"/>: the weekend mode settings.</summary>
    public class VEXO_WEEKEND_MODE_CLR
    {
        /// <summary>Weekend mode is on.</summary>
        public bool EnableState;
        /// <summary>The days that count as weekend.</summary>
        public VEXO_WEEKDAY_SELECT DaysSelected;
        /// <summary>Sleep duration in weekend mode, in seconds.</summary>
        public uint SleepDuration;

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_WEEKEND_MODE_CLR))
            .Field(nameof(EnableState), EnableState)
            .Field(nameof(DaysSelected), DaysSelected)
            .Field(nameof(SleepDuration), SleepDuration)
            .ToString();
    }

    /// <summary>The object view of <see cref="_VEXO_NIGHTTIME_MODE"/>: the night-time mode settings.</summary>
    public class VEXO_NIGHTTIME_MODE_CLR
    {
        /// <summary>Night-time mode is on.</summary>
        public bool EnableState;
        /// <summary>Sleep duration in night-time mode, in seconds.</summary>
        public uint SleepDuration;
        /// <summary>When night begins, in minutes after midnight.</summary>
        public uint DuskMinutes;
        /// <summary>When night ends, in minutes after midnight.</summary>
        public uint DawnMinutes;

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_NIGHTTIME_MODE_CLR))
            .Field(nameof(EnableState), EnableState)
            .Field(nameof(SleepDuration), SleepDuration)
            .Field(nameof(DuskMinutes), DuskMinutes)
            .Field(nameof(DawnMinutes), DawnMinutes)
            .ToString();
    }

    /// <summary>
    /// The object view of <see cref="_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE"/>: the software
    /// update that the agent offers.
    /// </summary>
    public class VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR
    {
        /// <summary>Version of the offered update.</summary>
        public string VersionString = "";
        /// <summary>Where the update can be fetched.</summary>
        public string DownloadUrl = "";

        /// <summary>The view's fields and their values.</summary>
        /// <returns>For instance <c>VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 5400, DuskMinutes = 1290, DawnMinutes = 345 }</c>.</returns>
        public override string ToString() => new Describe(nameof(VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR))
            .Field(nameof(VersionString), VersionString)
            .Field(nameof(DownloadUrl), DownloadUrl)
            .ToString();
    }
}
