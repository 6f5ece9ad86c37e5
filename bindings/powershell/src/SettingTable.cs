// The scalar settings as vexoctl names, reads, shows and writes them
// (tools/vexoctl/settings.cpp and units.cpp): one row per setting, in
// vexoctl's order, with its JSON key, its unit, its reading and its put.
// The module's tests compare this table, its texts and its messages with
// vexoctl's own output.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;

namespace Vexo.PowerShell
{
    internal enum Unit
    {
        Switch,        // 1 on, 0 off
        DisabledFlag,  // on while the item holds 0 (the hibernate option)
        Flag,          // non-zero: yes
        Duration,      // seconds
        TimeOfDay,     // minutes after midnight
        Count,         // an unsigned number
        AgentNumber,   // an unsigned number whose meaning the agent defines
        AgentSigned,   // a signed number whose meaning the agent defines
        Bits,          // a bit set
    }

    internal sealed class ShortName
    {
        internal ShortName(uint bit, string name)
        {
            Bit = bit;
            Name = name;
        }

        internal uint Bit { get; }
        internal string Name { get; }
    }

    internal sealed class Setting
    {
        internal Setting(string name, string key, string label, Unit unit, Func<AgentSession, uint> read,
                         Action<AgentSession, uint>? write = null, ShortName[]? bits = null, uint mask = 0)
        {
            Name = name;
            Key = key;
            Label = label;
            Unit = unit;
            Read = read;
            Write = write;
            Bits = bits;
            Mask = mask;
        }

        internal string Name { get; }   // as vexoctl's command line names it
        internal string Key { get; }    // in JSON documents
        internal string Label { get; }  // for people
        internal Unit Unit { get; }
        // The item's value as the agent holds it (the hibernate option's flag as it is).
        internal Func<AgentSession, uint> Read { get; }
        // Puts a value of the setting (switches 1 on, 0 off); null: read-only.
        internal Action<AgentSession, uint>? Write { get; }
        internal ShortName[]? Bits { get; }
        internal uint Mask { get; }
        internal bool Writable => Write != null;
    }

    internal static class SettingTable
    {
        internal const uint MaxDurationSeconds = 0xFFFFFFFE;
        internal const uint MinutesPerDay = 24 * 60;
        internal const uint AllDays = 0x7F;

        private static readonly ShortName[] s_features =
        {
            new ShortName((uint)FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_PW, "periodic-wake"),
            new ShortName((uint)FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ND, "net-detect"),
            new ShortName((uint)FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_RW, "remote-wake"),
        };

