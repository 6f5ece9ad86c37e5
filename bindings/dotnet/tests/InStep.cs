// The assembly in step with the native library: its DllImports, enumerations,
// records and the getters' failure values against the list of the C interface
// that the build writes from the operation table and <vexo/vexo.h>
// (VEXO_INTERFACE_LIST). Each test names every function, member or field that
// is missing or different.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text.Json;
using Xunit;

namespace Vexo.Tests
{
    public class InStep
    {
        private static readonly Assembly s_assembly = typeof(AgentConnect).Assembly;
        private static readonly JsonElement s_list =
            JsonDocument.Parse(File.ReadAllText(Build.Setting("VEXO_INTERFACE_LIST"))).RootElement;

        private static readonly Dictionary<string, Type> s_scalars = new Dictionary<string, Type>
        {
            { "uint8_t", typeof(byte) }, { "uint16_t", typeof(ushort) }, { "uint32_t", typeof(uint) },
            { "int32_t", typeof(int) }, { "int64_t", typeof(long) }, { "size_t", typeof(UIntPtr) },
            { "const char*", typeof(IntPtr) }, { "char*", typeof(byte*) },
        };

        private static IEnumerable<JsonElement> Operations() => s_list.GetProperty("operations").EnumerateArray();

        private static void NoProblems(List<string> problems)
        {
            if (problems.Count > 0) Assert.Fail(problems.Count + " differences from the C interface:\n" + string.Join("\n", problems));
        }

        private static Type? Enumeration(string name) =>
            s_assembly.GetTypes().SingleOrDefault(type => type.IsEnum && type.Name == name);

        private static Type? Record(string name) =>
            s_assembly.GetTypes().SingleOrDefault(type => type.IsValueType && !type.IsEnum && type.Name == name);

        // What the C type of an argument or result allows in a DllImport.
        private static string? Mismatch(JsonElement argument, Type type)
        {
            string c = argument.GetProperty("type").GetString()!;
            string? enumeration = argument.TryGetProperty("enumeration", out JsonElement e) ? e.GetString() : null;
            bool pointer = c.EndsWith("*") && c != "const char*" && c != "char*";
            if (pointer != type.IsByRef) return pointer ? "a pointer, not passed by reference" : "passed by reference, not a value";
            Type value = type.IsByRef ? type.GetElementType()! : type;
            string element = pointer ? c.TrimEnd('*') : c;
            if (argument.TryGetProperty("binding_record", out JsonElement record))
            {
                return value.Name == record.GetString() ? null : "the record " + value.Name + ", not " + record.GetString();
            }
            if (enumeration != null && value.IsEnum)
            {
                return value.Name == enumeration && Enum.GetUnderlyingType(value) == typeof(int)
                    ? null : "the enumeration " + value.Name + ", not " + enumeration;
            }
            return s_scalars.TryGetValue(element, out Type? expected) && expected == value
                ? null : value + " for " + c;
        }

        [Fact]
        public void Every_function_of_the_C_interface_has_its_DllImport_with_the_C_signature()
        {
            var imports = typeof(AgentConnect).Assembly.GetType("Vexo.NativeMethods", true)!
                .GetMethods(BindingFlags.Static | BindingFlags.NonPublic | BindingFlags.Public)
                .Select(method => (Method: method, Import: method.GetCustomAttribute<DllImportAttribute>()))
                .Where(pair => pair.Import != null)
                .ToDictionary(pair => pair.Import!.EntryPoint ?? pair.Method.Name, pair => pair);
            var problems = new List<string>();
            var listed = new HashSet<string>();
            foreach (JsonElement operation in Operations())
            {
                string name = operation.GetProperty("c_name").GetString()!;
                listed.Add(name);
                if (!imports.TryGetValue(name, out var import))
                {
                    problems.Add(name + ": no DllImport");
                    continue;
                }
                if (import.Import!.Value != "vexo_agent_connect") problems.Add(name + ": imported from " + import.Import.Value);
                if (import.Import.CallingConvention != CallingConvention.Cdecl) problems.Add(name + ": not Cdecl");
                string result = operation.GetProperty("result").GetString()!;
                if (s_scalars[result] != import.Method.ReturnType)
                    problems.Add(name + ": returns " + import.Method.ReturnType + " for " + result);
                JsonElement[] arguments = operation.GetProperty("arguments").EnumerateArray().ToArray();
                ParameterInfo[] parameters = import.Method.GetParameters();
                if (arguments.Length != parameters.Length)
                {
                    problems.Add(name + ": " + parameters.Length + " parameters for " + arguments.Length + " arguments");
                    continue;
                }
                for (int i = 0; i < arguments.Length; ++i)
                {
                    string? mismatch = Mismatch(arguments[i], parameters[i].ParameterType);
                    if (mismatch != null) problems.Add(name + ", argument " + (i + 1) + " (" + parameters[i].Name + "): " + mismatch);
                }
            }
            problems.AddRange(imports.Keys.Where(name => !listed.Contains(name)).Select(name => name + ": a DllImport of no C function"));
            NoProblems(problems);
        }

