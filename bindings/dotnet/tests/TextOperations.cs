// The text operations through real exchanges with the reference agent: the
// object form, the record form with its buffer of wide characters, and the
// checked form agree; a refusal is an empty text or the agent's status.
using System;
using System.Linq;
using Xunit;

namespace Vexo.Tests
{
    public class TextOperations : AgentFixture
    {
        public delegate uint BufferRead(int value, char[] buffer);
        public delegate uint CheckedRead(int value, out string? text);

        // Object form, record form, checked form; a value the agent knows and one it refuses,
        // with the status of the refusal.
        public static readonly object[][] s_texts =
        {
            new object[] { "error", (Func<int, string>)(v => AgentConnect.vexoGetErrorStringByCode((VEXO_ERROR_CODE)v)),
                           (BufferRead)AgentConnect.vexoGetErrorStringByCode,
                           (CheckedRead)((int v, out string? t) => AgentConnect.vexoGetErrorStringByCodeChecked(v, out t)), 1019, 0, 12u },
            new object[] { "state", (Func<int, string>)(v => AgentConnect.vexoGetNameStringOfVEXOState((VEXO_STATES)v)),
                           (BufferRead)((v, b) => AgentConnect.vexoGetNameStringOfVEXOState((VEXO_STATES)v, b)),
                           (CheckedRead)((int v, out string? t) => AgentConnect.vexoGetNameStringOfVEXOStateChecked((VEXO_STATES)v, out t)), 3, 5, 9u },
            new object[] { "suspend", (Func<int, string>)(v => AgentConnect.vexoGetNameStringOfSuspendReason((VEXO_SUSPEND_REASON)v)),
                           (BufferRead)((v, b) => AgentConnect.vexoGetNameStringOfSuspendReason((VEXO_SUSPEND_REASON)v, b)),
                           (CheckedRead)((int v, out string? t) => AgentConnect.vexoGetNameStringOfSuspendReasonChecked((VEXO_SUSPEND_REASON)v, out t)), 7, 10, 9u },
            new object[] { "wake", (Func<int, string>)(v => AgentConnect.vexoGetNameStringOfWakeReason((VEXO_WAKEUP_REASON)v)),
                           (BufferRead)((v, b) => AgentConnect.vexoGetNameStringOfWakeReason((VEXO_WAKEUP_REASON)v, b)),
                           (CheckedRead)((int v, out string? t) => AgentConnect.vexoGetNameStringOfWakeReasonChecked((VEXO_WAKEUP_REASON)v, out t)), 4, 12, 9u },
        };

        private static string UpToNul(char[] buffer)
        {
            return new string(buffer, 0, Array.IndexOf(buffer, '\0'));
        }

        [Theory, MemberData(nameof(s_texts))]
        public void The_three_forms_agree(string name, Func<int, string> text, BufferRead intoBuffer, CheckedRead read,
                                          int known, int unknown, uint refusal)
        {
            string expected = text(known);
            Assert.False(string.IsNullOrEmpty(expected));
            var buffer = Enumerable.Repeat('x', AgentConnect.TextBufferLength).ToArray();
            Assert.Equal(0u, intoBuffer(known, buffer));
            Assert.Equal(expected, UpToNul(buffer));
                        Assert.Equal(0u, read(known, out string? checkedText));
            Assert.Equal(expected, checkedText);
        }

        [Theory, MemberData(nameof(s_texts))]
        public void A_refused_value_gives_an_empty_text_or_the_agents_status(string name, Func<int, string> text, BufferRead intoBuffer,
                                                                             CheckedRead read, int known, int unknown, uint refusal)
        {
            Assert.Equal("", text(unknown));
            var buffer = Enumerable.Repeat('x', AgentConnect.TextBufferLength).ToArray();
            Assert.Equal(refusal, intoBuffer(unknown, buffer));
            Assert.True(buffer.All(c => c == 'x'), name + ": the buffer is untouched");
            Assert.Equal(refusal, read(unknown, out string? none));
            Assert.Null(none);
        }

        [Fact]
        public void The_error_codes_record_and_checked_forms_take_the_enumeration_too()
        {
            string expected = AgentConnect.vexoGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW);
            Assert.False(string.IsNullOrEmpty(expected));
            var buffer = new char[AgentConnect.TextBufferLength];
            Assert.Equal(0u, AgentConnect.vexoGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW, buffer));
            Assert.Equal(expected, UpToNul(buffer));
            Assert.Equal(0u, AgentConnect.vexoGetErrorStringByCodeChecked(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW, out string? text));
            Assert.Equal(expected, text);
            Assert.Equal(12u, AgentConnect.vexoGetErrorStringByCodeChecked((VEXO_ERROR_CODE)0, out text));
            Assert.Null(text);
        }

        [Fact]
        public void A_text_beyond_ascii_arrives_whole()
        {
            Assert.Equal("The platform was too hot (over 70 °C), so the wake was cut short.", AgentConnect.vexoGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_OVER_TEMPERATURE_DETECTED));
        }

        [Fact]
        public void A_missing_or_short_buffer_sends_nothing()
        {
            var shortBuffer = new char[AgentConnect.TextBufferLength - 1];
            string[] sent = Agent.RequestsOf(() =>
            {
                Assert.Equal(2u, AgentConnect.vexoGetErrorStringByCode(1019, null));
                Assert.Equal(2u, AgentConnect.vexoGetErrorStringByCode(1019, shortBuffer));
                Assert.Equal(2u, AgentConnect.vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON.WAKEUP_USER, null));
            });
            Assert.Empty(sent);
        }
    }
}
