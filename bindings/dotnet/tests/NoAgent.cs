// Without an agent: connect fails and leaves the count, every operation
// fails as without a connection, the version still answers.
using System.Linq;
using Xunit;

namespace Vexo.Tests
{
    public class NoAgent
    {
        private const uint Failed = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED;

        public NoAgent()
        {
            Build.ClearEndpoint();
        }

        [Fact]
        public void Connect_fails_and_leaves_the_count()
        {
            uint clients = AgentConnect.vexoGetNumberOfClients();
            Assert.Equal((uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_PIPE_BUSY, AgentConnect.vexoConnect());
            Assert.Equal(clients, AgentConnect.vexoGetNumberOfClients());
        }

        [Fact]
        public void A_session_does_not_open()
        {
            uint clients = AgentConnect.vexoGetNumberOfClients();
            var error = Assert.Throws<VexoException>(() => AgentSession.Open());
            Assert.Equal(VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_PIPE_BUSY, error.Status);
            Assert.Equal("vexoConnect returned VEXO_CONFIG_STATUS_PIPE_BUSY (4)", error.Message);
            Assert.Equal(clients, AgentConnect.vexoGetNumberOfClients());
        }

        [Fact]
        public unsafe void Operations_fail_as_their_form_says()
        {
            Assert.Equal(Failed, AgentConnect.vexoSetDuskMinutes(60));
            Assert.Equal(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes());
            Assert.Equal(FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR, AgentConnect.GetFeatureAvailability());
            Assert.Equal(0, AgentConnect.IsWakeFromS4Supported());
            uint dusk = 5;
            Assert.Equal(Failed, AgentConnect.vexoGetDuskMinutesChecked(out dusk));
            Assert.Equal(5u, dusk);

            var record = new _VEXO_WEEKEND_MODE();
            Pattern.Fill((byte*)&record, sizeof(_VEXO_WEEKEND_MODE));
            Assert.Equal(Failed, AgentConnect.GetWeekendMode(ref record));
            Assert.True(Pattern.Holds((byte*)&record, sizeof(_VEXO_WEEKEND_MODE)));
            var view = new VEXO_ERROR_DATA_CLR { ErrorCode = 42 };
            Assert.Equal(Failed, AgentConnect.vexoGetLastError(view));
            Assert.Equal(42, view.ErrorCode);
            Assert.Equal(Failed, AgentConnect.GetNighttimeMode((VEXO_NIGHTTIME_MODE_CLR?)null));

            Assert.Equal("", AgentConnect.vexoGetNameStringOfVEXOState(VEXO_STATES.STATE_S0));
            var buffer = Enumerable.Repeat('x', AgentConnect.TextBufferLength).ToArray();
            Assert.Equal(Failed, AgentConnect.vexoGetErrorStringByCode(1020, buffer));
            Assert.True(buffer.All(c => c == 'x'));
        }

        [Fact]
        public void The_version_needs_no_agent_and_is_one_constant()
        {
            Assert.Equal("5.0.10.2719", AgentConnect.vexoGetVersionClr());
            System.IntPtr version = AgentConnect.vexoGetVersion();
            Assert.Equal(version, AgentConnect.vexoGetVersion());
            Assert.Equal("5.0.10.2719", System.Runtime.InteropServices.Marshal.PtrToStringAnsi(version));
        }
    }
}
