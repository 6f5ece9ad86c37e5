// What every cmdlet of the module shares: -TimeoutSec, the session opened at
// first need and closed once, and error records whose category tells the
// reason, in vexoctl's words.
using System;
using System.Globalization;
using System.Management.Automation;

namespace Vexo.PowerShell
{
    internal static class Errors
    {
        // "VEXO_CONFIG_STATUS_INVALID_DATA (9)", as vexoctl names a status.
        internal static string StatusText(uint status)
        {
            var named = (VEXO_CONFIG_STATUS)status;
            string number = status.ToString(CultureInfo.InvariantCulture);
            return Enum.IsDefined(typeof(VEXO_CONFIG_STATUS), named) ? named + " (" + number + ")" : "status " + number;
        }

        internal static bool TimedOut(uint status) =>
            status == (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_TIMEOUT && AgentConnect.vexoGetExchangeTimeout() != 0;

        // "10 s", "0.5 s": the limit in force, as vexoctl prints it.
        internal static string TimeLimitText() =>
            (AgentConnect.vexoGetExchangeTimeout() / 1000.0).ToString("0.#####", CultureInfo.InvariantCulture) + " s";

        // vexoctl's words for a status an operation returned.
        internal static string StatusMessage(uint status)
        {
            string text = StatusText(status);
            if (TimedOut(status))
            {
                return "no answer from the agent at " + ConnectDiagnosis.Endpoint() + " within " + TimeLimitText() + ": " + text;
            }
            switch ((VEXO_CONFIG_STATUS)status)
            {
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED:
                    return "the exchange with the agent failed: " + text;
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OUT_OF_MEMORY:
                    return "the library ran out of memory: " + text;
                default:
                    return "the agent answered " + text;
            }
        }

        // The category of a status: a time-out, a broken exchange, or an answer that
        // refuses (InvalidArgument for a put, ReadError for a reading).
        internal static ErrorCategory CategoryOf(uint status, bool put)
        {
            if (TimedOut(status)) return ErrorCategory.OperationTimeout;
            switch ((VEXO_CONFIG_STATUS)status)
            {
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED:
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_PIPE_BROKEN:
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_UNABLE_TO_OPEN_PIPE:
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_PIPE_BUSY:
                    return ErrorCategory.ConnectionError;
                case VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OUT_OF_MEMORY:
                    return ErrorCategory.ResourceUnavailable;
                default:
                    return put ? ErrorCategory.InvalidArgument : ErrorCategory.ReadError;
            }
        }

        internal static ErrorCategory CategoryOf(ConnectProblem problem)
        {
            switch (problem.Reason)
            {
                case "untrusted":
                    return ErrorCategory.SecurityError;
                case "access_denied":
                    return ErrorCategory.PermissionDenied;
                case "absent":
                case "not_listening":
                case "busy":
                    return ErrorCategory.ResourceUnavailable;
                default:
                    return ErrorCategory.ConnectionError;
            }
        }

        internal static string IdOf(uint status) =>
            "Vexo." + (Enum.IsDefined(typeof(VEXO_CONFIG_STATUS), (VEXO_CONFIG_STATUS)status)
                ? ((VEXO_CONFIG_STATUS)status).ToString().Replace("VEXO_CONFIG_STATUS_", "")
                : "Status" + status.ToString(CultureInfo.InvariantCulture));
    }

    // An agent's answer or a local problem, as the error record it becomes.
    public sealed class VexoCmdletException : Exception
    {
        internal VexoCmdletException(string message, ErrorCategory category, string errorId, object? target,
                                     uint? status = null, string? reason = null, Exception? inner = null)
            : base(message, inner)
        {
            Category = category;
            ErrorId = errorId;
            Target = target;
            Status = status.HasValue ? (VEXO_CONFIG_STATUS?)status.Value : null;
            Reason = reason;
        }

        /// <summary>The category of the error record.</summary>
        public ErrorCategory Category { get; }

        /// <summary>The error record's identifier, as <c>Vexo.Untrusted</c> or <c>Vexo.INVALID_DATA</c>.</summary>
        public string ErrorId { get; }

        /// <summary>What the error is about: a setting's name, a file.</summary>
        public object? Target { get; }

        /// <summary>The status the library or the agent gave, when there is one.</summary>
        public VEXO_CONFIG_STATUS? Status { get; }

