// Every record of the assembly lies exactly as the C interface lays it out:
// the same fields, each at the same offset with the same size, and the same
// record size, as the C compiler reports them (VEXO_LAYOUT_PROBE).
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace Vexo.Tests
{
    [TestFixture]
    public class Layouts
    {
        private static readonly Dictionary<string, Type> s_records = new Dictionary<string, Type>
        {
            { "vexo_outlook_update_data", typeof(_Vexo_OUTLOOK_UPDATE_DATA) },
            { "vexo_error_data", typeof(_VEXO_ERROR_DATA) },
            { "vexo_cycle_data", typeof(_VEXO_CYCLE_DATA) },
            { "vexo_customer_report_method", typeof(_VEXO_CUSTOMER_REPORT_METHOD) },
            { "vexo_nighttime_mode", typeof(_VEXO_NIGHTTIME_MODE) },
            { "vexo_weekend_mode", typeof(_VEXO_WEEKEND_MODE) },
            { "vexo_software_update_detail", typeof(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE) },
            { "vexo_guid", typeof(Guid) },
        };

        // "record field offset size" of the C compiler, per record.
        private static ILookup<string, string[]> CLayout()
        {
            var start = new ProcessStartInfo(Build.Setting("VEXO_LAYOUT_PROBE"))
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
            };
            using (var probe = Process.Start(start))
            {
                string output = probe.StandardOutput.ReadToEnd();
                probe.WaitForExit();
                Assert.AreEqual(0, probe.ExitCode);
                return output.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries)
                    .Select(line => line.Split(' '))
                    .ToLookup(parts => parts[0]);
            }
        }

        private static string Describe(Type type, FieldInfo field)
        {
            return field.Name + " " + Marshal.OffsetOf(type, field.Name) + " " + Marshal.SizeOf(field.FieldType);
        }

        [Test]
        public void Every_record_field_has_the_C_offset_and_size()
        {
            var c = CLayout();
            CollectionAssert.AreEquivalent(s_records.Keys, c.Select(group => group.Key));
            foreach (var record in s_records)
            {
                string[][] lines = c[record.Key].ToArray();
                Assert.AreEqual(lines.Single(parts => parts[1] == "-")[3], Marshal.SizeOf(record.Value).ToString(), record.Key);
                if (record.Value == typeof(Guid)) continue;  // System.Guid: the platform's GUID, 16 bytes
                var expected = lines.Where(parts => parts[1] != "-").Select(parts => string.Join(" ", parts.Skip(1)));
                var actual = record.Value.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
                    .Select(field => Describe(record.Value, field));
                CollectionAssert.AreEqual(expected.ToArray(), actual.ToArray(), record.Key);
            }
        }
    }
}
