// AgentSession: Open() connects or throws, Dispose() disconnects once; each
// operation gives the static operation's result or throws its status, each
// Try form gives false and null instead. The nullable annotations hold: the
// Try forms' outputs are used below without a null check (warnings are errors).
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using Xunit;

namespace Vexo.Tests
{
    internal static class SessionMethods
    {
        // Every read of a session with the arguments it is called with here: the getters
        // without parameters and the texts of one member each.
        internal static IEnumerable<(MethodInfo Method, object[] Arguments)> Reads(string prefix)
        {
            foreach (MethodInfo method in typeof(AgentSession).GetMethods(BindingFlags.Public | BindingFlags.Instance)
                         .Where(m => m.DeclaringType == typeof(AgentSession)).OrderBy(m => m.Name))
            {
                bool isTry = method.Name.StartsWith("Try", StringComparison.Ordinal);
                if (isTry != (prefix == "Try")) continue;
                string name = isTry ? method.Name.Substring(3) : method.Name;
                if (!name.StartsWith("Get", StringComparison.Ordinal) && !name.StartsWith("Is", StringComparison.Ordinal)) continue;
                if (method.ReturnType == typeof(void) || method.IsSpecialName) continue;
                ParameterInfo[] parameters = method.GetParameters();
                var arguments = new object[parameters.Length];
                for (int i = 0; i < parameters.Length; ++i)
                {
                    Type type = parameters[i].ParameterType;
                    arguments[i] = type.IsByRef ? null! : Enum.ToObject(type, Enum.GetValues(type).Cast<object>().First());
                }
                yield return (method, arguments);
            }
        }

        internal static object? Invoke(AgentSession session, MethodInfo method, object[] arguments)
        {
            try
            {
                return method.Invoke(session, arguments);
            }
            catch (TargetInvocationException error) when (error.InnerException != null)
            {
                throw error.InnerException;
            }
        }
    }

    public sealed class Sessions : IDisposable
    {
        private readonly AgentProcess _agent = new AgentProcess();

        public void Dispose()
        {
            _agent.Dispose();
        }

        [Fact]
        public void Open_is_one_client_and_dispose_disconnects_it_once()
        {
            uint clients = AgentConnect.vexoGetNumberOfClients();
            var session = AgentSession.Open();
            Assert.True(session.IsOpen);
            Assert.Equal(clients + 1, AgentConnect.vexoGetNumberOfClients());
            using (AgentSession.Open()) Assert.Equal(clients + 2, AgentConnect.vexoGetNumberOfClients());
            session.Dispose();
            session.Dispose();
            Assert.False(session.IsOpen);
            Assert.Equal(clients, AgentConnect.vexoGetNumberOfClients());
            Assert.Throws<ObjectDisposedException>(() => session.GetDuskMinutes());
            Assert.Throws<ObjectDisposedException>(() => session.TryGetLastCycle(out _));
        }

        [Fact]
        public void Puts_and_reads_give_what_the_static_operations_give()
        {
            using var session = AgentSession.Open();
            session.SetDuskMinutes(1234);
            Assert.Equal(1234u, session.GetDuskMinutes());
            Assert.True(session.TryGetDuskMinutes(out uint dusk));
            Assert.Equal(1234u, dusk);

            session.ConfigureWeekendMode(new VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = (VEXO_WEEKDAY_SELECT)65, SleepDuration = 7200 });
            Assert.True(session.TryGetWeekendMode(out VEXO_WEEKEND_MODE_CLR? weekend));
            Assert.Equal("VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = E_VEXO_WEEKDAY_SUNDAY | E_VEXO_WEEKDAY_SATURDAY, SleepDuration = 7200 }",
                         weekend.ToString());

            var cycle = new VEXO_CYCLE_DATA_CLR();
            Assert.Equal(0u, AgentConnect.vexoGetLastCycle(cycle));
            Assert.Equal(cycle.ToString(), session.GetLastCycle().ToString());
            Assert.True(session.TryGetErrorStringByCode((VEXO_ERROR_CODE)1020, out string? text));
            Assert.NotEqual(0, text.Length);
            Assert.Equal(AgentConnect.vexoGetErrorStringByCode((VEXO_ERROR_CODE)1020), session.GetErrorStringByCode((VEXO_ERROR_CODE)1020));
            Assert.Throws<ArgumentNullException>(() => session.ConfigureNighttimeMode(null!));
        }

        [Fact]
        public void Every_read_and_its_try_form_agree()
        {
            // The agent's defaults have no history before the last entry: those reads are 13.
            using var session = AgentSession.Open();
            var tries = SessionMethods.Reads("Try").ToDictionary(r => r.Method.Name.Substring(3));
            foreach (var (method, arguments) in SessionMethods.Reads("Get"))
            {
                var (tryMethod, tryArguments) = tries[method.Name];
                bool answered = (bool)SessionMethods.Invoke(session, tryMethod, tryArguments)!;
                object? output = tryArguments[tryArguments.Length - 1];
                if (answered)
                {
                    object? value = SessionMethods.Invoke(session, method, arguments);
                    Assert.True(value != null && output != null, method.Name + " gave null");
                    Assert.Equal(value!.ToString(), output!.ToString());
                }
                else
                {
                    var error = Assert.Throws<VexoException>(() => SessionMethods.Invoke(session, method, arguments));
                    Assert.Equal(VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_NO_MORE_DATA, error.Status);
                }
            }
            Assert.Equal(tries.Keys.OrderBy(k => k), SessionMethods.Reads("Get").Select(r => r.Method.Name).OrderBy(k => k));
        }
    }

    // An agent that refuses every item: each read throws the agent's status, named with the
    // static operation that returned it; each Try form gives false and its default.
    public sealed class SessionRefusals : IDisposable
    {
        private readonly AgentProcess _agent = new AgentProcess(
            Enumerable.Range(1, 46).Where(id => id != 7 && id != 8).SelectMany(id => new[] { "--refuse", id.ToString() }).ToArray());

        public void Dispose()
        {
            _agent.Dispose();
        }

        [Fact]
        public void Reads_throw_the_agents_status_and_try_forms_give_false()
        {
            using var session = AgentSession.Open();
            var reads = SessionMethods.Reads("Get").ToList();
            Assert.Contains(reads, r => r.Method.Name == nameof(AgentSession.GetLastCycle));
            Assert.Contains(reads, r => r.Method.Name == nameof(AgentSession.GetErrorStringByCode));
            foreach (var (method, arguments) in reads)
            {
                var error = Assert.Throws<VexoException>(() => SessionMethods.Invoke(session, method, arguments));
                Assert.Equal(VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_ID, error.Status);
                Assert.NotNull(typeof(AgentConnect).GetMethods().FirstOrDefault(m => m.Name == error.Operation));
                Assert.Equal(error.Operation + " returned VEXO_CONFIG_STATUS_INVALID_ID (8)", error.Message);
            }
            foreach (var (method, arguments) in SessionMethods.Reads("Try"))
            {
                Assert.False((bool)SessionMethods.Invoke(session, method, arguments)!, method.Name + " gave true");
                Type output = method.GetParameters().Last().ParameterType.GetElementType()!;
                object? expected = output.IsValueType ? Activator.CreateInstance(output) : null;
                Assert.Equal(expected, arguments[arguments.Length - 1]);
            }
            var put = Assert.Throws<VexoException>(() => session.SetDuskMinutes(60));
            Assert.Equal(nameof(AgentConnect.vexoSetDuskMinutes), put.Operation);
        }
    }
}
