// Get-VexoStatus, Get-VexoCycle, Get-VexoError and Restore-VexoDefault.
using System;
using System.Globalization;
using System.Management.Automation;

namespace Vexo.PowerShell
{
    internal static class History
    {
        internal static VexoCycle Cycle(AgentSession session, VEXO_CYCLE_DATA_CLR record, string which)
        {
            var wake = (VEXO_WAKEUP_REASON)record.WakeReason;
            var suspend = (VEXO_SUSPEND_REASON)record.SleepReason;
            var state = (VEXO_STATES)record.VEXOStateBeforeSuspend;
            return new VexoCycle
            {
                Which = which,
                SleepTime = Times.FromSeconds(record.SleepTimeStamp),
                WakeTime = Times.FromSeconds(record.WakeTimeStamp),
                WakeDuration = TimeSpan.FromSeconds(record.WakeDuration),
                WakeReason = wake,
                WakeReasonText = session.TryGetNameStringOfWakeReason(wake, out string? w) ? w : "",
                SuspendReason = suspend,
                SuspendReasonText = session.TryGetNameStringOfSuspendReason(suspend, out string? s) ? s : "",
                StateBeforeSuspend = state,
                StateBeforeSuspendText = session.TryGetNameStringOfVEXOState(state, out string? t) ? t : "",
                Record = record,
            };
        }

        internal static VexoError Error(AgentSession session, VEXO_ERROR_DATA_CLR record, string which)
        {
            var code = (VEXO_ERROR_CODE)record.ErrorCode;
            return new VexoError
            {
                Which = which,
                Time = Times.FromSeconds(record.ErrorTimeStamp),
                Code = record.ErrorCode,
                CodeName = Enum.IsDefined(typeof(VEXO_ERROR_CODE), code) ? code.ToString()
                                                                         : record.ErrorCode.ToString(CultureInfo.InvariantCulture),
                Text = session.TryGetErrorStringByCode(code, out string? text) ? text : "",
            };
        }

        // A history entry the agent does not have (NO_MORE_DATA) is no failure: it is left out.
        internal static bool Absent(VexoException error) =>
            error.Status == VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_NO_MORE_DATA;
    }

    /// <summary>The agent's settings, modes, features, counters, last cycle and last error.</summary>
    [Cmdlet(VerbsCommon.Get, "VexoStatus")]
    [OutputType(typeof(VexoStatus))]
    public sealed class GetVexoStatusCommand : VexoCmdlet
    {
        protected override void EndProcessing()
        {
            AgentSession session = Session;
            var status = new VexoStatus
            {
                Endpoint = ConnectDiagnosis.Endpoint(),
                LibraryVersion = AgentConnect.vexoGetVersionClr(),
            };
            uint? Read(string name)
            {
                uint? value = SettingReads.Read(session, SettingTable.Find(name)!, out VexoCmdletException? failure);
                if (!value.HasValue) Fail(failure!);
                return value;
            }
            string? Text(string name)
            {
                uint? value = Read(name);
                return value.HasValue ? SettingTable.TextOf(SettingTable.Find(name)!, value.Value) : null;
            }
            status.Enabled = Read("enabled") is uint on ? on != 0 : (bool?)null;
            status.DaytimeSleepSeconds = Read("daytime-sleep");
            status.NighttimeSleepSeconds = Read("nighttime-sleep");
            status.Dusk = Text("dusk");
            status.Dawn = Text("dawn");
            status.RemoteWake = Read("remote-wake") is uint rw ? rw != 0 : (bool?)null;
            status.EnterpriseMode = Read("enterprise-mode") is uint em ? em != 0 : (bool?)null;
            status.HibernateOption = Read("hibernate-option") is uint ho ? ho != 0 : (bool?)null;
            status.BiosPassword = Read("bios-password") is uint bp ? bp != 0 : (bool?)null;
            status.FeaturesAvailable = Text("feature-availability");
            status.FeaturesCapable = Text("feature-capability");
            status.Cycles = Read("cycles");
            status.Errors = Read("error-count");
            Try(() => status.NighttimeMode = Modes.Summary(session.GetNighttimeMode()), "night-time mode", false, "night-time mode");
            Try(() => status.WeekendMode = Modes.Summary(session.GetWeekendMode()), "weekend mode", false, "weekend mode");
            if (session.TryGetLastCycle(out VEXO_CYCLE_DATA_CLR? cycle)) status.LastCycle = History.Cycle(session, cycle, "Last");
            if (session.TryGetLastError(out VEXO_ERROR_DATA_CLR? error)) status.LastError = History.Error(session, error, "Last");
            WriteObject(status);
        }
    }