        private static readonly ShortName[] s_launchConditions =
        {
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY, "any"),
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, "ac"),
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, "dc"),
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY, "daily"),
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY, "weekly"),
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY, "monthly"),
            new ShortName((uint)IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY, "quarterly"),
        };

        // Monday first, as people read a week.
        internal static readonly ShortName[] Weekdays =
        {
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_MONDAY, "mon"),
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_TUESDAY, "tue"),
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_WENDNESDAY, "wed"),
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_THURSDAY, "thu"),
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_FRIDAY, "fri"),
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_SATURDAY, "sat"),
            new ShortName((uint)VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_SUNDAY, "sun"),
        };

        private static readonly string[] s_fullDayNames =
            { "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday" };

        // The members of a bit set, as vexoctl's checks know them.
        private static uint MaskOf<T>(params T[] members) where T : Enum =>
            members.Aggregate(0u, (mask, member) => mask | Convert.ToUInt32(member, CultureInfo.InvariantCulture));

        internal static readonly Setting[] All =
        {
            new Setting("enabled", "enabled", "Agent", Unit.Switch, s => s.GetEnableState(),
                        (s, on) => { if (on != 0) s.Enable(); else s.Disable(); }),
            new Setting("daytime-sleep", "daytime_sleep", "Day-time sleep", Unit.Duration,
                        s => s.GetDaytimeSleepDuration(), (s, v) => s.SetDaytimeSleepDuration(v)),
            new Setting("nighttime-sleep", "nighttime_sleep", "Night-time sleep", Unit.Duration,
                        s => s.GetNighttimeSleepDuration(), (s, v) => s.SetNighttimeSleepDuration(v)),
            new Setting("dusk", "dusk", "Dusk", Unit.TimeOfDay, s => s.GetDuskMinutes(), (s, v) => s.SetDuskMinutes(v)),
            new Setting("dawn", "dawn", "Dawn", Unit.TimeOfDay, s => s.GetDawnMinutes(), (s, v) => s.SetDawnMinutes(v)),
            new Setting("remote-wake", "remote_wake", "Remote wake", Unit.Switch, s => s.GetRemoteWakeState(),
                        (s, on) => { if (on != 0) s.EnableRemoteWake(); else s.DisableRemoteWake(); }),
            new Setting("enterprise-mode", "enterprise_mode", "Enterprise mode", Unit.Switch, s => s.GetEnterpriseMode(),
                        (s, on) => { if (on != 0) s.EnableEnterpriseMode(); else s.DisableEnterpriseMode(); }),
            new Setting("hibernate-option", "hibernate_option", "Hibernate option", Unit.DisabledFlag,
                        s => s.IsSystemHibernatePolicyDisabled() ? 1u : 0u,
                        (s, on) => { if (on != 0) s.EnableHibernateOption(); else s.DisableHibernateOption(); }),
            new Setting("bios-password", "bios_password", "BIOS or disk password", Unit.Switch,
                        s => s.GetBiosOrDiskPasswordState(), (s, on) => s.SetBiosOrDiskPasswordState(on != 0)),
            new Setting("cycles", "cycles", "Cycles", Unit.Count, s => s.GetNumberOfCycles()),
            new Setting("error-count", "error_count", "Errors", Unit.Count, s => s.GetNumberOfErrors()),
            new Setting("feature-availability", "feature_availability", "Features available", Unit.Bits,
                        s => (uint)s.GetFeatureAvailability(), null, s_features,
                        MaskOf(FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_PW, FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ND,
                               FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_RW, FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR)),
            new Setting("feature-capability", "feature_capability", "Features capable", Unit.Bits,
                        s => (uint)s.GetFeatureCapability(), null, s_features,
                        MaskOf((FeatureCapability[])Enum.GetValues(typeof(FeatureCapability)))),
            new Setting("rw-on-s4-capability", "rw_on_s4_capability", "Remote wake from S4 capability", Unit.AgentNumber,
                        s => s.GetPlatformRemoteWakeOnS4Capability()),
            new Setting("wake-from-s4", "wake_from_s4", "Wake from S4 supported", Unit.Flag,
                        s => s.IsWakeFromS4Supported() ? 1u : 0u),
            new Setting("hibernate-timeout", "hibernate_timeout", "Hibernate timeout", Unit.AgentNumber,
                        s => s.GetHibernateTimeoutValue()),
            new Setting("outlook-connect-time", "outlook_connect_time", "Mail client connect time", Unit.AgentNumber,
                        s => s.GetOutlookConnectTime()),
            new Setting("launch-condition", "launch_condition", "ISV launch condition", Unit.Bits,
                        s => (uint)s.GetIsvAppLaunchCondition(), null, s_launchConditions,
                        MaskOf((IsvAppLaunchCondition[])Enum.GetValues(typeof(IsvAppLaunchCondition)))),
            new Setting("check-update-state", "check_update_state", "Update check state", Unit.AgentNumber,
                        s => s.GetCheckUpdateState()),
            new Setting("software-update-status", "software_update_status", "Software update status", Unit.AgentSigned,
                        s => unchecked((uint)s.GetSoftwareUpdateStatus())),
        };

        internal static IEnumerable<string> Names(bool writable) =>
            All.Where(s => !writable || s.Writable).Select(s => s.Name);

        // Without regard to case; null when no setting has the name.
        internal static Setting? Find(string name) =>
            All.FirstOrDefault(s => string.Equals(s.Name, name, StringComparison.OrdinalIgnoreCase));

        // vexoctl's message for a name that names no setting, or a read-only one.
        internal static string UnknownName(string name, bool writable)
        {
            Setting? found = Find(name);
            if (found != null && writable && !found.Writable)
            {
                return found.Name + " is read-only; the settings that can be set: " + string.Join(", ", Names(true));
            }
            List<string> candidates = Names(writable).ToList();
            return "no setting '" + name + "'" + DidYouMean(name, candidates) + "; the settings: " +
                   string.Join(", ", candidates);
        }

        // tools/common/names.cpp: the candidates within two edits (transpositions count one),
        // else those that start with the word; the nearest of them.
        private static string DidYouMean(string word, List<string> candidates)
        {
            var ranked = new List<KeyValuePair<int, string>>();
            foreach (string candidate in candidates)
            {
                int distance = Distance(word, candidate);
                bool startsWith = word.Length >= 2 && candidate.Length > word.Length &&
                                  candidate.StartsWith(word, StringComparison.OrdinalIgnoreCase);
                if (distance <= 2 && distance < candidate.Length) ranked.Add(new KeyValuePair<int, string>(distance, candidate));
                else if (startsWith) ranked.Add(new KeyValuePair<int, string>(3, candidate));
            }
            if (ranked.Count == 0) return "";
            int best = ranked.Min(r => r.Key);
            List<string> closest = ranked.Where(r => r.Key == best).Select(r => r.Value).ToList();
            string text = " (did you mean ";
            for (int i = 0; i < closest.Count; ++i)
            {
                if (i > 0) text += i + 1 == closest.Count ? " or " : ", ";
                text += "'" + closest[i] + "'";
            }
            return text + "?)";
        }

        private static int Distance(string a, string b)
        {
            var d = new int[a.Length + 1, b.Length + 1];
            for (int i = 0; i <= a.Length; ++i) d[i, 0] = i;
            for (int j = 0; j <= b.Length; ++j) d[0, j] = j;
            for (int i = 1; i <= a.Length; ++i)
            {
                for (int j = 1; j <= b.Length; ++j)
                {
                    int cost = char.ToUpperInvariant(a[i - 1]) == char.ToUpperInvariant(b[j - 1]) ? 0 : 1;
                    d[i, j] = Math.Min(Math.Min(d[i - 1, j] + 1, d[i, j - 1] + 1), d[i - 1, j - 1] + cost);
                    if (i > 1 && j > 1 && char.ToUpperInvariant(a[i - 1]) == char.ToUpperInvariant(b[j - 2]) &&
                        char.ToUpperInvariant(a[i - 2]) == char.ToUpperInvariant(b[j - 1]))
                    {
                        d[i, j] = Math.Min(d[i, j], d[i - 2, j - 2] + 1);
                    }
                }
            }
            return d[a.Length, b.Length];
        }

        // Why a delivered value is not a value of the setting; null when it is one.
        internal static string? CheckValue(Setting setting, uint raw)
        {
            string answered = "the agent answered " + raw.ToString(CultureInfo.InvariantCulture) + ", which ";
            switch (setting.Unit)
            {
                case Unit.Switch:
                    return raw > 1 ? answered + "is neither 0 (off) nor 1 (on)" : null;
                case Unit.Duration:
                    return raw > MaxDurationSeconds ? answered + "is no duration (0 to 4294967294 s)" : null;
                case Unit.TimeOfDay:
                    return raw >= MinutesPerDay ? answered + "is no time of day (0 to 1439 minutes)" : null;
                case Unit.Bits:
                    return (raw & ~setting.Mask) != 0
                        ? "the agent answered " + Hex(raw) + ", which holds bits that no member names (the members: " +
                          Hex(setting.Mask) + ")"
                        : null;
                default:
                    return null;
            }
        }

        // The value for the pipeline: a bool, seconds, "HH:MM", a number.
        internal static object ValueOf(Setting setting, uint value)
        {
            switch (setting.Unit)
            {
                case Unit.Switch:
                case Unit.DisabledFlag:
                case Unit.Flag:
                    return value != 0;
                case Unit.TimeOfDay:
                    return FormatTimeOfDay(value);
                case Unit.AgentSigned:
                    return unchecked((int)value);
                default:
                    return value;
            }
        }

        // The value for people, as vexoctl prints it.
        internal static string TextOf(Setting setting, uint value)
        {
            string number = value.ToString(CultureInfo.InvariantCulture);
            switch (setting.Unit)
            {
                case Unit.Switch:
                case Unit.DisabledFlag:
                    return value != 0 ? "on" : "off";
                case Unit.Flag:
                    return value != 0 ? "yes" : "no";
                case Unit.Duration:
                    return DurationText(value);
                case Unit.TimeOfDay:
                    return FormatTimeOfDay(value);
                case Unit.Count:
                    return number;
                case Unit.AgentNumber:
                    return number + " (a number the agent defines)";
                case Unit.AgentSigned:
                    return unchecked((int)value).ToString(CultureInfo.InvariantCulture) + " (a number the agent defines)";
                case Unit.Bits:
                    return ShortNames(value, setting.Bits!, "none", ", ") + " (" + Hex(value) + ")";
            }
            return number;
        }

        internal static string Hex(uint value) => "0x" + value.ToString("X", CultureInfo.InvariantCulture);

        internal static string ShortNames(uint value, ShortName[] names, string none, string separator)
        {
            string[] set = names.Where(n => (value & n.Bit) != 0).Select(n => n.Name).ToArray();
            return set.Length == 0 ? none : string.Join(separator, set);
        }

        // A value given for a writable setting: a bool for a switch, a number, or
        // a text in one of vexoctl's forms. Null, with `problem` set, otherwise.
        internal static uint? Parse(Setting setting, object? given, out string problem)
        {
            problem = "";
            object? value = given is System.Management.Automation.PSObject wrapped ? wrapped.BaseObject : given;
            if (value is bool flag)
            {
                if (setting.Unit == Unit.Switch || setting.Unit == Unit.DisabledFlag) return flag ? 1u : 0u;
                problem = Quoted(flag ? "True" : "False") + (setting.Unit == Unit.Duration
                    ? " is not a duration (plain seconds, or amounts with the units h, m and s in that order, such as 90s, 15m or 1h30m)"
                    : " is not a time of day (HH:MM from 00:00 to 23:59, or minutes after midnight from 0 to 1439)");
                return null;
            }
            string text = value switch
            {
                null => "",
                TimeSpan span when setting.Unit == Unit.TimeOfDay && span >= TimeSpan.Zero && span.TotalDays < 1 =>
                    FormatTimeOfDay((uint)span.TotalMinutes),
                TimeSpan span when setting.Unit == Unit.Duration && span >= TimeSpan.Zero && span.Ticks % TimeSpan.TicksPerSecond == 0 =>
                    ((ulong)span.TotalSeconds).ToString(CultureInfo.InvariantCulture),
                IFormattable number => number.ToString(null, CultureInfo.InvariantCulture),
                _ => value.ToString() ?? "",
            };
            return ParseText(setting.Unit, text, out problem);
        }

        internal static uint? ParseText(Unit unit, string text, out string problem)
        {
            problem = "";
            switch (unit)
            {
                case Unit.Switch:
                case Unit.DisabledFlag:
                    bool? on = ParseSwitch(text);
                    if (on.HasValue) return on.Value ? 1u : 0u;
                    problem = Quoted(text) + " is not on or off";
                    return null;
                case Unit.Duration:
                    return ParseDuration(text, out problem);
                case Unit.TimeOfDay:
                    return ParseTimeOfDay(text, out problem);
                default:
                    problem = "cannot be written";
                    return null;
            }
        }

        internal static string Quoted(string text) => "'" + text + "'";

        internal static bool? ParseSwitch(string text)
        {
            foreach (string on in new[] { "on", "true", "yes", "1", "enable", "enabled" })
            {
                if (string.Equals(text, on, StringComparison.OrdinalIgnoreCase)) return true;
            }
            foreach (string off in new[] { "off", "false", "no", "0", "disable", "disabled" })
            {
                if (string.Equals(text, off, StringComparison.OrdinalIgnoreCase)) return false;
            }
            return null;
        }

        private static bool AllDigits(string text) => text.Length > 0 && text.All(c => c >= '0' && c <= '9');

        // tools/common/numbers.cpp: an optional minus and digits, within the range.
        private static long? Decimal(string text, long min, long max)
        {
            string digits = text.StartsWith("-", StringComparison.Ordinal) ? text.Substring(1) : text;
            if (!AllDigits(digits)) return null;
            if (!long.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out long value)) return null;
            return value < min || value > max ? null : value;
        }

        internal static uint? ParseDuration(string text, out string problem)
        {
            string form = Quoted(text) + " is not a duration (plain seconds, or amounts with the units h, m and s in " +
                          "that order, such as 90s, 15m or 1h30m)";
            string outOfRange = Quoted(text) + " is out of range (0 to 4294967294 s)";
            problem = "";
            if (AllDigits(text))
            {
                long? seconds = Decimal(text, 0, MaxDurationSeconds);
                if (seconds == null) problem = outOfRange;
                return seconds == null ? null : (uint?)seconds.Value;
            }
            if (text.Length == 0)
            {
                problem = form;
                return null;
            }
            var units = new[] { ('h', 3600UL), ('m', 60UL), ('s', 1UL) };
            ulong total = 0;
            string rest = text;
            int nextUnit = 0;
            while (rest.Length > 0)
            {
                int digits = 0;
                while (digits < rest.Length && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
                if (digits == 0 || digits == rest.Length)
                {
                    problem = form;
                    return null;
                }
                char unit = char.ToLowerInvariant(rest[digits]);
                while (nextUnit < units.Length && units[nextUnit].Item1 != unit) ++nextUnit;
                if (nextUnit == units.Length)
                {
                    problem = form;
                    return null;
                }
                long? amount = Decimal(rest.Substring(0, digits), 0, MaxDurationSeconds);
                if (amount != null) total += (ulong)amount.Value * units[nextUnit].Item2;
                if (amount == null || total > MaxDurationSeconds)
                {
                    problem = outOfRange;
                    return null;
                }
                ++nextUnit;
                rest = rest.Substring(digits + 1);
            }
            return (uint)total;
        }

        internal static uint? ParseTimeOfDay(string text, out string problem)
        {
            problem = Quoted(text) + " is not a time of day (HH:MM from 00:00 to 23:59, or minutes after midnight " +
                      "from 0 to 1439)";
            int colon = text.IndexOf(':');
            if (colon < 0)
            {
                long? minutes = Decimal(text, 0, MinutesPerDay - 1);
                if (minutes == null) return null;
                problem = "";
                return (uint)minutes.Value;
            }
            string hourText = text.Substring(0, colon), minuteText = text.Substring(colon + 1);
            long? hours = hourText.Length <= 2 ? Decimal(hourText, 0, 23) : null;
            long? minute = minuteText.Length == 2 ? Decimal(minuteText, 0, 59) : null;
            if (hours == null || minute == null) return null;
            problem = "";
            return (uint)(hours.Value * 60 + minute.Value);
        }

        internal static string FormatTimeOfDay(uint minutes) =>
            (minutes / 60).ToString("00", CultureInfo.InvariantCulture) + ":" +
            (minutes % 60).ToString("00", CultureInfo.InvariantCulture);

        internal static string FormatDuration(uint seconds)
        {
            if (seconds == 0) return "0s";
            string text = "";
            uint hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
            if (hours > 0) text += hours.ToString(CultureInfo.InvariantCulture) + "h";
            if (minutes > 0) text += minutes.ToString(CultureInfo.InvariantCulture) + "m";
            if (rest > 0) text += rest.ToString(CultureInfo.InvariantCulture) + "s";
            return text;
        }

        internal static string DurationText(uint seconds)
        {
            string inSeconds = seconds.ToString(CultureInfo.InvariantCulture) + " s";
            return seconds < 60 ? inSeconds : FormatDuration(seconds) + " (" + inSeconds + ")";
        }

        internal static uint? ParseDay(string name)
        {
            for (int i = 0; i < Weekdays.Length; ++i)
            {
                string member = ((VEXO_WEEKDAY_SELECT)Weekdays[i].Bit).ToString();
                if (string.Equals(name, Weekdays[i].Name, StringComparison.OrdinalIgnoreCase) ||
                    string.Equals(name, s_fullDayNames[i], StringComparison.OrdinalIgnoreCase) ||
                    string.Equals(name, member, StringComparison.OrdinalIgnoreCase))
                {
                    return Weekdays[i].Bit;
                }
            }
            return null;
        }

        // "sat,sun", "none" or "all".
        internal static uint? ParseDays(string text, out string problem)
        {
            problem = "";
            if (string.Equals(text, "none", StringComparison.OrdinalIgnoreCase)) return 0;
            if (string.Equals(text, "all", StringComparison.OrdinalIgnoreCase)) return AllDays;
            uint days = 0;
            foreach (string name in text.Split(','))
            {
                uint? day = ParseDay(name);
                if (day == null)
                {
                    problem = Quoted(name) + " is not a day (mon to sun, monday to sunday, or a list such as sat,sun; " +
                              "also none or all)";
                    return null;
                }
                days |= day.Value;
            }
            return days;
        }
    }
}
