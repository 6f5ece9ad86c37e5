// The C# example as a program against the reference agent.
using System.Diagnostics;
using NUnit.Framework;

namespace Vexo.Tests
{
    [TestFixture]
    public class Example
    {
        [Test]
        public void The_example_prints_why_the_platform_woke()
        {
            using (new AgentProcess())
            {
                var start = new ProcessStartInfo(Build.Setting("VEXO_MONO"), Build.Setting("VEXO_EXAMPLE"))
                {
                    UseShellExecute = false,
                    RedirectStandardOutput = true,
                };
                using (var example = Process.Start(start))
                {
                    string output = example.StandardOutput.ReadToEnd();
                    example.WaitForExit();
                    Assert.AreEqual(0, example.ExitCode);
                    StringAssert.IsMatch(@"^woke after \d+ s awake: \S.*\n$", output);
                }
            }
        }
    }
}
