// The first use of the assembly loads the native library and checks that it
// is the one this assembly was built for; every operation refuses to run
// without it, with a message that names every place it was looked for.
//
// Where it is looked for: beside this assembly and under runtimes/<rid>/native/
// of the assembly's folder (a `dotnet publish` tree, a .NET Framework build
// with the package) and of the package's root (lib/<tfm>/../../, a host that
// loads the assembly from the package's folder), and the runtime's own search
// (the application's folder, the library path). On .NET the runtime's search
// comes first and the assembly's resolver loads the others, then on Linux the
// file name of the library's runtime package. On .NET Framework and Mono
// (netstandard2.0) the first of those files that loads is loaded before any
// call, after which the runtime's own load of the name finds it (Windows by
// module name; Mono maps the name to the soname in
// Vexo.AgentConnect.dll.config, which the loaded file carries); the package's
// files come first there, as the files an application's deps.json names do
// on .NET.
using System;
using System.Collections.Generic;
using System.Diagnostics.CodeAnalysis;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Threading;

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

        // The library once found; every later call's binding takes the same.
        private static IntPtr s_handle;

        // Called for the first call of each native function, maybe on several threads at once:
        // what it tried is kept only when it found nothing (then no call follows Probe's).
        private static IntPtr Resolve(string name, Assembly assembly, DllImportSearchPath? path)
        {
            if (name != NativeMethods.Library) return IntPtr.Zero;
            IntPtr handle = Volatile.Read(ref s_handle);
            if (handle != IntPtr.Zero) return handle;
            var tried = new List<string> { RuntimeSearch() };
            bool found = NativeLibrary.TryLoad(name, assembly, path, out handle);
            foreach (string file in found ? new List<string>() : Candidates())
            {
                tried.Add(file);
                if (File.Exists(file) && NativeLibrary.TryLoad(file, out handle))
                {
                    found = true;
                    break;
                }
            }
            if (!found && OperatingSystem.IsLinux())
            {
                tried.Add(BuildInfo.LinuxFileName + " on the library path");
                found = NativeLibrary.TryLoad(BuildInfo.LinuxFileName, out handle);
            }
            if (!found)
            {
                lock (s_tried)
                {
                    s_tried.Clear();
                    s_tried.AddRange(tried);
                }
                return IntPtr.Zero;
            }
            Volatile.Write(ref s_handle, handle);
            return handle;
        }
#else
        // The first file of the candidates that loads, before any call: the runtime's own load
        // of the name then finds it (a failed bind stays failed on Mono); without one, the
        // runtime's own search.
        private static string? ReadVersion()
        {
            foreach (string file in Candidates())
            {
                s_tried.Add(file);
                if (File.Exists(file) && Preload(file)) break;
            }
            s_tried.Add(RuntimeSearch());
            return VersionOfTheLibrary();
        }

        // Compiled only when called: Mono binds a native call when it compiles its caller.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private static string? VersionOfTheLibrary() => Marshal.PtrToStringAnsi(NativeMethods.vexo_get_version());

        private static bool Preload(string file)
        {
            if (Platform.IsWindows())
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
        // package's root; none when the assembly has no file (single-file, Native AOT), where
        // the runtime's search of the application's folder is all there is.
#if NET
        [UnconditionalSuppressMessage("SingleFile", "IL3000", Justification = "An empty Location gives no candidates.")]
#endif
        private static List<string> Candidates()
        {
            var files = new List<string>();
#pragma warning disable IL3000 // As above, for the compiler's analyser.
            string location = typeof(NativeLoading).Assembly.Location;
#pragma warning restore IL3000
            if (string.IsNullOrEmpty(location)) return files;
            string folder = Path.GetDirectoryName(location)!;
            string file = FileName();
            string native = Path.Combine("runtimes", RuntimeIdentifier(), "native", file);
            files.Add(Path.Combine(folder, file));
            files.Add(Path.Combine(folder, native));
            files.Add(Path.GetFullPath(Path.Combine(folder, "..", "..", native)));
            return files;
        }

        private static string FileName()
        {
            if (Platform.IsWindows()) return "vexo_agent_connect.dll";
            if (Platform.IsMacOS()) return "libvexo_agent_connect.dylib";
            return "libvexo_agent_connect.so";
        }

        // The package's name of this process's platform: win-x86 for a 32-bit process on 64-bit
        // Windows, as the process loads only libraries of its own architecture. x86 and x64 by
        // the pointer size, which no facade can get wrong (see Platform).
        private static string RuntimeIdentifier()
        {
            string system = Platform.IsWindows() ? "win" : Platform.IsMacOS() ? "osx" : "linux";
#if NET
            switch (RuntimeInformation.ProcessArchitecture)
            {
                case Architecture.Arm: return system + "-arm";
                case Architecture.Arm64: return system + "-arm64";
            }
#endif
            return system + (IntPtr.Size == 4 ? "-x86" : "-x64");
        }

        private static string RuntimeSearch()
        {
            if (Platform.IsWindows())
            {
                return "vexo_agent_connect.dll in the application's folder (where the NuGet package " +
                       "puts it) or on PATH";
            }
            if (Platform.IsMacOS())
            {
                return "libvexo_agent_connect.dylib in the application's folder or on the library path";
            }
            return "libvexo_agent_connect.so in the application's folder (where the NuGet package puts " +
                   "it) or on the library path (LD_LIBRARY_PATH and the system's library folders; Mono " +
                   "maps the name in Vexo.AgentConnect.dll.config beside the assembly)";
        }

        private static string Explain(string what, string? runtimeMessage)
        {
            string places;
            lock (s_tried) places = string.Join("; then ", s_tried);
            if (places.Length == 0) places = RuntimeSearch();  // found, but not this library
            string text = "Vexo.AgentConnect: the native library \"" + NativeMethods.Library + "\" " +
                          what + "; it was looked for as " + places + ".";
            return runtimeMessage == null ? text : text + " The runtime reported: " + runtimeMessage;
        }
    }
}
