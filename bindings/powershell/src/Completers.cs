// Tab completion: the settings' names, and the values of the settings whose
// values are few (the switches).
using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using System.Management.Automation;
using System.Management.Automation.Language;

namespace Vexo.PowerShell
{
    internal static class Completion
    {
        internal static IEnumerable<CompletionResult> Of(IEnumerable<string> words, string typed, Func<string, string> tooltip)
        {
            string start = typed.Trim('\'', '"');
            return words.Where(w => w.StartsWith(start, StringComparison.OrdinalIgnoreCase))
                        .Select(w => new CompletionResult(w, w, CompletionResultType.ParameterValue, tooltip(w)));
        }

        internal static string Tooltip(string name) => SettingTable.Find(name)?.Label ?? name;
    }

    public sealed class SettingNameCompleter : IArgumentCompleter
    {
        public IEnumerable<CompletionResult> CompleteArgument(string commandName, string parameterName, string wordToComplete,
                                                              CommandAst commandAst, IDictionary fakeBoundParameters) =>
            Completion.Of(SettingTable.Names(false), wordToComplete, Completion.Tooltip);
    }

    public sealed class WritableSettingNameCompleter : IArgumentCompleter
    {
        public IEnumerable<CompletionResult> CompleteArgument(string commandName, string parameterName, string wordToComplete,
                                                              CommandAst commandAst, IDictionary fakeBoundParameters) =>
            Completion.Of(SettingTable.Names(true), wordToComplete, Completion.Tooltip);
    }

    public sealed class SettingValueCompleter : IArgumentCompleter
    {
        public IEnumerable<CompletionResult> CompleteArgument(string commandName, string parameterName, string wordToComplete,
                                                              CommandAst commandAst, IDictionary fakeBoundParameters)
        {
            Setting? setting = fakeBoundParameters.Contains("Name") ? SettingTable.Find(fakeBoundParameters["Name"]?.ToString() ?? "") : null;
            if (setting == null) return Enumerable.Empty<CompletionResult>();
            switch (setting.Unit)
            {
                case Unit.Switch:
                case Unit.DisabledFlag:
                    return Completion.Of(new[] { "on", "off" }, wordToComplete, w => setting.Label + " " + w);
                case Unit.Flag:
                    return Completion.Of(new[] { "yes", "no" }, wordToComplete, w => setting.Label + " " + w);
                default:
                    return Enumerable.Empty<CompletionResult>();
            }
        }
    }
}
