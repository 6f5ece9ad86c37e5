// Connect and disconnect pair up on the client count; from several threads at
// once the assembly serialises them, so no count is lost.
using System.Linq;
using System.Threading;
using NUnit.Framework;

namespace Vexo.Tests
{
    [TestFixture]
    public class Connection
    {
        private AgentProcess _agent;

        [TestFixtureSetUp]
        public void StartAgent()
        {
            _agent = new AgentProcess("--instances", "8");
        }

        [TestFixtureTearDown]
        public void StopAgent()
        {
            _agent.Dispose();
        }

        [Test]
        public void Each_disconnect_matches_one_connect()
        {
            uint clients = AgentConnect.vexoGetNumberOfClients();
            Assert.AreEqual(0u, AgentConnect.vexoConnect());
            Assert.AreEqual(0u, AgentConnect.vexoConnect());
            Assert.AreEqual(clients + 2, AgentConnect.vexoGetNumberOfClients());
            Assert.AreEqual(0u, AgentConnect.vexoDisconnect());
            Assert.AreNotEqual(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes(), "one client keeps the pipe open");
            Assert.AreEqual(0u, AgentConnect.vexoDisconnect());
            Assert.AreEqual(clients, AgentConnect.vexoGetNumberOfClients());
            Assert.AreEqual(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes(), "the last disconnect closed the pipe");
        }

        [Test]
        public void Threads_that_connect_and_disconnect_at_once_lose_no_count()
        {
            const int threads = 8, rounds = 1000;
            uint clients = AgentConnect.vexoGetNumberOfClients();
            int failures = 0;
            var workers = Enumerable.Range(0, threads).Select(_ => new Thread(() =>
            {
                for (int i = 0; i < rounds; ++i)
                {
                    if (AgentConnect.vexoConnect() != 0)
                    {
                        Interlocked.Increment(ref failures);
                        continue;
                    }
                    if (AgentConnect.vexoGetDuskMinutes() != 22 * 60) Interlocked.Increment(ref failures);
                    AgentConnect.vexoDisconnect();
                }
            })).ToList();
            workers.ForEach(t => t.Start());
            workers.ForEach(t => t.Join());
            Assert.AreEqual(0, failures);
            Assert.AreEqual(clients, AgentConnect.vexoGetNumberOfClients());
        }
    }
}
