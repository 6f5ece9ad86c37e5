// The operating system the process runs on. On .NET Framework and Mono,
// RuntimeInformation may be the .NET Framework facade that an application
// carries, which answers Windows everywhere: there it comes from Environment.
using System;

namespace Vexo
{
    internal static class Platform
    {
        internal static bool IsWindows()
        {
#if NET
            return OperatingSystem.IsWindows();
#else
            return Environment.OSVersion.Platform == PlatformID.Win32NT;
#endif
        }

        internal static bool IsMacOS()
        {
#if NET
            return OperatingSystem.IsMacOS();
#else
            return Environment.OSVersion.Platform == PlatformID.MacOSX;
#endif
        }
    }
}
