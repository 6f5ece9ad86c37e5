// Without an agent: connect fails and leaves the count, every operation
// fails as without a connection, the version still answers.
using System.Linq;
using NUnit.Framework;

namespace Vexo.Tests
{
    [TestFixture]
    public class NoAgent
    {
        private const uint Failed = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED;

        [TestFixtureSetUp]
        public void ClearTheEndpoint()
        {
            Build.ClearEndpoint();
        }

        [Test]
        public void Connect_fails_and_leaves_the_count()
        {
            uint clients = AgentConnect.vexoGetNumberOfClients();
            Assert.AreEqual((uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_PIPE_BUSY, AgentConnect.vexoConnect());
            Assert.AreEqual(clients, AgentConnect.vexoGetNumberOfClients());
        }

        [Test]
        public unsafe void Operations_fail_as_their_form_says()
        {
            Assert.AreEqual(Failed, AgentConnect.vexoSetDuskMinutes(60));
            Assert.AreEqual(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes());
            Assert.AreEqual(FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR, AgentConnect.GetFeatureAvailability());
            Assert.AreEqual(0, AgentConnect.IsWakeFromS4Supported());
            uint dusk = 5;
            Assert.AreEqual(Failed, AgentConnect.vexoGetDuskMinutesChecked(ref dusk));
            Assert.AreEqual(5u, dusk);

            var record = new _VEXO_WEEKEND_MODE();
            Pattern.Fill((byte*)&record, sizeof(_VEXO_WEEKEND_MODE));
            Assert.AreEqual(Failed, AgentConnect.GetWeekendMode(ref record));
            Assert.IsTrue(Pattern.Holds((byte*)&record, sizeof(_VEXO_WEEKEND_MODE)));
            var view = new VEXO_ERROR_DATA_CLR { ErrorCode = 42 };
            Assert.AreEqual(Failed, AgentConnect.vexoGetLastError(view));
            Assert.AreEqual(42, view.ErrorCode);
            Assert.AreEqual(Failed, AgentConnect.GetNighttimeMode((VEXO_NIGHTTIME_MODE_CLR)null));

            Assert.AreEqual("", AgentConnect.vexoGetNameStringOfVEXOState(VEXO_STATES.STATE_S0));
            var buffer = Enumerable.Repeat('x', AgentConnect.TextBufferLength).ToArray();
            Assert.AreEqual(Failed, AgentConnect.vexoGetErrorStringByCode(1020, buffer));
            Assert.IsTrue(buffer.All(c => c == 'x'));
        }

        [Test]
        public void The_version_needs_no_agent_and_is_one_constant()
        {
            Assert.AreEqual("5.0.10.2719", AgentConnect.vexoGetVersionClr());
            System.IntPtr version = AgentConnect.vexoGetVersion();
            Assert.AreEqual(version, AgentConnect.vexoGetVersion());
            Assert.AreEqual("5.0.10.2719", System.Runtime.InteropServices.Marshal.PtrToStringAnsi(version));
        }
    }
}
