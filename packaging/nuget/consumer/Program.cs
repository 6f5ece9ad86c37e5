// The program of the package's tests: a console program of a .NET developer
// that references the package and talks to the agent.
using System;
using Vexo;

if (AgentConnect.vexoConnect() != 0)
{
    Console.WriteLine("connect failed");
    return 1;
}
try
{
    if (AgentConnect.vexoSetDuskMinutes(1234) != 0)
    {
        Console.WriteLine("put failed");
        return 1;
    }
    uint status = AgentConnect.vexoGetDuskMinutesChecked(out uint dusk);
    var night = new VEXO_NIGHTTIME_MODE_CLR();
    AgentConnect.GetNighttimeMode(night);
    Console.WriteLine($"version {AgentConnect.vexoGetVersionClr()} status {status} dusk {dusk} {night}");
    return 0;
}
finally
{
    AgentConnect.vexoDisconnect();
}
