// The settings document of `vexoctl export` and `vexoctl import`
// (tools/vexoctl/settings_document.cpp, modes.cpp): every writable setting
// under its key, and both modes.
//
//   {"format": "vexoctl-settings/2",
//    "settings": {"enabled": true, "daytime_sleep": 900, "dusk": "22:00", ...,
//                 "nighttime_mode": {...}, "weekend_mode": {...}}}
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Text;

namespace Vexo.PowerShell
{
    internal static class Modes
    {
        internal const string NighttimeKey = "nighttime_mode", WeekendKey = "weekend_mode";

        internal static string Summary(VEXO_NIGHTTIME_MODE_CLR mode) =>
            (mode.EnableState ? "on" : "off") + ", sleep " + SettingTable.FormatDuration(mode.SleepDuration) + ", " +
            SettingTable.FormatTimeOfDay(mode.DuskMinutes) + " to " + SettingTable.FormatTimeOfDay(mode.DawnMinutes);

        internal static string Summary(VEXO_WEEKEND_MODE_CLR mode) =>
            (mode.EnableState ? "on" : "off") + ", " +
            SettingTable.ShortNames((uint)mode.DaysSelected, SettingTable.Weekdays, "no days", ",") +
            ", sleep " + SettingTable.FormatDuration(mode.SleepDuration);

        internal static JsonObject Json(VEXO_NIGHTTIME_MODE_CLR mode)
        {
            var json = new JsonObject();
            json["EnableState"] = mode.EnableState;
            json["SleepDuration"] = mode.SleepDuration;
            json["DuskMinutes"] = SettingTable.FormatTimeOfDay(mode.DuskMinutes);
            json["DawnMinutes"] = SettingTable.FormatTimeOfDay(mode.DawnMinutes);
            return json;
        }

        internal static JsonObject Json(VEXO_WEEKEND_MODE_CLR mode)
        {
            var json = new JsonObject();
            json["EnableState"] = mode.EnableState;
            json["DaysSelected"] = DaysJson((uint)mode.DaysSelected);
            json["SleepDuration"] = mode.SleepDuration;
            return json;
        }

        // {"value": 65, "names": ["E_VEXO_WEEKDAY_SUNDAY", "E_VEXO_WEEKDAY_SATURDAY"]}: the bits in their order.
        internal static JsonObject DaysJson(uint days)
        {
            var json = new JsonObject();
            json["value"] = days;
            var names = new List<object?>();
            for (int bit = 0; bit < 32; ++bit)
            {
                uint member = 1u << bit;
                if ((days & member) != 0 && Enum.IsDefined(typeof(VEXO_WEEKDAY_SELECT), (VEXO_WEEKDAY_SELECT)member))
                {
                    names.Add(((VEXO_WEEKDAY_SELECT)member).ToString());
                }
            }
            json["names"] = names;
            return json;
        }

        // Why a mode that the agent gave holds no value of a field; null when every field is one.
        internal static string? Check(VEXO_NIGHTTIME_MODE_CLR mode) =>
            Duration("SleepDuration", mode.SleepDuration) ?? Time("DuskMinutes", mode.DuskMinutes) ?? Time("DawnMinutes", mode.DawnMinutes);

        internal static string? Check(VEXO_WEEKEND_MODE_CLR mode)
        {
            uint days = (uint)mode.DaysSelected;
            if ((days & ~SettingTable.AllDays) != 0)
            {
                return "the agent answered DaysSelected " + days + ", which holds bits that name no day (the days: 0x7F)";
            }
            return Duration("SleepDuration", mode.SleepDuration);
        }

        private static string? Duration(string field, uint value) =>
            value > SettingTable.MaxDurationSeconds
                ? "the agent answered " + field + " " + value + ", which is no duration (0 to 4294967294 s)" : null;

        private static string? Time(string field, uint value) =>
            value >= SettingTable.MinutesPerDay
                ? "the agent answered " + field + " " + value + ", which is no time of day (0 to 1439 minutes)" : null;
    }

