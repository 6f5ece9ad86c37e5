// The first use of the assembly loads the native library and checks that it
// is the one this assembly was built for; every operation refuses to run
// without it, with a message that names every place it was looked for.
//
// Where it is looked for: the runtime's own search (the application's folder,
// the system's), then beside this assembly and under runtimes/<rid>/native/
// of the assembly's folder (a `dotnet publish` tree, a .NET Framework build
// with the package) and of the package's root (lib/<tfm>/../../, a host that
// loads the assembly from the package's folder), then on Linux the file name
// of the library's runtime package. On .NET the assembly's resolver loads
// those files; on .NET Framework and Mono (netstandard2.0) a file found there
// is loaded first, after which the runtime's own load of the name finds it
// (Windows by module name; Mono maps the name to the soname in
// Vexo.AgentConnect.dll.config, which the loaded file carries).
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Vexo
{
    internal static class NativeLoading
    {
        // What was tried, in order, for the message.
        private static readonly List<string> s_tried = new List<string>();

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
                version = ReadVersion();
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
        private static string? ReadVersion() => Marshal.PtrToStringAnsi(NativeMethods.vexo_get_version());

        private static IntPtr Resolve(string name, Assembly assembly, DllImportSearchPath? path)
        {
            if (name != NativeMethods.Library) return IntPtr.Zero;
            s_tried.Add(RuntimeSearch());
            if (NativeLibrary.TryLoad(name, assembly, path, out IntPtr handle)) return handle;
            foreach (string file in Candidates())
            {
                s_tried.Add(file);
                if (File.Exists(file) && NativeLibrary.TryLoad(file, out handle)) return handle;
            }
            if (OperatingSystem.IsLinux())
            {
                s_tried.Add(BuildInfo.LinuxFileName + " on the library path");
                if (NativeLibrary.TryLoad(BuildInfo.LinuxFileName, out handle)) return handle;
            }
            return IntPtr.Zero;
        }
#else
        // The runtime's own search first; when it finds nothing, the first file of the
        // candidates that loads, and the runtime's search once more.
        private static string? ReadVersion()
        {
            s_tried.Add(RuntimeSearch());
            try
            {
                return Marshal.PtrToStringAnsi(NativeMethods.vexo_get_version());
            }
            catch (DllNotFoundException)
            {
                foreach (string file in Candidates())
                {
                    s_tried.Add(file);
                    if (File.Exists(file) && Preload(file))
                    {
                        return Marshal.PtrToStringAnsi(NativeMethods.vexo_get_version());
                    }
                }
                throw;
            }
        }

        private static bool Preload(string file)
        {
            if (RuntimeInformation.IsOSPlatform(OSPlatform.Windows))
            {
                const uint LoadWithAlteredSearchPath = 0x8;
                return LoadLibraryExW(file, IntPtr.Zero, LoadWithAlteredSearchPath) != IntPtr.Zero;
            }
            const int RtldNow = 2, RtldGlobal = 0x100;
            try
            {
                return dlopen(file, RtldNow | RtldGlobal) != IntPtr.Zero;
            }
            catch (DllNotFoundException)
            {
                return false;
            }
        }

        [DllImport("kernel32", CharSet = CharSet.Unicode, SetLastError = true)]
        private static extern IntPtr LoadLibraryExW(string fileName, IntPtr file, uint flags);

        [DllImport("libdl.so.2")]
        private static extern IntPtr dlopen(string fileName, int flags);
#endif

        // Beside the assembly, then under runtimes/<rid>/native/ of its folder and of the
        // package's root; none when the assembly has no file (single-file, Native AOT).
        private static IEnumerable<string> Candidates()
        {
#pragma warning disable IL3000 // An empty Location (no file) gives no candidates.
            string location = typeof(NativeLoading).Assembly.Location;
#pragma warning restore IL3000
            if (string.IsNullOrEmpty(location)) yield break;
            string folder = Path.GetDirectoryName(location)!;
            string file = FileName();
            string native = Path.Combine("runtimes", RuntimeIdentifier(), "native", file);
            yield return Path.Combine(folder, file);
            yield return Path.Combine(folder, native);
            yield return Path.GetFullPath(Path.Combine(folder, "..", "..", native));
        }

        private static string FileName()
        {
            if (RuntimeInformation.IsOSPlatform(OSPlatform.Windows)) return "vexo_agent_connect.dll";
            if (RuntimeInformation.IsOSPlatform(OSPlatform.OSX)) return "libvexo_agent_connect.dylib";
            return "libvexo_agent_connect.so";
        }

        // The package's name of this process's platform: win-x86 for a 32-bit process on 64-bit
        // Windows, as the process loads only libraries of its own architecture.
        private static string RuntimeIdentifier()
        {
            string system = RuntimeInformation.IsOSPlatform(OSPlatform.Windows) ? "win"
                          : RuntimeInformation.IsOSPlatform(OSPlatform.OSX) ? "osx" : "linux";
            string architecture;
            switch (RuntimeInformation.ProcessArchitecture)
            {
                case Architecture.X86: architecture = "x86"; break;
                case Architecture.X64: architecture = "x64"; break;
                case Architecture.Arm: architecture = "arm"; break;
                case Architecture.Arm64: architecture = "arm64"; break;
                default: architecture = IntPtr.Size == 4 ? "x86" : "x64"; break;
            }
            return system + "-" + architecture;
        }

        private static string RuntimeSearch()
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
                   "it) or on the library path (LD_LIBRARY_PATH and the system's library folders; Mono " +
                   "maps the name in Vexo.AgentConnect.dll.config beside the assembly)";
        }

        private static string Explain(string what, string? runtimeMessage)
        {
            if (s_tried.Count == 0) s_tried.Add(RuntimeSearch());
            string text = "Vexo.AgentConnect: the native library \"" + NativeMethods.Library + "\" " +
                          what + "; it was looked for as " + string.Join("; then ", s_tried) + ".";
            return runtimeMessage == null ? text : text + " The runtime reported: " + runtimeMessage;
        }
    }
}
