// Connects to the agent, reads the last sleep/wake cycle and prints why the
// platform woke, in the agent's words.
//
//   dotnet run --project examples/dotnet
using System;
using Vexo;

internal static class PrintLastCycle
{
    private static int Main()
    {
        if (AgentConnect.vexoConnect() != (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OK)
        {
            Console.Error.WriteLine("the agent is not reachable");
            return 1;
        }
        try
        {
            var cycle = new VEXO_CYCLE_DATA_CLR();
            uint status = AgentConnect.vexoGetLastCycle(cycle);
            if (status != (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OK)
            {
                Console.Error.WriteLine("the agent answered status {0}", (VEXO_CONFIG_STATUS)status);
                return 1;
            }
            var reason = (VEXO_WAKEUP_REASON)cycle.WakeReason;
            Console.WriteLine("awake for {0} s, wake reason: {1}", cycle.WakeDuration,
                              AgentConnect.vexoGetNameStringOfWakeReason(reason));
            return 0;
        }
        finally
        {
            AgentConnect.vexoDisconnect();
        }
    }
}
