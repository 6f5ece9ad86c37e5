// The opt-in time limit of an exchange: an agent that holds its answers to
// some items until the test lets them go, with a limit of 200 ms. Every form
// of operation ends with its time-out result without waiting for the answer,
// the next exchange gets its own answer, never the late one; without a limit
// the held answer, once let go, is taken.
using System;
using System.Diagnostics;
using System.Threading;
using Xunit;

namespace Vexo.Tests
{
    public sealed class TimeLimits : IDisposable
    {
        private const uint OK = 0;
        private const uint Timeout = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_TIMEOUT;
        // How long the agent holds an answer the test never lets go: a client that waits for
        // it instead of giving up gets it then, and fails its test rather than hanging it.
        private const int LongestHoldMs = 20000;
        // How far beyond the limit a cut exchange may end: far more than the library takes,
        // short of the longest hold.
        private const int GenerousOvershootMs = 10000;
        // Dusk, the error texts and night-time mode; every other item answers at once.
        private static bool Slow(int item) => item == 5 || item == 18 || item == 40;
        private readonly FakeAgent _agent;
        private readonly ManualResetEventSlim _held = new ManualResetEventSlim();
        private readonly ManualResetEventSlim _letGo = new ManualResetEventSlim();

        private byte[] Answer(byte[] request)
        {
            int item = FakeAgent.Item(request);
            if (Slow(item))
            {
                _held.Set();
                _letGo.Wait(LongestHoldMs);
            }
            // GETs of 4-byte items: the item's number as the value; texts and records as zeros.
            byte[] payload = item switch
            {
                5 or 3 => BitConverter.GetBytes((uint)(item * 100)),
                18 => System.Text.Encoding.UTF8.GetBytes("an error\0"),
                40 => new byte[16],
                _ => new byte[0],
            };
            return FakeAgent.Response(item, OK, payload);
        }

        public TimeLimits()
        {
            _agent = new FakeAgent(Answer);
            Assert.Equal(0u, AgentConnect.vexoConnect());
        }

        public void Dispose()
        {
            AgentConnect.vexoSetExchangeTimeout(0);
            AgentConnect.vexoDisconnect();
            _letGo.Set();
            _agent.Dispose();
            _held.Dispose();
            _letGo.Dispose();
        }

        // The operation's result; it ended without waiting for a held answer.
        private static T Within<T>(int limitMs, Func<T> operation)
        {
            var watch = Stopwatch.StartNew();
            T result = operation();
            Assert.InRange(watch.ElapsedMilliseconds, 0, limitMs + GenerousOvershootMs);
            return result;
        }

        [Fact]
        public void The_limit_reads_back_as_set_and_0_is_the_default()
        {
            Assert.Equal(0u, AgentConnect.vexoGetExchangeTimeout());
            Assert.Equal(OK, AgentConnect.vexoSetExchangeTimeout(250));
            Assert.Equal(250u, AgentConnect.vexoGetExchangeTimeout());
            Assert.Equal(OK, AgentConnect.vexoSetExchangeTimeout(0));
            Assert.Equal(0u, AgentConnect.vexoGetExchangeTimeout());
        }

        [Fact]
        public void A_slow_answer_ends_every_form_with_its_time_out_result()
        {
            Assert.Equal(OK, AgentConnect.vexoSetExchangeTimeout(200));
            Assert.Equal(0xFFFFFFFFu, Within(200, () => AgentConnect.vexoGetDuskMinutes()));
            uint dusk = 7;
            Assert.Equal(Timeout, Within(200, () => AgentConnect.vexoGetDuskMinutesChecked(out dusk)));
            Assert.Equal(7u, dusk);
            Assert.Equal(Timeout, Within(200, () => AgentConnect.vexoSetDuskMinutes(60)));
            var night = new _VEXO_NIGHTTIME_MODE { SleepDuration = 9 };
            Assert.Equal(Timeout, Within(200, () => AgentConnect.GetNighttimeMode(ref night)));
            Assert.Equal(9u, night.SleepDuration);
            Assert.Equal(Timeout, Within(200, () => AgentConnect.GetNighttimeMode(new VEXO_NIGHTTIME_MODE_CLR())));
            Assert.Equal("", Within(200, () => AgentConnect.vexoGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW)));
            Assert.Equal(Timeout, Within(200, () => AgentConnect.vexoGetErrorStringByCodeChecked(1020, out string? _)));
            // The next exchange, of a quick item, gets its own answer, not the late one.
            Assert.Equal(300u, Within(200, () => AgentConnect.vexoGetDaytimeSleepDuration()));
        }

        [Fact]
        public void Without_a_limit_the_slow_answer_is_taken()
        {
            // The answer goes once the agent holds the request: the exchange waits for it.
            var releaser = new Thread(() =>
            {
                if (_held.Wait(LongestHoldMs)) _letGo.Set();
            });
            releaser.Start();
            Assert.Equal(500u, AgentConnect.vexoGetDuskMinutes());
            Assert.True(_letGo.IsSet, "the answer came before the agent let it go");
            Assert.Equal(300u, AgentConnect.vexoGetDaytimeSleepDuration());
            releaser.Join();
        }
    }
}
