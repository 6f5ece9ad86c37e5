// Get-VexoSetting, Set-VexoSetting and Test-VexoSetting: the scalar
// settings by vexoctl's names, in vexoctl's value forms.
using System.Collections.Generic;
using System.Linq;
using System.Management.Automation;

namespace Vexo.PowerShell
{
    internal static class SettingReads
    {
        // The setting's value as vexoctl reads it (switches 1 on, 0 off); null with the
        // failure when the agent refused it or gave no value of the setting.
        internal static uint? Read(AgentSession session, Setting setting, out VexoCmdletException? failure)
        {
            failure = null;
            uint raw;
            try
            {
                raw = setting.Read(session);
            }
            catch (VexoException error)
            {
                failure = VexoCmdletException.FromStatus((uint)error.Status, setting.Name, false, setting.Name);
                return null;
            }
            string? problem = SettingTable.CheckValue(setting, raw);
            if (problem != null)
            {
                failure = new VexoCmdletException(setting.Name + ": " + problem, ErrorCategory.InvalidResult,
                                                  "Vexo.NoValueOfTheSetting", setting.Name);
                return null;
            }
            return setting.Unit == Unit.DisabledFlag ? (raw == 0 ? 1u : 0u) : raw;
        }
    }

    /// <summary>Reads settings of the agent.</summary>
    [Cmdlet(VerbsCommon.Get, "VexoSetting")]
    [OutputType(typeof(VexoSetting))]
    public sealed class GetVexoSettingCommand : VexoCmdlet
    {
        /// <summary>vexoctl's names of the settings (wildcards allowed); every setting without it.</summary>
        [Parameter(Position = 0, ValueFromPipeline = true, ValueFromPipelineByPropertyName = true)]
        [ArgumentCompleter(typeof(SettingNameCompleter))]
        [SupportsWildcards]
        public string[]? Name { get; set; }

        protected override void ProcessRecord()
        {
            var chosen = new List<Setting>();
            foreach (string name in Name ?? new[] { "*" })
            {
                if (WildcardPattern.ContainsWildcardCharacters(name))
                {
                    var pattern = new WildcardPattern(name, WildcardOptions.IgnoreCase);
                    chosen.AddRange(SettingTable.All.Where(s => pattern.IsMatch(s.Name)));
                    continue;
                }
                Setting? found = SettingTable.Find(name);
                if (found == null)
                {
                    WriteError(new VexoCmdletException(SettingTable.UnknownName(name, false), ErrorCategory.ObjectNotFound,
                                                       "Vexo.NoSuchSetting", name).Record());
                    continue;
                }
                chosen.Add(found);
            }
            foreach (Setting setting in chosen.Distinct())
            {
                uint? value = SettingReads.Read(Session, setting, out VexoCmdletException? failure);
                if (value.HasValue) WriteObject(new VexoSetting(setting, value.Value));
                else Fail(failure!);
            }
        }
    }

    /// <summary>Changes one setting of the agent.</summary>
    [Cmdlet(VerbsCommon.Set, "VexoSetting", SupportsShouldProcess = true, ConfirmImpact = ConfirmImpact.Medium)]
    [OutputType(typeof(VexoSetting))]
    public sealed class SetVexoSettingCommand : VexoCmdlet
    {
        /// <summary>vexoctl's name of a writable setting, in any case.</summary>
        [Parameter(Mandatory = true, Position = 0, ValueFromPipelineByPropertyName = true)]
        [ArgumentCompleter(typeof(WritableSettingNameCompleter))]
        public string Name { get; set; } = "";

        /// <summary>The value: a bool, a number, or a text in vexoctl's forms (20m, 21:30, on).</summary>
        [Parameter(Mandatory = true, Position = 1, ValueFromPipelineByPropertyName = true)]
        [AllowEmptyString]
        [ArgumentCompleter(typeof(SettingValueCompleter))]
        public object? Value { get; set; }

        /// <summary>Writes the setting as the agent holds it afterwards.</summary>
        [Parameter]
        public SwitchParameter PassThru { get; set; }

