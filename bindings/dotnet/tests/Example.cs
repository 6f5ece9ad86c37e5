// The C# example as a program against the reference agent.
using System.Diagnostics;
using Xunit;

namespace Vexo.Tests
{
    public class Example
    {
        [Fact]
        public void The_example_prints_why_the_platform_woke()
        {
            using (new AgentProcess())
            {
                var start = new ProcessStartInfo("dotnet");
                start.ArgumentList.Add(Build.Setting("VEXO_EXAMPLE"));
                var (exitCode, output) = Build.Run(start);
                Assert.Equal(0, exitCode);
                Assert.Matches(@"^awake for \d+ s, wake reason: \S.*\n$", output);
            }
        }
    }
}
