// Makes the first call into the assembly and prints what it gave: the
// version, or the exception's type and message.
using System;

internal static class LoadProbe
{
    private static int Main()
    {
        try
        {
            Console.WriteLine("version " + Vexo.AgentConnect.vexoGetVersionClr());
            return 0;
        }
        catch (Exception error)
        {
            Console.WriteLine(error.GetType().FullName + ": " + error.Message);
            return 1;
        }
    }
}
