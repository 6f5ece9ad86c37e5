// The native library as the runtime finds it for a program that uses the
// assembly, and the message when it is missing or is some other library: the
// load probe runs from a folder of its own with the library given.
using System;
using System.Diagnostics;
using System.IO;
using Xunit;

namespace Vexo.Tests
{
    public sealed class NativeLibraryLoading : IDisposable
    {
        private const string Refusal = "System.DllNotFoundException: Vexo.AgentConnect: the native library \"vexo_agent_connect\" ";
        private readonly string _folder;

        public NativeLibraryLoading()
        {
            _folder = Path.Combine(Path.GetTempPath(), "vexo-load-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(Path.Combine(_folder, "lib"));
            foreach (string file in Directory.GetFiles(Build.Setting("VEXO_LOAD_PROBE")))
            {
                File.Copy(file, Path.Combine(_folder, Path.GetFileName(file)));
            }
        }

        public void Dispose()
        {
            Directory.Delete(_folder, true);
        }

        // What the program printed, with the library path given (null: none at all), and the
        // assembly it loads from a path of its own, if any.
        private string Run(string? libraryPath, string? assembly = null)
        {
            var start = new ProcessStartInfo("dotnet");
            start.ArgumentList.Add(Path.Combine(_folder, "LoadProbe.dll"));
            if (assembly != null) start.ArgumentList.Add(assembly);
            start.Environment.Remove("LD_LIBRARY_PATH");
            if (libraryPath != null) start.Environment["LD_LIBRARY_PATH"] = libraryPath;
            return Build.Run(start).Output.Trim();
        }

        private void Place(string library, string folder, string name)
        {
            Directory.CreateDirectory(folder);
            File.Copy(library, Path.Combine(folder, name));
        }

        private const string Native = "runtimes/linux-x64/native";

        [Fact]
        public void The_library_is_found_on_the_library_path()
        {
            Assert.Equal("version 5.0.10.2719", Run(Path.GetDirectoryName(Build.Setting("VEXO_NATIVE"))));
        }

        [Fact]
        public void The_versioned_file_name_alone_is_found_on_the_library_path()
        {
            // As the library's runtime package installs it: no unversioned link.
            Place(Build.Setting("VEXO_NATIVE"), Path.Combine(_folder, "lib"), "libvexo_agent_connect.so.5");
            Assert.Equal("version 5.0.10.2719", Run(Path.Combine(_folder, "lib")));
        }

        [Fact]
        public void The_library_in_the_programs_folder_is_found_without_a_library_path()
        {
            Place(Build.Setting("VEXO_NATIVE"), _folder, "libvexo_agent_connect.so");
            Assert.Equal("version 5.0.10.2719", Run(null));
        }

        [Fact]
        public void The_library_under_runtimes_of_the_programs_folder_is_found()
        {
            // A `dotnet publish` tree, or a .NET Framework build with the package.
            Place(Build.Setting("VEXO_NATIVE"), Path.Combine(_folder, Native), "libvexo_agent_connect.so");
            Assert.Equal("version 5.0.10.2719", Run(null));
        }

        // The package's layout, its assembly loaded from lib/net8.0/ by a host elsewhere: the
        // library under runtimes/ of the package's root, or beside the assembly.
        [Theory]
        [InlineData(Native)]
        [InlineData("lib/net8.0")]
        public void A_host_that_loads_the_assembly_from_the_package_finds_the_library(string libraryFolder)
        {
            string package = Path.Combine(_folder, "package");
            string lib = Path.Combine(package, "lib", "net8.0");
            Directory.CreateDirectory(lib);
            File.Move(Path.Combine(_folder, "Vexo.AgentConnect.dll"), Path.Combine(lib, "Vexo.AgentConnect.dll"));
            Place(Build.Setting("VEXO_NATIVE"), Path.Combine(package, libraryFolder), "libvexo_agent_connect.so");
            Assert.Equal("version 5.0.10.2719", Run(null, Path.Combine(lib, "Vexo.AgentConnect.dll")));
        }

        [Fact]
        public void A_missing_library_names_every_place_it_was_looked_for()
        {
            string output = Run(null);
            Assert.StartsWith(Refusal + "could not be loaded", output);
            Assert.Contains("libvexo_agent_connect.so in the application's folder", output);
            Assert.Contains("LD_LIBRARY_PATH", output);
            string folder = Path.GetFullPath(_folder);
            string parent = Path.GetFullPath(Path.Combine(_folder, "..", ".."));
            string[] places =
            {
                Path.Combine(folder, "libvexo_agent_connect.so"),
                Path.Combine(folder, Native, "libvexo_agent_connect.so"),
                Path.Combine(parent, Native, "libvexo_agent_connect.so"),
                "libvexo_agent_connect.so.5 on the library path",
            };
            int at = 0;
            foreach (string place in places)
            {
                int found = output.IndexOf("; then " + place, at, StringComparison.Ordinal);
                Assert.True(found >= 0, "the message does not name " + place + " in its order: " + output);
                at = found;
            }
            Assert.Contains("The runtime reported:", output);
        }

        [Fact]
        public void A_library_of_another_major_version_is_refused()
        {
            Place(Build.Setting("VEXO_OTHER_VERSION"), _folder, "libvexo_agent_connect.so");
            Assert.StartsWith(Refusal + "is version 4.9.0.1, but this assembly needs 5.0.10.2719", Run(null));
        }

        [Fact]
        public void Another_library_is_refused_by_name()
        {
            Place(Build.Setting("VEXO_NOT_VEXO"), _folder, "libvexo_agent_connect.so");
            Assert.StartsWith(Refusal + "is not the Vexo agent connect library (it has no vexo_get_version)", Run(null));
        }
    }
}
