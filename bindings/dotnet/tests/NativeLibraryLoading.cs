// The native library as Mono finds it through the assembly's dllmap, and the
// message when it is missing or is some other library: a program that uses
// the assembly runs from a folder of its own with the configuration given.
using System;
using System.Diagnostics;
using System.IO;
using NUnit.Framework;

namespace Vexo.Tests
{
    [TestFixture]
    public class NativeLibraryLoading
    {
        private string _folder;

        [SetUp]
        public void CopyTheProgram()
        {
            _folder = Path.Combine(Path.GetTempPath(), "vexo-load-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(_folder);
            string probe = Build.Setting("VEXO_LOAD_PROBE");
            string assembly = Path.Combine(Path.GetDirectoryName(typeof(AgentConnect).Assembly.Location), "Vexo.AgentConnect.dll");
            File.Copy(probe, Path.Combine(_folder, "LoadProbe.exe"));
            File.Copy(assembly, Path.Combine(_folder, "Vexo.AgentConnect.dll"));
        }

        [TearDown]
        public void RemoveTheProgram()
        {
            Directory.Delete(_folder, true);
        }

        private void MapTo(string target)
        {
            File.WriteAllText(Path.Combine(_folder, "Vexo.AgentConnect.dll.config"),
                              "<configuration><dllmap dll=\"vexo_agent_connect\" target=\"" + target + "\"/></configuration>");
        }

        // What the program printed; the library path is the build's, or none.
        private string Run(bool libraryPath)
        {
            var start = new ProcessStartInfo(Build.Setting("VEXO_MONO"), Path.Combine(_folder, "LoadProbe.exe"))
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
            };
            if (!libraryPath) start.EnvironmentVariables.Remove("LD_LIBRARY_PATH");
            using (var program = Process.Start(start))
            {
                string output = program.StandardOutput.ReadToEnd().Trim();
                program.WaitForExit();
                return output;
            }
        }

        [Test]
        public void The_installed_mapping_finds_the_library_on_the_library_path()
        {
            string installed = Path.Combine(Path.GetDirectoryName(typeof(AgentConnect).Assembly.Location), "Vexo.AgentConnect.dll.config");
            File.Copy(installed, Path.Combine(_folder, "Vexo.AgentConnect.dll.config"));
            Assert.AreEqual("version 5.0.10.2719", Run(true));
        }

        [Test]
        public void A_missing_library_names_what_was_looked_for()
        {
            MapTo("libvexo_no_such_library.so.5");
            string output = Run(true);
            StringAssert.StartsWith("System.DllNotFoundException: Vexo.AgentConnect: the native library \"vexo_agent_connect\" could not be loaded", output);
            StringAssert.Contains("libvexo_agent_connect.so.5", output);
            StringAssert.Contains("Vexo.AgentConnect.dll.config", output);
            StringAssert.Contains("LD_LIBRARY_PATH", output);
        }

        [Test]
        public void Without_a_mapping_or_a_library_path_the_library_is_missing()
        {
            StringAssert.StartsWith("System.DllNotFoundException: Vexo.AgentConnect: the native library \"vexo_agent_connect\" could not be loaded",
                                    Run(false));
        }

        [Test]
        public void A_library_of_another_major_version_is_refused()
        {
            MapTo(Build.Setting("VEXO_OTHER_VERSION"));
            StringAssert.StartsWith("System.DllNotFoundException: Vexo.AgentConnect: the native library \"vexo_agent_connect\" " +
                                    "is version 4.9.0.1, but this assembly needs 5.0.10.2719", Run(true));
        }

        [Test]
        public void Another_library_is_refused_by_name()
        {
            MapTo("libc.so.6");
            StringAssert.StartsWith("System.DllNotFoundException: Vexo.AgentConnect: the native library \"vexo_agent_connect\" " +
                                    "is not the Vexo agent connect library (it has no vexo_get_version)", Run(true));
        }
    }
}
