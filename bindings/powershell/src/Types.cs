// The objects the cmdlets write: typed, so that the format file shows them
// and scripts select their properties by name.
using System;

namespace Vexo.PowerShell
{
    /// <summary>One setting of the agent, as Get-VexoSetting writes it.</summary>
    public sealed class VexoSetting
    {
        internal VexoSetting(Setting setting, uint value)
        {
            Name = setting.Name;
            Value = SettingTable.ValueOf(setting, value);
            Text = SettingTable.TextOf(setting, value);
            Label = setting.Label;
            Key = setting.Key;
            Writable = setting.Writable;
        }

        /// <summary>vexoctl's name of the setting, as <c>dusk</c>.</summary>
        public string Name { get; }

        /// <summary>A bool (switches), seconds (durations), "HH:MM" (times of day) or a number; a
        /// script may change it before the object goes on to Set-VexoSetting.</summary>
        public object Value { get; set; }

        /// <summary>The value as vexoctl prints it, as <c>15m (900 s)</c>.</summary>
        public string Text { get; }

        /// <summary>The setting's name for people, as <c>Day-time sleep</c>.</summary>
        public string Label { get; }

        /// <summary>The setting's key in the settings document, as <c>daytime_sleep</c>.</summary>
        public string Key { get; }

        /// <summary>Whether Set-VexoSetting can change it.</summary>
        public bool Writable { get; }

        /// <summary>The name and the text.</summary>
        public override string ToString() => Name + " = " + Text;
    }

    /// <summary>The agent at a glance, as <c>vexoctl status</c> shows it.</summary>
    public sealed class VexoStatus
    {
        public string Endpoint { get; internal set; } = "";
        public string LibraryVersion { get; internal set; } = "";
        public bool? Enabled { get; internal set; }
        public uint? DaytimeSleepSeconds { get; internal set; }
        public uint? NighttimeSleepSeconds { get; internal set; }
        public string? Dusk { get; internal set; }
        public string? Dawn { get; internal set; }
        public bool? RemoteWake { get; internal set; }
        public bool? EnterpriseMode { get; internal set; }
        public bool? HibernateOption { get; internal set; }
        public bool? BiosPassword { get; internal set; }
        public uint? Cycles { get; internal set; }
        public uint? Errors { get; internal set; }
        public string? FeaturesAvailable { get; internal set; }
        public string? FeaturesCapable { get; internal set; }
        public string? NighttimeMode { get; internal set; }
        public string? WeekendMode { get; internal set; }
        public VexoCycle? LastCycle { get; internal set; }
        public VexoError? LastError { get; internal set; }
    }

    /// <summary>One sleep/wake cycle, with the agent's texts of its reasons.</summary>
    public sealed class VexoCycle
    {
        /// <summary>Last or Previous.</summary>
        public string Which { get; internal set; } = "";
        /// <summary>When the platform went to sleep (the agent's seconds since 1970, UTC).</summary>
        public DateTime SleepTime { get; internal set; }
        public DateTime WakeTime { get; internal set; }
        public TimeSpan WakeDuration { get; internal set; }
        public VEXO_WAKEUP_REASON WakeReason { get; internal set; }
        public string WakeReasonText { get; internal set; } = "";
        public VEXO_SUSPEND_REASON SuspendReason { get; internal set; }
        public string SuspendReasonText { get; internal set; } = "";
        public VEXO_STATES StateBeforeSuspend { get; internal set; }
        public string StateBeforeSuspendText { get; internal set; } = "";
        /// <summary>Every field of the agent's record.</summary>
        public VEXO_CYCLE_DATA_CLR Record { get; internal set; } = new VEXO_CYCLE_DATA_CLR();
    }

    /// <summary>One error of the agent's history, with the agent's text of its code.</summary>
    public sealed class VexoError
    {
        /// <summary>Last, Previous, LastPeriodicWake, PreviousPeriodicWake, LastNetDetect, ...</summary>
        public string Which { get; internal set; } = "";
        public DateTime Time { get; internal set; }
        public int Code { get; internal set; }
        /// <summary>The code's name, as <c>PW_ERROR_BATTERY_LOW</c>, or its number.</summary>
        public string CodeName { get; internal set; } = "";
        /// <summary>The agent's text for the code.</summary>
        public string Text { get; internal set; } = "";
    }

    /// <summary>One setting of a document that Import-VexoSetting applies or would apply.</summary>
    public sealed class VexoImportItem
    {
        /// <summary>The key in the document, as <c>dusk</c> or <c>weekend_mode</c>.</summary>
        public string Setting { get; internal set; } = "";
        /// <summary>What the agent held, as vexoctl prints it.</summary>
        public string Old { get; internal set; } = "";
        /// <summary>What the document gives.</summary>
        public string New { get; internal set; } = "";
        /// <summary>applied, unchanged, would_change, refused, restored, not_restored, not_sent, unknown.</summary>
        public string Outcome { get; internal set; } = "not_sent";
    }

    internal static class Times
    {
        private static readonly DateTime s_epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        internal static DateTime FromSeconds(long seconds) =>
            seconds >= 0 && seconds <= 253402300799 ? s_epoch.AddSeconds(seconds) : DateTime.MinValue;
    }
}