        [Fact]
        public void Every_enumeration_has_the_C_members_and_values()
        {
            var problems = new List<string>();
            foreach (JsonProperty c in s_list.GetProperty("enumerations").EnumerateObject())
            {
                Type? type = Enumeration(c.Name);
                if (type == null)
                {
                    problems.Add(c.Name + ": no enumeration");
                    continue;
                }
                var expected = c.Value.EnumerateObject().ToDictionary(member => member.Name, member => member.Value.GetInt64());
                var actual = Enum.GetNames(type).ToDictionary(name => name, name => Convert.ToInt64(Enum.Parse(type, name)));
                foreach (var member in expected)
                {
                    if (!actual.TryGetValue(member.Key, out long value)) problems.Add(c.Name + "." + member.Key + ": missing");
                    else if (value != member.Value) problems.Add(c.Name + "." + member.Key + ": " + value + ", not " + member.Value);
                }
                problems.AddRange(actual.Keys.Where(name => !expected.ContainsKey(name)).Select(name => c.Name + "." + name + ": not in vexo.h"));
                if (Enum.GetUnderlyingType(type) != typeof(int)) problems.Add(c.Name + ": not an int enumeration");
            }
            NoProblems(problems);
        }

        // Without a connection every exchange fails, and each getter returns its failure value.
        [Fact]
        public void Every_getter_returns_the_failure_value_of_the_C_interface_when_the_exchange_fails()
        {
            Assert.Equal(0u, AgentConnect.vexoGetNumberOfClients());
            var problems = new List<string>();
            foreach (JsonElement operation in Operations().Where(operation => operation.GetProperty("family").GetString() == "value_get"))
            {
                string name = operation.GetProperty("operation").GetString()!;
                MethodInfo? getter = typeof(AgentConnect).GetMethod(name, BindingFlags.Static | BindingFlags.Public, null, Type.EmptyTypes, null);
                if (getter == null)
                {
                    problems.Add(name + ": no getter");
                    continue;
                }
                long expected = operation.GetProperty("failure").GetInt64();
                long returned = Convert.ToInt64(getter.Invoke(null, null));
                if (returned != expected) problems.Add(name + ": " + returned + " on failure, not " + expected);
            }
            NoProblems(problems);
        }

        // "field offset size type" of a field of a record of the assembly.
        private static string Describe(Type record, FieldInfo field)
        {
            FixedBufferAttribute? buffer = field.GetCustomAttribute<FixedBufferAttribute>();
            string type = buffer != null ? buffer.ElementType.Name + "[" + buffer.Length + "]" : field.FieldType.Name;
            return field.Name + " at " + Marshal.OffsetOf(record, field.Name) + ", " + Marshal.SizeOf(field.FieldType) + " bytes, " + type;
        }

        private static string Describe(JsonElement field)
        {
            string c = field.GetProperty("type").GetString()!;
            int bracket = c.IndexOf('[');
            string type = c == "struct vexo_guid" ? "Guid"
                : bracket >= 0 ? "Byte" + c.Substring(bracket)
                : s_scalars[c].Name;
            return field.GetProperty("name").GetString() + " at " + field.GetProperty("offset").GetInt32() + ", " +
                   field.GetProperty("size").GetInt32() + " bytes, " + type;
        }

        [Fact]
        public void Every_record_of_a_DllImport_has_the_C_fields_offsets_and_sizes()
        {
            var problems = new List<string>();
            var records = Operations().SelectMany(operation => operation.GetProperty("arguments").EnumerateArray())
                .Where(argument => argument.TryGetProperty("record", out _))
                .Select(argument => (C: argument.GetProperty("record").GetString()!, Binding: argument.GetProperty("binding_record").GetString()!))
                .Distinct().ToList();
            Assert.NotEmpty(records);
            foreach (var (c, binding) in records)
            {
                JsonElement layout = s_list.GetProperty("records").GetProperty(c);
                Type? type = Record(binding);
                if (type == null)
                {
                    problems.Add(binding + ": no record for " + c);
                    continue;
                }
                if (Marshal.SizeOf(type) != layout.GetProperty("size").GetInt32())
                    problems.Add(binding + ": " + Marshal.SizeOf(type) + " bytes, not " + layout.GetProperty("size").GetInt32());
                string[] expected = layout.GetProperty("fields").EnumerateArray().Select(Describe).ToArray();
                string[] actual = type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
                    .Select(field => Describe(type, field)).ToArray();
                problems.AddRange(expected.Except(actual).Select(field => binding + "." + field + ": missing or different"));
                problems.AddRange(actual.Except(expected).Select(field => binding + "." + field + ": not in vexo.h"));
            }
            // The GUID of the cycle record is System.Guid: the platform's layout of vexo_guid.
            Assert.Equal(s_list.GetProperty("records").GetProperty("vexo_guid").GetProperty("size").GetInt32(), Marshal.SizeOf<Guid>());
            NoProblems(problems);
        }

        [Fact]
        public void The_text_size_and_version_are_the_headers()
        {
            Assert.Equal(s_list.GetProperty("version").GetString(), AgentConnect.vexoGetVersionClr());
            Assert.Equal(s_list.GetProperty("text_size").GetInt32(),
                         (int)typeof(AgentConnect).Assembly.GetType("Vexo.BuildInfo", true)!
                             .GetField("TextSize", BindingFlags.Static | BindingFlags.NonPublic)!.GetValue(null)!);
        }
    }
}