    // What a document holds, checked: the scalars in the table's order, then the modes.
    internal sealed class SettingsPlan
    {
        internal List<KeyValuePair<Setting, uint>> Scalars { get; } = new List<KeyValuePair<Setting, uint>>();
        internal VEXO_NIGHTTIME_MODE_CLR? Nighttime { get; set; }
        internal VEXO_WEEKEND_MODE_CLR? Weekend { get; set; }
    }

    internal static class SettingsDocument
    {
        internal const string Format = "vexoctl-settings/2";
        internal const string PreviousFormat = "vexoctl-settings/1";
        internal const int MaxBytes = 1 << 20;

        internal static IEnumerable<Setting> Writable => SettingTable.All.Where(s => s.Writable);

        internal static string Write(IEnumerable<KeyValuePair<Setting, uint>> scalars, VEXO_NIGHTTIME_MODE_CLR nighttime,
                                     VEXO_WEEKEND_MODE_CLR weekend)
        {
            var settings = new JsonObject();
            foreach (KeyValuePair<Setting, uint> pair in scalars) settings[pair.Key.Key] = ValueJson(pair.Key, pair.Value);
            settings[Modes.NighttimeKey] = Modes.Json(nighttime);
            settings[Modes.WeekendKey] = Modes.Json(weekend);
            var document = new JsonObject();
            document["format"] = Format;
            document["settings"] = settings;
            return JsonWriter.Write(document);
        }

        // A writable setting's value as the document holds it: a bool, seconds or "HH:MM".
        internal static object ValueJson(Setting setting, uint value) => SettingTable.ValueOf(setting, value);

        // Reads, decodes, parses and checks the whole file; a DocumentException naming every problem.
        internal static SettingsPlan Read(string file, string shown)
        {
            byte[] bytes;
            try
            {
                var info = new FileInfo(file);
                if (info.Exists && info.Length > MaxBytes)
                {
                    throw new DocumentException(new[] { shown + ": larger than 1 MiB (1048576 bytes), the most a settings document may hold" });
                }
                bytes = File.ReadAllBytes(file);
            }
            catch (Exception error) when (error is IOException || error is UnauthorizedAccessException)
            {
                throw new DocumentException(new[] { shown + ": cannot be read: " + error.Message }, local: true);
            }
            var problems = new List<string>();
            string? text = Decode(bytes, problems);
            if (text != null && text.Trim(' ', '\t', '\r', '\n').Length == 0) problems.Add("is empty, not a settings document");
            object? document = null;
            if (problems.Count == 0)
            {
                try
                {
                    document = JsonReader.Parse(text!, out string? duplicate);
                    if (duplicate != null) problems.Add("the key " + duplicate + " is given twice");
                }
                catch (JsonException error)
                {
                    problems.Add(error.Message);
                }
            }
            var plan = new SettingsPlan();
            if (problems.Count == 0)
            {
                if (document is JsonObject top && top["format"] as string == PreviousFormat) Upgrade(top);
                CheckParts(document, plan, problems);
            }
            if (problems.Count > 0) throw new DocumentException(problems.Select(p => shown + ": " + p));
            return plan;
        }

