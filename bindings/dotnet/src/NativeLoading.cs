// The first use of the assembly loads the native library and checks that it
// is the one this assembly was built for; every operation refuses to run
// without it, with a message that names what was looked for.
using System;
using System.Runtime.InteropServices;
#if NET
using System.Reflection;
#endif

namespace Vexo
{
    internal static class NativeLoading
    {
        // Null when the library loaded and is of this assembly's major version.
        private static readonly string? s_problem = Probe();

        internal static void Check()
        {
            if (s_problem != null) throw new DllNotFoundException(s_problem);
        }

        private static string? Probe()
        {
#if NET
            try
            {
                NativeLibrary.SetDllImportResolver(typeof(NativeLoading).Assembly, Resolve);
            }
            catch (InvalidOperationException)
            {
                // The application has set a resolver for this assembly: it decides.
            }
#endif
            string? version;
            try
            {
                version = Marshal.PtrToStringAnsi(NativeMethods.vexo_get_version());
            }
            catch (DllNotFoundException error)
            {
                return Explain("could not be loaded", error.Message);
            }
            catch (EntryPointNotFoundException error)
            {
                return Explain("is not the Vexo agent connect library (it has no vexo_get_version)",
                               error.Message);
            }
            catch (BadImageFormatException error)
            {
                return Explain("is not a library for this process's architecture", error.Message);
            }
            string major = BuildInfo.Version.Split('.')[0];
            if (version == null || version.Split('.')[0] != major)
            {
                return Explain("is version " + (version ?? "(none)") + ", but this assembly needs " +
                               BuildInfo.Version, null);
            }
            return null;
        }

#if NET
        // The runtime's own search first (the application's folder, where a NuGet package's
        // runtimes/<rid>/native/ file lands, then the system's); then, on Linux, the file name
        // of the library's runtime package, which has no unversioned link.
        private static IntPtr Resolve(string name, Assembly assembly, DllImportSearchPath? path)
        {
            if (name != NativeMethods.Library) return IntPtr.Zero;
            if (NativeLibrary.TryLoad(name, assembly, path, out IntPtr handle)) return handle;
            if (OperatingSystem.IsLinux() && NativeLibrary.TryLoad(BuildInfo.LinuxFileName, out handle))
            {
                return handle;
            }
            return IntPtr.Zero;
        }
#endif

        private static string Explain(string what, string? runtimeMessage)
        {
            string text = "Vexo.AgentConnect: the native library \"" + NativeMethods.Library + "\" " +
                          what + "; it is looked for as " + PlatformFileName() + ".";
            return runtimeMessage == null ? text : text + " The runtime reported: " + runtimeMessage;
        }

        private static string PlatformFileName()
        {
            if (RuntimeInformation.IsOSPlatform(OSPlatform.Windows))
            {
                return "vexo_agent_connect.dll in the application's folder (where the NuGet package " +
                       "puts it) or on PATH";
            }
            if (RuntimeInformation.IsOSPlatform(OSPlatform.OSX))
            {
                return "libvexo_agent_connect.dylib in the application's folder or on the library path";
            }
            return "libvexo_agent_connect.so in the application's folder (where the NuGet package puts " +
                   "it), then libvexo_agent_connect.so or " + BuildInfo.LinuxFileName +
                   " on the library path (LD_LIBRARY_PATH and the system's library folders; Mono " +
                   "maps the name in Vexo.AgentConnect.dll.config beside the assembly)";
        }
    }
}
