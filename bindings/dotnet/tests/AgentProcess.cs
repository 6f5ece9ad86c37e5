// vexo-agent-sim as a process on the build's endpoint. The build passes the
// program and the endpoint directory in VEXO_AGENT_SIM and VEXO_PIPE_DIR.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Threading;
using Mono.Unix.Native;
using NUnit.Framework;

namespace Vexo.Tests
{
    internal static class Build
    {
        internal static string Setting(string name)
        {
            string value = Environment.GetEnvironmentVariable(name);
            if (string.IsNullOrEmpty(value)) Assert.Fail(name + " is not set: run the tests through ctest");
            return value;
        }

        internal static string Endpoint
        {
            get { return Path.Combine(Setting("VEXO_PIPE_DIR"), "vexoConfigPipe"); }
        }

        // A fresh endpoint: nothing left by an agent that died.
        internal static void ClearEndpoint()
        {
            Directory.CreateDirectory(Setting("VEXO_PIPE_DIR"));
            if (File.Exists(Endpoint) || Directory.Exists(Endpoint)) File.Delete(Endpoint);
        }
    }

    // Started with --verbose: the agent writes one line per request on its standard error.
    public sealed class AgentProcess : IDisposable
    {
        private readonly Process _process;
        private readonly List<string> _log = new List<string>();

        internal AgentProcess(params string[] arguments)
        {
            Build.ClearEndpoint();
            var start = new ProcessStartInfo(Build.Setting("VEXO_AGENT_SIM"),
                                             string.Join(" ", new[] { "--verbose" }.Concat(arguments.Select(Quote))))
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
                RedirectStandardError = true,
            };
            _process = Process.Start(start);
            _process.ErrorDataReceived += (sender, line) =>
            {
                if (line.Data == null) return;
                lock (_log) _log.Add(line.Data);
            };
            _process.BeginErrorReadLine();
            string ready = _process.StandardOutput.ReadLine();
            if (ready == null || !ready.Contains("serving"))
            {
                _process.WaitForExit(10000);
                throw new InvalidOperationException("the agent did not start: " + ready + " " + string.Join("\n", Log()));
            }
        }

        private static string Quote(string argument)
        {
            return "'" + argument.Replace("'", "'\\''") + "'";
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
            Assert.AreNotEqual(0xFFFFFFFF, AgentConnect.vexoGetNumberOfCycles(), "the marker request failed");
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
            if (!_process.HasExited) Syscall.kill(_process.Id, Signum.SIGTERM);
            if (!_process.WaitForExit(10000)) _process.Kill();
            _process.Dispose();
        }
    }

    // A fixture with one agent for all its tests, connected from the first test to the last.
    public abstract class AgentFixture
    {
        protected AgentProcess Agent { get; private set; }
        private string _stateDirectory;

        protected virtual string[] AgentArguments()
        {
            return new string[0];
        }

        // The agent's state document to start from, or null for its defaults.
        protected virtual string InitialState()
        {
            return null;
        }

        protected string StatePath
        {
            get { return Path.Combine(_stateDirectory, "state.json"); }
        }

        [TestFixtureSetUp]
        public void StartAgent()
        {
            _stateDirectory = Path.Combine(Path.GetTempPath(), "vexo-dotnet-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(_stateDirectory);
            var arguments = new List<string>(AgentArguments());
            string state = InitialState();
            if (state != null)
            {
                File.WriteAllText(StatePath, state);
                arguments.Add("--state");
                arguments.Add(StatePath);
            }
            Agent = new AgentProcess(arguments.ToArray());
            Assert.AreEqual(0u, AgentConnect.vexoConnect());
        }

        [TestFixtureTearDown]
        public void StopAgent()
        {
            AgentConnect.vexoDisconnect();
            if (Agent != null) Agent.Dispose();
            Directory.Delete(_stateDirectory, true);
        }
    }
}
