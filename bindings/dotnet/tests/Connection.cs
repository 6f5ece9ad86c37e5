// Connect and disconnect pair up on the client count; from several threads at
// once the assembly serialises them, so no count is lost.
using System;
using System.Linq;
using System.Threading;
using Xunit;

namespace Vexo.Tests
{
    public sealed class Connection : IDisposable
    {
        private readonly AgentProcess _agent = new AgentProcess("--instances", "8");

        public void Dispose()
        {
            _agent.Dispose();
        }

        [Fact]
        public void Each_disconnect_matches_one_connect()
        {
            uint clients = AgentConnect.vexoGetNumberOfClients();
            Assert.Equal(0u, AgentConnect.vexoConnect());
            Assert.Equal(0u, AgentConnect.vexoConnect());
            Assert.Equal(clients + 2, AgentConnect.vexoGetNumberOfClients());
            Assert.Equal(0u, AgentConnect.vexoDisconnect());
            Assert.NotEqual(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes());
            Assert.Equal(0u, AgentConnect.vexoDisconnect());
            Assert.Equal(clients, AgentConnect.vexoGetNumberOfClients());
            Assert.Equal(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes());
        }

        [Fact]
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
            Assert.Equal(0, failures);
            Assert.Equal(clients, AgentConnect.vexoGetNumberOfClients());
        }
    }
}
