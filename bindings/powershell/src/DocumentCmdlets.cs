// Export-VexoSetting and Import-VexoSetting: the settings document of
// vexoctl. Import is all or nothing, as `vexoctl import` is: the whole file
// is checked, what each setting holds is read, only what differs is put,
// and on a refusal, a time-out or Ctrl+C what was changed is put back.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Management.Automation;
using System.Text;

namespace Vexo.PowerShell
{
    /// <summary>Writes the agent's settings as the document <c>vexoctl import</c> reads.</summary>
    [Cmdlet(VerbsData.Export, "VexoSetting", SupportsShouldProcess = true, ConfirmImpact = ConfirmImpact.Low)]
    [OutputType(typeof(FileInfo))]
    public sealed class ExportVexoSettingCommand : VexoCmdlet
    {
        /// <summary>The file to write.</summary>
        [Parameter(Mandatory = true, Position = 0)]
        public string Path { get; set; } = "";

        /// <summary>Refuses to replace a file that exists.</summary>
        [Parameter]
        public SwitchParameter NoClobber { get; set; }

        /// <summary>Writes the file's FileInfo.</summary>
        [Parameter]
        public SwitchParameter PassThru { get; set; }

        protected override void EndProcessing()
        {
            string file = GetUnresolvedProviderPathFromPSPath(Path);
            if (NoClobber && File.Exists(file))
            {
                ThrowTerminatingError(new ErrorRecord(new IOException("The file '" + file + "' exists; nothing written (-NoClobber)."),
                                                      "Vexo.FileExists", ErrorCategory.ResourceExists, file));
            }
            AgentSession session = Session;
            var scalars = new List<KeyValuePair<Setting, uint>>();
            bool complete = true;
            foreach (Setting setting in SettingsDocument.Writable)
            {
                uint? value = SettingReads.Read(session, setting, out VexoCmdletException? failure);
                if (value.HasValue) scalars.Add(new KeyValuePair<Setting, uint>(setting, value.Value));
                else
                {
                    Fail(failure!);
                    complete = false;
                }
            }
            VEXO_NIGHTTIME_MODE_CLR? nighttime = ReadMode(() => session.GetNighttimeMode(), Modes.Check, "night-time mode");
            VEXO_WEEKEND_MODE_CLR? weekend = ReadMode(() => session.GetWeekendMode(), Modes.Check, "weekend mode");
            if (!complete || nighttime == null || weekend == null)
            {
                ThrowTerminatingError(new ErrorRecord(new InvalidOperationException(
                    file + ": nothing written: not every setting could be read"), "Vexo.ExportIncomplete", ErrorCategory.ReadError, file));
                return;
            }
            string text = SettingsDocument.Write(scalars, nighttime, weekend);
            if (!ShouldProcess(file, "Write the agent's settings")) return;
            string temporary = file + ".vexo-" + Guid.NewGuid().ToString("N").Substring(0, 8) + ".tmp";
            try
            {
                File.WriteAllText(temporary, text, new UTF8Encoding(false));
                if (File.Exists(file)) File.Replace(temporary, file, null);
                else File.Move(temporary, file);
            }
            catch (Exception error) when (error is IOException || error is UnauthorizedAccessException)
            {
                try
                {
                    File.Delete(temporary);
                }
                catch (Exception ignored) when (ignored is IOException || ignored is UnauthorizedAccessException)
                {
                }
                ThrowTerminatingError(new ErrorRecord(error, "Vexo.CannotWrite", ErrorCategory.WriteError, file));
            }
            if (PassThru) WriteObject(new FileInfo(file));
        }

        private T? ReadMode<T>(Func<T> read, Func<T, string?> check, string name) where T : class
        {
            try
            {
                T mode = read();
                string? problem = check(mode);
                if (problem == null) return mode;
                Fail(new VexoCmdletException(name + ": " + problem, ErrorCategory.InvalidResult, "Vexo.NoValueOfTheSetting", name));
            }
            catch (VexoException error)
            {
                Fail(VexoCmdletException.FromStatus((uint)error.Status, name, false, name));
            }
            return null;
        }
    }