        protected override void ProcessRecord()
        {
            Setting? setting = SettingTable.Find(Name);
            if (setting == null || !setting.Writable)
            {
                WriteError(new VexoCmdletException(SettingTable.UnknownName(Name, true),
                                                   setting == null ? ErrorCategory.ObjectNotFound : ErrorCategory.InvalidOperation,
                                                   setting == null ? "Vexo.NoSuchSetting" : "Vexo.ReadOnlySetting", Name).Record());
                return;
            }
            uint? value = SettingTable.Parse(setting, Value, out string problem);
            if (!value.HasValue)
            {
                WriteError(new VexoCmdletException(setting.Name + ": " + problem, ErrorCategory.InvalidArgument,
                                                   "Vexo.NotAValueOfTheSetting", Value).Record());
                return;
            }
            string text = SettingTable.TextOf(setting, value.Value);
            if (!ShouldProcess(setting.Name, "Set to " + text)) return;
            if (!Try(() => setting.Write!(Session, value.Value), setting.Name, true, setting.Name)) return;
            if (PassThru) WriteObject(new VexoSetting(setting, value.Value));
        }
    }

    /// <summary>Whether the agent holds a value.</summary>
    [Cmdlet(VerbsDiagnostic.Test, "VexoSetting")]
    [OutputType(typeof(bool))]
    public sealed class TestVexoSettingCommand : VexoCmdlet
    {
        /// <summary>vexoctl's name of the setting, in any case.</summary>
        [Parameter(Mandatory = true, Position = 0, ValueFromPipelineByPropertyName = true)]
        [ArgumentCompleter(typeof(SettingNameCompleter))]
        public string Name { get; set; } = "";

        /// <summary>The value in any form Set-VexoSetting takes; for read-only settings a number or a bool.</summary>
        [Parameter(Mandatory = true, Position = 1, ValueFromPipelineByPropertyName = true)]
        [AllowEmptyString]
        [ArgumentCompleter(typeof(SettingValueCompleter))]
        public object? Value { get; set; }

        protected override void ProcessRecord()
        {
            Setting? setting = SettingTable.Find(Name);
            if (setting == null)
            {
                WriteError(new VexoCmdletException(SettingTable.UnknownName(Name, false), ErrorCategory.ObjectNotFound,
                                                   "Vexo.NoSuchSetting", Name).Record());
                return;
            }
            uint? wanted = Wanted(setting, out string problem);
            if (!wanted.HasValue)
            {
                WriteError(new VexoCmdletException(setting.Name + ": " + problem, ErrorCategory.InvalidArgument,
                                                   "Vexo.NotAValueOfTheSetting", Value).Record());
                return;
            }
            uint? held = SettingReads.Read(Session, setting, out VexoCmdletException? failure);
            if (!held.HasValue)
            {
                Fail(failure!);
                return;
            }
            WriteObject(held.Value == wanted.Value);
        }

        private uint? Wanted(Setting setting, out string problem)
        {
            if (setting.Writable) return SettingTable.Parse(setting, Value, out problem);
            problem = "";
            object? value = Value is PSObject wrapped ? wrapped.BaseObject : Value;
            if (setting.Unit == Unit.Flag)
            {
                bool? flag = value is bool b ? b : SettingTable.ParseSwitch(value?.ToString() ?? "");
                if (flag.HasValue) return flag.Value ? 1u : 0u;
                problem = SettingTable.Quoted(value?.ToString() ?? "") + " is not yes or no";
                return null;
            }
            string text = value?.ToString() ?? "";
            if (setting.Unit == Unit.AgentSigned && int.TryParse(text, out int signed)) return unchecked((uint)signed);
            if (uint.TryParse(text, out uint number)) return number;
            if (text.StartsWith("0x", System.StringComparison.OrdinalIgnoreCase) &&
                uint.TryParse(text.Substring(2), System.Globalization.NumberStyles.HexNumber, null, out uint bits))
            {
                return bits;
            }
            problem = SettingTable.Quoted(text) + " is not a number";
            return null;
        }
    }
}
