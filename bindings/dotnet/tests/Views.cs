// What a .NET caller sees of views, records and bit sets without an agent:
// ToString() of each, the names of combined bits, the texts of a record
// without unsafe code.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;
using Xunit;

namespace Vexo.Tests
{
    public class Views
    {
        [Fact]
        public void Bit_sets_name_their_bits()
        {
            Assert.Equal("E_VEXO_WEEKDAY_SUNDAY, E_VEXO_WEEKDAY_SATURDAY", ((VEXO_WEEKDAY_SELECT)65).ToString());
            Assert.Equal("E_VEXO_FEATURE_AVAILABLE_PW, E_VEXO_FEATURE_AVAILABLE_RW", ((FeatureAvailability)5).ToString());
            Assert.Equal("E_VEXO_FEATURE_CAPABLE_ND, E_VEXO_FEATURE_CAPABLE_ERROR", ((FeatureCapability)0x82).ToString());
            Assert.Equal("E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY", ((IsvAppLaunchCondition)10).ToString());
            Assert.Equal("256", ((VEXO_WEEKDAY_SELECT)256).ToString());
        }

        [Fact]
        public void Views_show_every_field()
        {
            var weekend = new VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = (VEXO_WEEKDAY_SELECT)65, SleepDuration = 7200 };
            Assert.Equal("VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = E_VEXO_WEEKDAY_SUNDAY | E_VEXO_WEEKDAY_SATURDAY, SleepDuration = 7200 }",
                         weekend.ToString());
            var report = new VEXO_CUSTOMER_REPORT_METHOD_CLR { ReportMethod = VEXO_CUSTOMER_REPORT_METHOD_CHOICE.VEXO_CUSTOMER_REPORT_EMAIL, ReportMedia = "a \"b\"\n" };
            Assert.Equal("VEXO_CUSTOMER_REPORT_METHOD_CLR { ReportMethod = VEXO_CUSTOMER_REPORT_EMAIL, ReportMedia = \"a \\\"b\\\"\\n\" }", report.ToString());
            var cycle = new VEXO_CYCLE_DATA_CLR { SessionId = new Guid("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"), BatteryLevel = -3 };
            string text = cycle.ToString();
            Assert.StartsWith("VEXO_CYCLE_DATA_CLR { SleepTimeStamp = 0, WakeTimeStamp = 0, ", text);
            Assert.Contains(", BatteryLevel = -3, SessionId = 0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9, WakeRequestURI = \"\", ", text);
            Assert.EndsWith(", KARate = 0 }", text);
        }

        [Fact]
        public unsafe void Records_show_their_texts_as_text_and_leave_reserved_bytes_out()
        {
            var report = new _VEXO_CUSTOMER_REPORT_METHOD { ReportMethod = 2 };
            byte[] media = Encoding.UTF8.GetBytes("https://hilfe.example.com/störung");
            for (int i = 0; i < media.Length; ++i) report.ReportMedia[i] = media[i];
            Assert.Equal("https://hilfe.example.com/störung", report.ReportMediaText);
            Assert.Equal("_VEXO_CUSTOMER_REPORT_METHOD { ReportMethod = 2, ReportMedia = \"https://hilfe.example.com/störung\" }", report.ToString());

            var error = new _VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 };
            error.Reserved[0] = 9;
            Assert.Equal("_VEXO_ERROR_DATA { ErrorTimeStamp = 1700000300, ErrorCode = 1020 }", error.ToString());

            var update = new _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE();
            for (int i = 0; i < 32; ++i) update.VersionString[i] = (byte)'9';  // no NUL within its width
            Assert.Equal("", update.VersionStringText);
            Assert.Equal("", update.DownloadUrlText);
            var cycle = new _VEXO_CYCLE_DATA();
            cycle.KeepAliveServerName[0] = (byte)'k';
            Assert.Equal(new[] { "", "", "k" }, new[] { cycle.WakeRequestURIText, cycle.RegistrationServerNameText, cycle.KeepAliveServerNameText });
        }

        // Every view and record of the assembly.
        public static IEnumerable<object[]> s_types = typeof(AgentConnect).Assembly.GetExportedTypes()
            .Where(t => t.Name.EndsWith("_CLR", StringComparison.Ordinal) || (t.IsValueType && !t.IsEnum && t.Name.StartsWith("_", StringComparison.Ordinal)))
            .OrderBy(t => t.Name).Select(t => new object[] { t });

        // ToString() is written out per type (trimming and Native AOT keep no field metadata):
        // it names every public field in the order of declaration, as the fields' metadata
        // gives them here, with a distinct value in each.
        [Theory, MemberData(nameof(s_types))]
        public unsafe void ToString_names_every_field_in_order(Type type)
        {
            object value = Activator.CreateInstance(type)!;
            if (type.IsValueType)
            {
                // A record: every byte of a pattern, texts cut by their first NUL.
                int size = Marshal.SizeOf(type);
                byte[] bytes = new byte[size];
                for (int i = 0; i < size; ++i) bytes[i] = (byte)(i % 37 == 36 ? 0 : 'a' + i % 26);
                fixed (byte* source = bytes) value = Marshal.PtrToStructure((IntPtr)source, type)!;
            }
            else
            {
                int n = 0;
                foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public))
                {
                    ++n;
                    Type t = field.FieldType;
                    object fieldValue = t == typeof(string) ? "text " + n
                        : t == typeof(bool) ? true
                        : t == typeof(Guid) ? new Guid(n, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)
                        : t.IsEnum ? Enum.ToObject(t, n)
                        : Convert.ChangeType(n * 1000 + 7, t, CultureInfo.InvariantCulture);
                    field.SetValue(value, fieldValue);
                }
            }
            Assert.Equal(ByReflection(value), value.ToString());
        }

        private static string ByReflection(object value)
        {
            Type type = value.GetType();
            var parts = new List<string>();
            foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public))
            {
                object? fieldValue;
                if (field.IsDefined(typeof(FixedBufferAttribute), false))
                {
                    PropertyInfo? accessor = type.GetProperty(field.Name + "Text");
                    if (accessor == null) continue;
                    fieldValue = accessor.GetValue(value);
                }
                else
                {
                    fieldValue = field.GetValue(value);
                }
                string text = fieldValue switch
                {
                    string s => "\"" + s.Replace("\\", "\\\\").Replace("\"", "\\\"") + "\"",
                    bool b => b ? "true" : "false",
                    Enum e => e.ToString().Replace(", ", " | "),
                    IFormattable f => f.ToString(null, CultureInfo.InvariantCulture),
                    _ => fieldValue?.ToString() ?? "null",
                };
                parts.Add(field.Name + " = " + text);
            }
            return type.Name + " { " + string.Join(", ", parts) + " }";
        }
    }
}