    /// <summary>The agent's last and previous sleep/wake cycles.</summary>
    [Cmdlet(VerbsCommon.Get, "VexoCycle")]
    [OutputType(typeof(VexoCycle))]
    public sealed class GetVexoCycleCommand : VexoCmdlet
    {
        /// <summary>Only the last cycle.</summary>
        [Parameter]
        public SwitchParameter Last { get; set; }

        protected override void EndProcessing()
        {
            AgentSession session = Session;
            Write(() => session.GetLastCycle(), "Last");
            if (!Last) Write(() => session.GetPreviousCycle(), "Previous");
        }

        private void Write(Func<VEXO_CYCLE_DATA_CLR> read, string which)
        {
            VEXO_CYCLE_DATA_CLR? record = null;
            try
            {
                record = read();
            }
            catch (VexoException error) when (History.Absent(error))
            {
            }
            catch (VexoException error)
            {
                Fail(VexoCmdletException.FromStatus((uint)error.Status, which, false, which.ToLowerInvariant() + " cycle"));
            }
            if (record != null) WriteObject(History.Cycle(Session, record, which));
        }
    }

    /// <summary>The agent's last and previous errors, overall and per feature, with their texts.</summary>
    [Cmdlet(VerbsCommon.Get, "VexoError")]
    [OutputType(typeof(VexoError))]
    public sealed class GetVexoErrorCommand : VexoCmdlet
    {
        /// <summary>Only these entries: Last, Previous, LastPeriodicWake, PreviousPeriodicWake,
        /// LastNetDetect, PreviousNetDetect, LastRemoteWake, PreviousRemoteWake.</summary>
        [Parameter(Position = 0)]
        [ValidateSet("Last", "Previous", "LastPeriodicWake", "PreviousPeriodicWake", "LastNetDetect", "PreviousNetDetect",
                     "LastRemoteWake", "PreviousRemoteWake", IgnoreCase = true)]
        public string[]? Which { get; set; }

        protected override void EndProcessing()
        {
            AgentSession s = Session;
            var entries = new (string, Func<VEXO_ERROR_DATA_CLR>)[]
            {
                ("Last", s.GetLastError), ("Previous", s.GetPreviousError),
                ("LastPeriodicWake", s.GetLastPeriodicWakeError), ("PreviousPeriodicWake", s.GetPreviousPeriodicWakeError),
                ("LastNetDetect", s.GetLastNetDetectError), ("PreviousNetDetect", s.GetPreviousNetDetectError),
                ("LastRemoteWake", s.GetLastRemoteWakeError), ("PreviousRemoteWake", s.GetPreviousRemoteWakeError),
            };
            foreach ((string which, Func<VEXO_ERROR_DATA_CLR> read) in entries)
            {
                if (Which != null && Array.FindIndex(Which, w => string.Equals(w, which, StringComparison.OrdinalIgnoreCase)) < 0)
                {
                    continue;
                }
                VEXO_ERROR_DATA_CLR? record = null;
                try
                {
                    record = read();
                }
                catch (VexoException error) when (History.Absent(error))
                {
                }
                catch (VexoException error)
                {
                    Fail(VexoCmdletException.FromStatus((uint)error.Status, which, false, which));
                }
                if (record != null) WriteObject(History.Error(s, record, which));
            }
        }
    }

    /// <summary>Brings back the agent's default settings.</summary>
    [Cmdlet(VerbsData.Restore, "VexoDefault", SupportsShouldProcess = true, ConfirmImpact = ConfirmImpact.High)]
    [OutputType(typeof(void))]
    public sealed class RestoreVexoDefaultCommand : VexoCmdlet
    {
        protected override void EndProcessing()
        {
            string target = ConnectDiagnosis.Endpoint();
            if (!ShouldProcess(target, "Restore the agent's default settings")) return;
            Try(() => Session.RestoreDefaults(), target, true, "restore-defaults");
        }
    }
}
