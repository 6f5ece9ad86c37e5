// The program of the package's tests: a console program of a .NET developer
// that references the package and talks to the agent. Its first line is what
// the tests look for; the rest (a session's reads, the text of every view and
// record) is compared between runtimes: the JIT, Native AOT, Mono.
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
}
finally
{
    AgentConnect.vexoDisconnect();
}

using (var session = AgentSession.Open())
{
    session.ConfigureWeekendMode(new VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = (VEXO_WEEKDAY_SELECT)65, SleepDuration = 7200 });
    Console.WriteLine(session.GetWeekendMode());
    Console.WriteLine(session.GetLastCycle());
    if (session.TryGetErrorStringByCode((VEXO_ERROR_CODE)1020, out string? text)) Console.WriteLine($"{text.Length}: {text}");
    try
    {
        Console.WriteLine(session.GetPreviousNetDetectError());
    }
    catch (VexoException error)
    {
        Console.WriteLine($"{error.Status}: {error.Message}");
    }
}

Console.WriteLine(new VEXO_OUTLOOK_UPDATE_DATA_CLR { TotalEmails = 5, VPNUsed = true });
Console.WriteLine(new VEXO_ERROR_DATA_CLR { ErrorTimeStamp = -1, ErrorCode = 1020 });
Console.WriteLine(new VEXO_CUSTOMER_REPORT_METHOD_CLR { ReportMethod = (VEXO_CUSTOMER_REPORT_METHOD_CHOICE)2, ReportMedia = "tab\there \"quoted\"" });
Console.WriteLine(new VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR { VersionString = "5.1", DownloadUrl = "https://updates.example.com/ü" });
Console.WriteLine(new VEXO_CYCLE_DATA_CLR { SessionId = new Guid("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"), WakeRequestURI = "uri", BatteryLevel = 80 });
Console.WriteLine(new _Vexo_OUTLOOK_UPDATE_DATA { EmailSent = 3, OutlookOnline = 1 });
Console.WriteLine(new _VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 });
Console.WriteLine(new _VEXO_CYCLE_DATA { WakeReason = 4, HasInternetConnection = 1 });
Console.WriteLine(new _VEXO_CUSTOMER_REPORT_METHOD { ReportMethod = 1 });
Console.WriteLine(new _VEXO_NIGHTTIME_MODE { EnableState = 1, DuskMinutes = 1290 });
Console.WriteLine(new _VEXO_WEEKEND_MODE { DaysSelected = 65 });
Console.WriteLine(new _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE());
return 0;
