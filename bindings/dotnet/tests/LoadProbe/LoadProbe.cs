// Makes the first call into the assembly and prints what it gave: the
// version, or the exception's type and message. With the path of an
// assembly as its argument, it loads that file instead of the one beside it
// and calls it by reflection, as a host that loads the assembly from its
// folder does (PowerShell's Add-Type -Path).
using System;
using System.Reflection;
using System.Runtime.CompilerServices;

internal static class LoadProbe
{
    private static int Main(string[] arguments)
    {
        try
        {
            Console.WriteLine("version " + (arguments.Length == 0 ? VersionBeside() : VersionFrom(arguments[0])));
            return 0;
        }
        catch (Exception error)
        {
            if (error is TargetInvocationException { InnerException: Exception inner }) error = inner;
            Console.WriteLine(error.GetType().FullName + ": " + error.Message);
            return 1;
        }
    }

    // Not inlined: Main must not need the assembly beside the program.
    [MethodImpl(MethodImplOptions.NoInlining)]
    private static string VersionBeside() => Vexo.AgentConnect.vexoGetVersionClr();

    private static string VersionFrom(string path)
    {
        Type type = Assembly.LoadFrom(path).GetType("Vexo.AgentConnect", true)!;
        return (string)type.GetMethod("vexoGetVersionClr")!.Invoke(null, null)!;
    }
}
