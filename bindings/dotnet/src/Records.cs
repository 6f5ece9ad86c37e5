// The fixed records that travel in payloads, byte for byte as on the wire and
// as the C interface lays them out. Booleans are single bytes read as
// "non-zero is true"; texts are NUL-terminated 8-bit character arrays of their
// field's width; reserved bytes are named fields.
using System;
using System.Runtime.InteropServices;

namespace Vexo
{
    /// <summary>The mail client's state, sent to the agent (item 15); 20 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public unsafe struct _Vexo_OUTLOOK_UPDATE_DATA
    {
        /// <summary>Total number of mails.</summary>
        public uint TotalEmails;
        /// <summary>Number of unread mails.</summary>
        public uint TotalUnreadEmails;
        /// <summary>Number of mails received.</summary>
        public uint EmailReceived;
        /// <summary>Number of mails sent.</summary>
        public uint EmailSent;
        /// <summary>The mail client is online: a boolean byte.</summary>
        public byte OutlookOnline;
        /// <summary>A VPN connection is in use: a boolean byte.</summary>
        public byte VPNUsed;
        /// <summary>Reserved.</summary>
        public fixed byte Reserved[2];

        /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
        /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
        public override readonly string ToString() => new Describe(nameof(_Vexo_OUTLOOK_UPDATE_DATA))
            .Field(nameof(TotalEmails), TotalEmails)
            .Field(nameof(TotalUnreadEmails), TotalUnreadEmails)
            .Field(nameof(EmailReceived), EmailReceived)
            .Field(nameof(EmailSent), EmailSent)
            .Field(nameof(OutlookOnline), OutlookOnline)
            .Field(nameof(VPNUsed), VPNUsed)
            .ToString();
    }

    /// <summary>One entry of the agent's error history (items 19 to 26); 16 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public unsafe struct _VEXO_ERROR_DATA
    {
        /// <summary>When the error was recorded, in the agent's unit and epoch.</summary>
        public long ErrorTimeStamp;
        /// <summary>A <see cref="VEXO_ERROR_CODE"/> value.</summary>
        public int ErrorCode;
        /// <summary>Reserved.</summary>
        public fixed byte Reserved[4];

        /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
        /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
        public override readonly string ToString() => new Describe(nameof(_VEXO_ERROR_DATA))
            .Field(nameof(ErrorTimeStamp), ErrorTimeStamp)
            .Field(nameof(ErrorCode), ErrorCode)
            .ToString();
    }

    /// <summary>One sleep/wake cycle of the platform (items 27 and 28); 904 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public unsafe struct _VEXO_CYCLE_DATA
    {
        /// <summary>When the platform went to sleep.</summary>
        public long SleepTimeStamp;
        /// <summary>When it woke.</summary>
        public long WakeTimeStamp;
        /// <summary>How long it stayed awake.</summary>
        public int WakeDuration;
        /// <summary>A <see cref="VEXO_WAKEUP_REASON"/> value.</summary>
        public int WakeReason;
        /// <summary>A <see cref="VEXO_SUSPEND_REASON"/> value.</summary>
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
        /// <summary>A network connection existed: a boolean byte.</summary>
        public byte HasNetworkConnection;
        /// <summary>An internet connection existed: a boolean byte.</summary>
        public byte HasInternetConnection;
        /// <summary>The wireless radio was on: a boolean byte.</summary>
        public byte RadioStateOn;
        /// <summary>Reserved.</summary>
        public byte Reserved;
        /// <summary>The platform's power state before the wake, as the agent reports it.</summary>
        public int SystemPowerStateBeforeWakeup;
        /// <summary>A <see cref="VEXO_STATES"/> value.</summary>
        public int VEXOStateBeforeSuspend;
        /// <summary>A <see cref="RemoteWakeNicSelection"/> value.</summary>
        public int NicSelectedForRW;
        /// <summary>A <see cref="SystemPowerSource"/> value.</summary>
        public int PowerSource;
        /// <summary>Remote wake was enabled: a boolean byte.</summary>
        public byte RemoteWakeEnabled;
        /// <summary>Net detect was enabled: a boolean byte.</summary>
        public byte NetDetectEnabled;
        /// <summary>Periodic wake was enabled: a boolean byte.</summary>
        public byte PerioidicWakeEnabled;
        /// <summary>Over-temperature was detected: a boolean byte.</summary>
        public byte OverTemperatureDetected;
        /// <summary>Battery level.</summary>
        public int BatteryLevel;
        /// <summary>The session's GUID, in the platform's GUID layout.</summary>
        public Guid SessionId;
        /// <summary>NUL-terminated 8-bit text, at most 259 characters.</summary>
        public fixed byte WakeRequestURI[260];
        /// <summary>NUL-terminated 8-bit text, at most 259 characters.</summary>
        public fixed byte RegistrationServerName[260];
        /// <summary>NUL-terminated 8-bit text, at most 259 characters.</summary>
        public fixed byte KeepAliveServerName[260];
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
        /// <summary>Read by no conversion.</summary>
        public fixed byte Reserved1[8];

        /// <summary>The text of <see cref="WakeRequestURI"/>: up to its first NUL, decoded as the native library decodes 8-bit texts.</summary>
        public readonly string WakeRequestURIText
        {
            get
            {
                fixed (byte* text = WakeRequestURI) return EightBitText.Decode(text, 260);
            }
        }

        /// <summary>The text of <see cref="RegistrationServerName"/>: up to its first NUL, decoded as the native library decodes 8-bit texts.</summary>
        public readonly string RegistrationServerNameText
        {
            get
            {
                fixed (byte* text = RegistrationServerName) return EightBitText.Decode(text, 260);
            }
        }

        /// <summary>The text of <see cref="KeepAliveServerName"/>: up to its first NUL, decoded as the native library decodes 8-bit texts.</summary>
        public readonly string KeepAliveServerNameText
        {
            get
            {
                fixed (byte* text = KeepAliveServerName) return EightBitText.Decode(text, 260);
            }
        }

        /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
        /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
        public override readonly string ToString() => new Describe(nameof(_VEXO_CYCLE_DATA))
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
            .Field(nameof(Reserved), Reserved)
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
            .Field(nameof(WakeRequestURI), WakeRequestURIText)
            .Field(nameof(RegistrationServerName), RegistrationServerNameText)
            .Field(nameof(KeepAliveServerName), KeepAliveServerNameText)
            .Field(nameof(TimeToRegisterSession), TimeToRegisterSession)
            .Field(nameof(PlatformWakeState), PlatformWakeState)
            .Field(nameof(PlatformWakeSubstateLAN), PlatformWakeSubstateLAN)
            .Field(nameof(PlatformWakeSubstateWLAN), PlatformWakeSubstateWLAN)
            .Field(nameof(PlatformWakeSubstateOther), PlatformWakeSubstateOther)
            .ToString();
    }