    /// <summary>Applies a document that <c>vexoctl export</c> or Export-VexoSetting wrote, all or nothing.</summary>
    [Cmdlet(VerbsData.Import, "VexoSetting", SupportsShouldProcess = true, ConfirmImpact = ConfirmImpact.Medium)]
    [OutputType(typeof(VexoImportItem))]
    public sealed class ImportVexoSettingCommand : VexoCmdlet
    {
        /// <summary>The document.</summary>
        [Parameter(Mandatory = true, Position = 0, ValueFromPipelineByPropertyName = true)]
        [Alias("FullName")]
        public string Path { get; set; } = "";

        /// <summary>Puts every setting of the document, also those that hold its value already.</summary>
        [Parameter]
        public SwitchParameter Force { get; set; }

        private sealed class Change
        {
            internal string Key = "";
            internal string WantedText = "";
            internal Action<AgentSession, bool> Put = (s, back) => { };
            internal Func<AgentSession, string?> ReadOld = s => null;  // the old value's text; null on failure
            internal Func<bool> Differs = () => true;
            internal string OldText = "";
            internal string Outcome = "not_sent";
            internal bool Needed = true;
        }

        private volatile bool _stopRequested;

        protected override void StopProcessing() => _stopRequested = true;

        protected override void ProcessRecord()
        {
            string file = GetResolvedProviderPathFromPSPath(Path, out ProviderInfo provider).FirstOrDefault() ?? Path;
            SettingsPlan plan;
            try
            {
                plan = SettingsDocument.Read(file, Path);
            }
            catch (DocumentException error)
            {
                ThrowTerminatingError(new ErrorRecord(new InvalidDataException(error.Message + Environment.NewLine + Path + ": nothing written"),
                                                      error.Local ? "Vexo.CannotReadDocument" : "Vexo.NotASettingsDocument",
                                                      error.Local ? ErrorCategory.ReadError : ErrorCategory.InvalidData, Path));
                return;
            }
            List<Change> changes = ChangesOf(plan);
            AgentSession session = Session;

            // What each setting holds, for the way back and to put only what differs.
            foreach (Change change in changes)
            {
                string? old = ReadOld(session, change);
                if (old == null)
                {
                    ThrowTerminatingError(new ErrorRecord(new InvalidOperationException(
                        Path + ": nothing written: not every setting could be read first"), "Vexo.ImportNotRead",
                        ErrorCategory.ReadError, Path));
                }
                change.OldText = old!;
                change.Needed = Force || change.Differs();
                if (!change.Needed) change.Outcome = "unchanged";
            }
            List<Change> needed = changes.Where(c => c.Needed).ToList();
            string planText = string.Join(Environment.NewLine, changes.Select(c =>
                c.Key + ": " + (c.Needed ? c.OldText + " -> " + c.WantedText : c.OldText + " (unchanged)")));
            if (needed.Count == 0)
            {
                WriteVerbose(Path + ": every setting holds the document's value already");
                Finish(changes);
                return;
            }
            if (!ShouldProcess(Path + ": " + needed.Count + " of " + changes.Count + " settings change:" + Environment.NewLine + planText,
                               "Apply " + Path + "?" + Environment.NewLine + planText, "Import-VexoSetting"))
            {
                return;
            }

            VexoCmdletException? failure = null;
            foreach (Change change in needed)
            {
                if (_stopRequested) break;
                try
                {
                    change.Put(session, false);
                    change.Outcome = "applied";
                }
                catch (VexoException error)
                {
                    uint status = (uint)error.Status;
                    bool uncertain = Errors.TimedOut(status) || status == (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED;
                    change.Outcome = uncertain ? "unknown" : "refused";
                    failure = VexoCmdletException.FromStatus(status, change.Key, true, Path + ": " + change.Key);
                    break;
                }
            }
            if (failure != null || _stopRequested)
            {
                string? notPutBack = PutBack(session, needed);
                string what = _stopRequested && failure == null ? "stopped" : "refused";
                string summary = notPutBack == null
                    ? Path + ": every change was put back" + (what == "stopped" ? " after the interrupt" : "")
                    : Path + ": not put back, with what they held before: " + notPutBack;
                if (failure == null)
                {
                    // Ctrl+C: the pipeline is stopping, so nothing more is written; the way back is done.
                    throw new PipelineStoppedException();
                }
                var record = new VexoCmdletException(failure.Message + Environment.NewLine + summary, failure.Category, failure.ErrorId,
                                                     failure.Target, (uint?)failure.Status);
                Finish(changes);
                ThrowTerminatingError(record.Record());
            }
            Finish(changes);
        }

        private void Finish(List<Change> changes)
        {
            foreach (Change change in changes)
            {
                WriteObject(new VexoImportItem { Setting = change.Key, Old = change.OldText, New = change.WantedText, Outcome = change.Outcome });
            }
        }

        private static string? ReadOld(AgentSession session, Change change)
        {
            try
            {
                return change.ReadOld(session);
            }
            catch (VexoException)
            {
                return null;
            }
        }

        // Newest change first; after a put back that has had no answer in time the rest
        // are not tried. The keys that may still hold the document's value, or null.
        private static string? PutBack(AgentSession session, List<Change> changes)
        {
            bool stalled = false;
            var left = new List<string>();
            for (int i = changes.Count - 1; i >= 0; --i)
            {
                Change change = changes[i];
                if (change.Outcome != "applied" && change.Outcome != "unknown") continue;
                if (!stalled)
                {
                    try
                    {
                        change.Put(session, true);
                        change.Outcome = "restored";
                        continue;
                    }
                    catch (VexoException error)
                    {
                        stalled = Errors.TimedOut((uint)error.Status);
                    }
                }
                change.Outcome = "not_restored";
                left.Add(change.Key + " (" + change.OldText + ")");
            }
            return left.Count == 0 ? null : string.Join(", ", left);
        }

        private static List<Change> ChangesOf(SettingsPlan plan)
        {
            var changes = new List<Change>();
            foreach (KeyValuePair<Setting, uint> scalar in plan.Scalars)
            {
                Setting setting = scalar.Key;
                uint wanted = scalar.Value, old = 0;
                changes.Add(new Change
                {
                    Key = setting.Key,
                    WantedText = SettingTable.TextOf(setting, wanted),
                    Put = (s, back) => setting.Write!(s, back ? old : wanted),
                    ReadOld = s =>
                    {
                        uint? held = SettingReads.Read(s, setting, out VexoCmdletException? _);
                        if (!held.HasValue) return null;
                        old = held.Value;
                        return SettingTable.TextOf(setting, old);
                    },
                    Differs = () => old != wanted,
                });
            }
            if (plan.Nighttime != null)
            {
                changes.Add(ModeChange(Modes.NighttimeKey, plan.Nighttime, Modes.Summary, Modes.Json, Modes.Check,
                                       s => s.GetNighttimeMode(), (s, mode) => s.ConfigureNighttimeMode(mode)));
            }
            if (plan.Weekend != null)
            {
                changes.Add(ModeChange(Modes.WeekendKey, plan.Weekend, Modes.Summary, Modes.Json, Modes.Check,
                                       s => s.GetWeekendMode(), (s, mode) => s.ConfigureWeekendMode(mode)));
            }
            return changes;
        }

        // A mode is put whole; it differs when one of its fields, in its one form, does.
        private static Change ModeChange<T>(string key, T wanted, Func<T, string> summary, Func<T, JsonObject> json,
                                            Func<T, string?> check, Func<AgentSession, T> read, Action<AgentSession, T> put)
            where T : class
        {
            T? old = null;
            return new Change
            {
                Key = key,
                WantedText = summary(wanted),
                Put = (s, back) => put(s, back ? old! : wanted),
                ReadOld = s =>
                {
                    old = read(s);
                    return check(old) == null ? summary(old) : null;
                },
                Differs = () => JsonWriter.Write(json(old!)) != JsonWriter.Write(json(wanted)),
            };
        }
    }
}
