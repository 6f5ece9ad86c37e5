// vexo-agent-sim as a process on the build's endpoint. The build passes the
// program and the endpoint directory in VEXO_AGENT_SIM and VEXO_PIPE_DIR.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Runtime.InteropServices;
using System.Threading;
using Xunit;

// One endpoint and one process-wide connection: the tests run one at a time.
[assembly: CollectionBehavior(DisableTestParallelization = true)]

namespace Vexo.Tests
{
    internal static class Build
    {
        internal static string Setting(string name)
        {
            string? value = Environment.GetEnvironmentVariable(name);
            if (string.IsNullOrEmpty(value)) Assert.Fail(name + " is not set: run the tests through ctest");
            return value!;
        }

        internal static string Endpoint => Path.Combine(Setting("VEXO_PIPE_DIR"), "vexoConfigPipe");

        // A fresh endpoint: nothing left by an agent that died.
        internal static void ClearEndpoint()
        {
            Directory.CreateDirectory(Setting("VEXO_PIPE_DIR"));
            if (File.Exists(Endpoint) || Directory.Exists(Endpoint)) File.Delete(Endpoint);
        }

        // A program run to its end: its exit code and what it wrote on standard output.
        internal static (int ExitCode, string Output) Run(ProcessStartInfo start, int seconds = 120)
        {
            start.UseShellExecute = false;
            start.RedirectStandardOutput = true;
            start.RedirectStandardError = true;
            using var program = Process.Start(start)!;
            var error = program.StandardError.ReadToEndAsync();
            string output = program.StandardOutput.ReadToEnd();
            if (!program.WaitForExit(seconds * 1000))
            {
                program.Kill(true);
                Assert.Fail(start.FileName + " " + start.Arguments + " did not end within " + seconds + " s");
            }
            return (program.ExitCode, output + error.Result);
        }
    }

    // Started with --verbose: the agent writes one line per request on its standard error.
    public sealed class AgentProcess : IDisposable
    {
        private readonly Process _process;
        private readonly List<string> _log = new List<string>();

        [DllImport("libc", SetLastError = true)]
        private static extern int kill(int pid, int signal);

        private const int SIGTERM = 15;

        internal AgentProcess(params string[] arguments)
        {
            Build.ClearEndpoint();
            var start = new ProcessStartInfo(Build.Setting("VEXO_AGENT_SIM"))
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
                RedirectStandardError = true,
            };
            start.ArgumentList.Add("--verbose");
            foreach (string argument in arguments) start.ArgumentList.Add(argument);
            _process = Process.Start(start)!;
            _process.ErrorDataReceived += (sender, line) =>
            {
                if (line.Data == null) return;
                lock (_log) _log.Add(line.Data);
            };
            _process.BeginErrorReadLine();
            string? ready = _process.StandardOutput.ReadLine();
            if (ready == null || !ready.Contains("serving"))
            {
                _process.WaitForExit(10000);
                throw new InvalidOperationException("the agent did not start: " + ready + " " + string.Join("\n", Log()));
            }
        }

        internal string[] Log()
        {
            lock (_log) return _log.ToArray();
        }

        // The requests `action` sent, as the agent logged them: a marker request after the
        // action shows when every line of it has arrived.
        internal string[] RequestsOf(Action action)
        {
            int before = Log().Length;
            action();
            Assert.NotEqual(0xFFFFFFFF, AgentConnect.vexoGetNumberOfCycles());
            var deadline = DateTime.UtcNow.AddSeconds(10);
            while (true)
            {
                string[] lines = Log().Skip(before).ToArray();
                int marker = Array.FindLastIndex(lines, l => l.Contains("VEXO_CONFIG_ID_NUMBER_OF_CYCLES"));
                if (marker >= 0) return lines.Take(marker).ToArray();
                if (DateTime.UtcNow > deadline) Assert.Fail("the agent logged no marker request");
                Thread.Sleep(5);
            }
        }

        public void Dispose()
        {
            if (!_process.HasExited) kill(_process.Id, SIGTERM);
            if (!_process.WaitForExit(10000)) _process.Kill();
            _process.Dispose();
        }
    }

    // A test with an agent of its own, connected from the test's start to its end.
    public abstract class AgentFixture : IDisposable
    {
        private readonly string _stateDirectory;

        protected AgentProcess Agent { get; }

        protected string StatePath => Path.Combine(_stateDirectory, "state.json");

        protected virtual string[] AgentArguments() => Array.Empty<string>();

        // The agent's state document to start from, or null for its defaults.
        protected virtual string? InitialState() => null;

        protected AgentFixture()
        {
            _stateDirectory = Path.Combine(Path.GetTempPath(), "vexo-dotnet-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(_stateDirectory);
            var arguments = new List<string>(AgentArguments());
            string? state = InitialState();
            if (state != null)
            {
                File.WriteAllText(StatePath, state);
                arguments.Add("--state");
                arguments.Add(StatePath);
            }
            Agent = new AgentProcess(arguments.ToArray());
            Assert.Equal(0u, AgentConnect.vexoConnect());
        }

        public void Dispose()
        {
            AgentConnect.vexoDisconnect();
            Agent.Dispose();
            Directory.Delete(_stateDirectory, true);
        }
    }
}