    /// <summary>How a customer reports a problem (item 33); 260 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public unsafe struct _VEXO_CUSTOMER_REPORT_METHOD
    {
        /// <summary>A <see cref="VEXO_CUSTOMER_REPORT_METHOD_CHOICE"/> value.</summary>
        public int ReportMethod;
        /// <summary>NUL-terminated 8-bit text that goes with the method, at most 255 characters.</summary>
        public fixed byte ReportMedia[256];

        /// <summary>The text of <see cref="ReportMedia"/>: up to its first NUL, decoded as the native library decodes 8-bit texts.</summary>
        public readonly string ReportMediaText
        {
            get
            {
                fixed (byte* text = ReportMedia) return EightBitText.Decode(text, 256);
            }
        }

        /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
        /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
        public override readonly string ToString() => new Describe(nameof(_VEXO_CUSTOMER_REPORT_METHOD))
            .Field(nameof(ReportMethod), ReportMethod)
            .Field(nameof(ReportMedia), ReportMediaText)
            .ToString();
    }

    /// <summary>The night-time mode settings (item 40); 16 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public unsafe struct _VEXO_NIGHTTIME_MODE
    {
        /// <summary>Night-time mode is on: a boolean byte.</summary>
        public byte EnableState;
        /// <summary>Reserved.</summary>
        public fixed byte Reserved[3];
        /// <summary>Sleep duration in night-time mode, in seconds.</summary>
        public uint SleepDuration;
        /// <summary>When night begins, in minutes after midnight.</summary>
        public uint DuskMinutes;
        /// <summary>When night ends, in minutes after midnight.</summary>
        public uint DawnMinutes;

        /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
        /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
        public override readonly string ToString() => new Describe(nameof(_VEXO_NIGHTTIME_MODE))
            .Field(nameof(EnableState), EnableState)
            .Field(nameof(SleepDuration), SleepDuration)
            .Field(nameof(DuskMinutes), DuskMinutes)
            .Field(nameof(DawnMinutes), DawnMinutes)
            .ToString();
    }

    /// <summary>The weekend mode settings (item 41); 12 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public unsafe struct _VEXO_WEEKEND_MODE
    {
        /// <summary>Weekend mode is on: a boolean byte.</summary>
        public byte EnableState;
        /// <summary>Reserved.</summary>
        public fixed byte Reserved[3];
        /// <summary><see cref="VEXO_WEEKDAY_SELECT"/> bits: the days that count as weekend.</summary>
        public int DaysSelected;
        /// <summary>Sleep duration in weekend mode, in seconds.</summary>
        public uint SleepDuration;

        /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
        /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
        public override readonly string ToString() => new Describe(nameof(_VEXO_WEEKEND_MODE))
            .Field(nameof(EnableState), EnableState)
            .Field(nameof(DaysSelected), DaysSelected)
            .Field(nameof(SleepDuration), SleepDuration)
            .ToString();
    }
}

/// <summary>The software update that the agent offers (item 43); 288 bytes.</summary>
[StructLayout(LayoutKind.Sequential)]
public unsafe struct _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE
{
    /// <summary>NUL-terminated 8-bit text: the version of the update, at most 31 characters.</summary>
    public fixed byte VersionString[32];
    /// <summary>NUL-terminated 8-bit text: where the update can be fetched, at most 255 characters.</summary>
    public fixed byte DownloadUrl[256];

    /// <summary>The text of <see cref="VersionString"/>: up to its first NUL, decoded as the native library decodes 8-bit texts.</summary>
    public readonly string VersionStringText
    {
        get
        {
            fixed (byte* text = VersionString) return Vexo.EightBitText.Decode(text, 32);
        }
    }

    /// <summary>The text of <see cref="DownloadUrl"/>: up to its first NUL, decoded as the native library decodes 8-bit texts.</summary>
    public readonly string DownloadUrlText
    {
        get
        {
            fixed (byte* text = DownloadUrl) return Vexo.EightBitText.Decode(text, 256);
        }
    }

    /// <summary>The record's fields and their values, its texts as text; reserved bytes are left out.</summary>
    /// <returns>For instance <c>_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }</c>.</returns>
    public override readonly string ToString() => new Vexo.Describe(nameof(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE))
        .Field(nameof(VersionString), VersionStringText)
        .Field(nameof(DownloadUrl), DownloadUrlText)
        .ToString();
}
