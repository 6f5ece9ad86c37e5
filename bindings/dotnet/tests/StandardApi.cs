// The assembly refers to no type that .NET Standard 2.0 lacks: every type it
// uses is one that the netstandard facade of Mono forwards.
using System.Linq;
using Mono.Cecil;
using NUnit.Framework;

namespace Vexo.Tests
{
    [TestFixture]
    public class StandardApi
    {
        [Test]
        public void Every_referenced_type_is_a_netstandard_type()
        {
            var standard = ModuleDefinition.ReadModule(Build.Setting("VEXO_NETSTANDARD"))
                .ExportedTypes.Select(type => type.FullName).ToList();
            Assert.That(standard, Has.Member("System.Runtime.InteropServices.Marshal"));
            var assembly = ModuleDefinition.ReadModule(typeof(AgentConnect).Assembly.Location);
            var outside = assembly.GetTypeReferences().Select(type => type.FullName).Where(name => !standard.Contains(name));
            CollectionAssert.IsEmpty(outside.ToArray());
        }
    }
}