        // UTF-8 with or without its byte order mark, or UTF-16 with one; no NUL.
        private static string? Decode(byte[] bytes, List<string> problems)
        {
            string text;
            try
            {
                if (bytes.Length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
                    text = new UnicodeEncoding(false, false, true).GetString(bytes, 2, bytes.Length - 2);
                else if (bytes.Length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
                    text = new UnicodeEncoding(true, false, true).GetString(bytes, 2, bytes.Length - 2);
                else if (bytes.Length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
                    text = new UTF8Encoding(false, true).GetString(bytes, 3, bytes.Length - 3);
                else
                    text = new UTF8Encoding(false, true).GetString(bytes);
            }
            catch (DecoderFallbackException)
            {
                problems.Add("is not UTF-8 text (nor UTF-16 with a byte order mark)");
                return null;
            }
            if (text.IndexOf('\0') >= 0)
            {
                problems.Add("holds a NUL character, which no settings document holds");
                return null;
            }
            return text;
        }

        // The earlier format: the modes' fields under their old names.
        private static void Upgrade(JsonObject document)
        {
            document["format"] = Format;
            document.Members.RemoveAll(m => m.Key == "uncertain");
            if (!(document["settings"] is JsonObject settings)) return;
            var renamed = new Dictionary<string, Dictionary<string, string>>
            {
                [Modes.NighttimeKey] = new Dictionary<string, string>
                    { ["enabled"] = "EnableState", ["sleep"] = "SleepDuration", ["dusk"] = "DuskMinutes", ["dawn"] = "DawnMinutes" },
                [Modes.WeekendKey] = new Dictionary<string, string>
                    { ["enabled"] = "EnableState", ["days"] = "DaysSelected", ["sleep"] = "SleepDuration" },
            };
            foreach (KeyValuePair<string, Dictionary<string, string>> mode in renamed)
            {
                if (!(settings[mode.Key] is JsonObject fields)) continue;
                var upgraded = new JsonObject();
                foreach (KeyValuePair<string, object?> field in fields.Members)
                {
                    upgraded[mode.Value.TryGetValue(field.Key, out string? name) ? name : field.Key] = field.Value;
                }
                settings[mode.Key] = upgraded;
            }
        }

        // The range of a number by its place below "settings", as messages name it.
        private static (long Min, long Max, string Unit)? Range(string place)
        {
            (long, long, string) duration = (0, SettingTable.MaxDurationSeconds, " s");
            (long, long, string) time = (0, SettingTable.MinutesPerDay - 1, " minutes");
            Setting? setting = Writable.FirstOrDefault(s => s.Key == place);
            if (setting != null)
            {
                if (setting.Unit == Unit.Duration) return duration;
                if (setting.Unit == Unit.TimeOfDay) return time;
                return null;
            }
            switch (place)
            {
                case "nighttime_mode.SleepDuration":
                case "weekend_mode.SleepDuration":
                    return duration;
                case "nighttime_mode.DuskMinutes":
                case "nighttime_mode.DawnMinutes":
                    return time;
                case "weekend_mode.DaysSelected.value":
                    return (0, SettingTable.AllDays, "");
                default:
                    return null;
            }
        }

        // "settings.dusk: 1440 is out of range (0 to 1439 minutes)", for each number beyond the
        // range of its place; the keys of the settings that hold one.
        private static HashSet<string> NumbersOutOfRange(JsonObject settings, List<string> problems)
        {
            var keys = new HashSet<string>();
            void Check(object? value, string[] path)
            {
                if (!(value is JsonNumber number)) return;
                string place = string.Join(".", path.Skip(1));
                var range = Range(place);
                if (range == null) return;
                double given = number.Double;
                bool whole = Math.Floor(given) == given;
                if (!whole || (given >= range.Value.Min && given <= range.Value.Max)) return;
                string shown = number.Text.Length > 20
                    ? number.Text.Substring(0, 16) + "... (" + number.Text.Length + " characters)" : number.Text;
                problems.Add("settings." + place + ": " + shown + " is out of range (" + range.Value.Min + " to " + range.Value.Max +
                             range.Value.Unit + ")");
                keys.Add(path[1]);
            }
            foreach (KeyValuePair<string, object?> member in settings.Members)
            {
                Check(member.Value, new[] { "settings", member.Key });
                if (!(member.Value is JsonObject inner)) continue;
                foreach (KeyValuePair<string, object?> field in inner.Members)
                {
                    Check(field.Value, new[] { "settings", member.Key, field.Key });
                    if (field.Value is JsonObject bits && bits.Contains("value"))
                    {
                        Check(bits["value"], new[] { "settings", member.Key, field.Key, "value" });
                    }
                }
            }
            return keys;
        }

        private static void CheckParts(object? document, SettingsPlan plan, List<string> problems)
        {
            if (!(document is JsonObject top))
            {
                problems.Add("the document is not a JSON object");
                return;
            }
            foreach (KeyValuePair<string, object?> member in top.Members)
            {
                if (member.Key != "format" && member.Key != "settings") problems.Add("unknown key \"" + member.Key + "\"");
            }
            if (top["format"] as string != Format)
            {
                problems.Add("\"format\" must be \"" + Format + "\" (or \"" + PreviousFormat + "\")");
            }
            if (!(top["settings"] is JsonObject settings))
            {
                problems.Add("\"settings\" must be an object");
                return;
            }
            if (settings.Members.Count == 0)
            {
                problems.Add("\"settings\" names no setting: nothing to import");
                return;
            }
            HashSet<string> beyond = NumbersOutOfRange(settings, problems);
            foreach (KeyValuePair<string, object?> member in settings.Members)
            {
                if (beyond.Contains(member.Key)) continue;
                string problem = "";
                if (member.Key == Modes.NighttimeKey)
                {
                    plan.Nighttime = NighttimeFromJson(member.Value, out problem);
                }
                else if (member.Key == Modes.WeekendKey)
                {
                    plan.Weekend = WeekendFromJson(member.Value, out problem);
                }
                else
                {
                    Setting? known = Writable.FirstOrDefault(s => s.Key == member.Key);
                    if (known == null)
                    {
                        problem = "is not a setting that can be written";
                    }
                    else
                    {
                        uint? parsed = UnitFromJson(known.Unit, member.Value, out problem);
                        if (parsed.HasValue) plan.Scalars.Add(new KeyValuePair<Setting, uint>(known, parsed.Value));
                    }
                }
                if (problem.Length > 0) problems.Add("settings." + member.Key + " " + problem);
            }
            // In the table's order, whatever the file's.
            var order = SettingTable.All.ToList();
            List<KeyValuePair<Setting, uint>> sorted = plan.Scalars.OrderBy(p => order.IndexOf(p.Key)).ToList();
            plan.Scalars.Clear();
            plan.Scalars.AddRange(sorted);
            CheckSharedValues(plan, problems);
        }

        // The agent has one dusk, one dawn, one night-time sleep: the top and the mode must agree.
        private static void CheckSharedValues(SettingsPlan plan, List<string> problems)
        {
            if (plan.Nighttime == null) return;
            var shared = new (string Name, string Field, uint InMode)[]
            {
                ("nighttime-sleep", "SleepDuration", plan.Nighttime.SleepDuration),
                ("dusk", "DuskMinutes", plan.Nighttime.DuskMinutes),
                ("dawn", "DawnMinutes", plan.Nighttime.DawnMinutes),
            };
            foreach (KeyValuePair<Setting, uint> scalar in plan.Scalars)
            {
                foreach (var pair in shared)
                {
                    if (scalar.Key.Name != pair.Name || scalar.Value == pair.InMode) continue;
                    problems.Add("settings." + scalar.Key.Key + " (" + SettingTable.TextOf(scalar.Key, scalar.Value) + ") and settings." +
                                 Modes.NighttimeKey + "." + pair.Field + " (" + SettingTable.TextOf(scalar.Key, pair.InMode) +
                                 ") differ; the agent holds one value for both");
                }
            }
        }

        internal static uint? UnitFromJson(Unit unit, object? value, out string problem)
        {
            problem = "";
            if (unit == Unit.Switch || unit == Unit.DisabledFlag)
            {
                if (value is bool flag) return flag ? 1u : 0u;
                problem = "must be true or false";
                return null;
            }
            if (value is string text) return SettingTable.ParseText(unit, text, out problem);
            if (value is JsonNumber number && number.IsInteger) return SettingTable.ParseText(unit, number.Text, out problem);
            problem = unit == Unit.Duration ? "must be a number of seconds or a duration such as \"15m\""
                                            : "must be a time of day such as \"22:00\" or minutes";
            return null;
        }

        private static bool Fields(object? value, string[] names, out JsonObject fields, out string problem)
        {
            problem = "";
            fields = value as JsonObject ?? new JsonObject();
            if (!(value is JsonObject))
            {
                problem = "must be an object";
                return false;
            }
            foreach (string name in names)
            {
                if (!fields.Contains(name))
                {
                    problem = "lacks \"" + name + "\"; a mode is given whole, with all of its fields";
                    return false;
                }
            }
            foreach (KeyValuePair<string, object?> member in fields.Members)
            {
                if (Array.IndexOf(names, member.Key) < 0)
                {
                    problem = "has an unknown key \"" + member.Key + "\"";
                    return false;
                }
            }
            return true;
        }

        private static bool? Flag(JsonObject fields, string name, ref string problem)
        {
            if (fields[name] is bool flag) return flag;
            if (problem.Length == 0) problem = name + " must be true or false";
            return null;
        }

        private static uint? Field(JsonObject fields, string name, Unit unit, ref string problem)
        {
            uint? value = UnitFromJson(unit, fields[name], out string why);
            if (!value.HasValue && problem.Length == 0) problem = name + " " + why;
            return value;
        }

        private static VEXO_NIGHTTIME_MODE_CLR? NighttimeFromJson(object? value, out string problem)
        {
            string[] names = { "EnableState", "SleepDuration", "DuskMinutes", "DawnMinutes" };
            if (!Fields(value, names, out JsonObject fields, out problem)) return null;
            bool? on = Flag(fields, "EnableState", ref problem);
            uint? sleep = Field(fields, "SleepDuration", Unit.Duration, ref problem);
            uint? dusk = Field(fields, "DuskMinutes", Unit.TimeOfDay, ref problem);
            uint? dawn = Field(fields, "DawnMinutes", Unit.TimeOfDay, ref problem);
            if (problem.Length > 0) return null;
            return new VEXO_NIGHTTIME_MODE_CLR
                { EnableState = on!.Value, SleepDuration = sleep!.Value, DuskMinutes = dusk!.Value, DawnMinutes = dawn!.Value };
        }

        private static VEXO_WEEKEND_MODE_CLR? WeekendFromJson(object? value, out string problem)
        {
            string[] names = { "EnableState", "DaysSelected", "SleepDuration" };
            if (!Fields(value, names, out JsonObject fields, out problem)) return null;
            bool? on = Flag(fields, "EnableState", ref problem);
            uint? days = DaysFromJson(fields["DaysSelected"], out string why);
            if (!days.HasValue && problem.Length == 0) problem = "DaysSelected " + why;
            uint? sleep = Field(fields, "SleepDuration", Unit.Duration, ref problem);
            if (problem.Length > 0) return null;
            return new VEXO_WEEKEND_MODE_CLR
                { EnableState = on!.Value, DaysSelected = (VEXO_WEEKDAY_SELECT)days!.Value, SleepDuration = sleep!.Value };
        }

        private static uint? DaysFromJson(object? value, out string problem)
        {
            problem = "";
            if (value is string text) return SettingTable.ParseDays(text, out problem);
            if (value is List<object?> list)
            {
                uint days = 0;
                foreach (object? day in list)
                {
                    uint? bit = day is string name ? SettingTable.ParseDay(name) : null;
                    if (bit == null)
                    {
                        problem = "holds " + (day is string s ? "\"" + s + "\"" : JsonWriter.Write(day).TrimEnd('\n')) +
                                  ", which is not a day such as \"sat\"";
                        return null;
                    }
                    days |= bit.Value;
                }
                return days;
            }
            if (value is JsonObject bits && bits["value"] is JsonNumber number && number.IsInteger && !number.IsNegative)
            {
                ulong days = ulong.Parse(number.Text, CultureInfo.InvariantCulture);
                if (days > SettingTable.AllDays)
                {
                    problem = "value " + number.Text + " holds bits that name no day (0x7F)";
                    return null;
                }
                if (bits.Contains("names"))
                {
                    var expected = (List<object?>)Modes.DaysJson((uint)days)["names"]!;
                    if (!(bits["names"] is List<object?> given) || !given.SequenceEqual(expected))
                    {
                        problem = "names do not match its value " + number.Text;
                        return null;
                    }
                }
                return (uint)days;
            }
            problem = "must be a bit set {\"value\": 65, \"names\": [...]}, a list of days such as [\"sat\", \"sun\"], or \"sat,sun\"";
            return null;
        }
    }

    internal sealed class DocumentException : Exception
    {
        internal DocumentException(IEnumerable<string> problems, bool local = false)
            : base(string.Join(Environment.NewLine, problems))
        {
            Local = local;
        }

        // The file could not be read, rather than read and found wrong.
        internal bool Local { get; }
    }
}