        /// <summary>For a failed connect, vexoctl's reason: absent, not_listening, busy, untrusted, ...</summary>
        public string? Reason { get; }

        internal ErrorRecord Record() => new ErrorRecord(this, ErrorId, Category, Target);

        internal static VexoCmdletException FromStatus(uint status, object? target, bool put, string? prefix = null)
        {
            string message = Errors.StatusMessage(status);
            return new VexoCmdletException(prefix == null ? message : prefix + ": " + message,
                                           Errors.CategoryOf(status, put), Errors.IdOf(status), target, status);
        }
    }

    public abstract class VexoCmdlet : PSCmdlet, IDisposable
    {
        // The exchange time limit is the process's: the cmdlets at work (those of one
        // pipeline, of several runspaces) share it; the limit the process had before
        // the first of them is put back when the last has ended.
        private static readonly object s_limitLock = new object();
        private static int s_cmdletsAtWork;
        private static uint s_limitBefore;

        private AgentSession? _session;
        private uint _connectStatus;
        private bool _counted;

        /// <summary>Seconds to wait for each answer of the agent; 0 waits without a limit.</summary>
        [Parameter]
        [ValidateRange(0, 2147483)]
        public int TimeoutSec { get; set; } = 10;

        protected override void BeginProcessing()
        {
            try
            {
                lock (s_limitLock)
                {
                    if (s_cmdletsAtWork++ == 0) s_limitBefore = AgentConnect.vexoGetExchangeTimeout();
                    _counted = true;
                }
                ApplyLimit();
            }
            catch (DllNotFoundException error)
            {
                ThrowTerminatingError(new ErrorRecord(error, "Vexo.NativeLibraryNotFound", ErrorCategory.ResourceUnavailable, null));
            }
        }

        // This cmdlet's limit, from its next exchange on.
        private void ApplyLimit() => AgentConnect.vexoSetExchangeTimeout((uint)TimeoutSec * 1000u);

        // The session, connected at first need, with this cmdlet's time limit in force;
        // a failed connect ends the cmdlet.
        protected AgentSession Session
        {
            get
            {
                ApplyLimit();
                if (_session != null) return _session;
                // An endpoint that opens at the second look, after the library's connect
                // failed, tells of an agent refused for its account, or of one that has
                // just come up or come free: the connect is tried once more to tell which.
                ConnectProblem? problem = null;
                for (int attempt = 0; attempt < 2 && (problem == null || problem.Reason == "untrusted"); ++attempt)
                {
                    uint status;
                    try
                    {
                        _session = AgentSession.Open();
                        return _session;
                    }
                    catch (VexoException error)
                    {
                        status = (uint)error.Status;
                    }
                    catch (DllNotFoundException error)
                    {
                        ThrowTerminatingError(new ErrorRecord(error, "Vexo.NativeLibraryNotFound", ErrorCategory.ResourceUnavailable, null));
                        throw;
                    }
                    problem = ConnectDiagnosis.Diagnose(status);
                    _connectStatus = status;
                }
                var failure = new VexoCmdletException(problem!.Message, Errors.CategoryOf(problem),
                                                      "Vexo.Connect." + problem.Reason, ConnectDiagnosis.Endpoint(), _connectStatus,
                                                      problem.Reason);
                ThrowTerminatingError(failure.Record());
                throw failure;
            }
        }

        // Runs an operation of the session; a VexoException becomes the error record
        // of its status (terminating for a time-out or a broken exchange).
        protected bool Try(Action action, object? target, bool put, string? prefix = null)
        {
            try
            {
                action();
                return true;
            }
            catch (VexoException error)
            {
                Fail(VexoCmdletException.FromStatus((uint)error.Status, target, put, prefix));
                return false;
            }
        }

        // A failure of one item: written as an error, except for a time-out and a broken
        // exchange, after which nothing more is asked of the agent.
        protected void Fail(VexoCmdletException failure)
        {
            if (failure.Category == ErrorCategory.OperationTimeout || failure.Category == ErrorCategory.ConnectionError)
            {
                ThrowTerminatingError(failure.Record());
            }
            WriteError(failure.Record());
        }

        public void Dispose()
        {
            _session?.Dispose();
            _session = null;
            if (!_counted) return;
            _counted = false;
            lock (s_limitLock)
            {
                if (--s_cmdletsAtWork == 0) AgentConnect.vexoSetExchangeTimeout(s_limitBefore);
            }
        }
    }
}
