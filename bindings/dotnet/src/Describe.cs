// The text of ToString() for views and records: the type's name and each
// public field with its value, as C# initialisers read. A fixed-size field of
// a record shows as its text where the record has a text accessor for it
// (the field's name with "Text"), and not at all otherwise (reserved bytes).
using System;
using System.Globalization;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Text;

namespace Vexo
{
    internal static class Describe
    {
        internal static string Of(object value)
        {
            Type type = value.GetType();
            var text = new StringBuilder(type.Name).Append(" {");
            string separator = " ";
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
                text.Append(separator).Append(field.Name).Append(" = ").Append(Format(fieldValue));
                separator = ", ";
            }
            return text.Append(" }").ToString();
        }

        private static string Format(object? value)
        {
            switch (value)
            {
                case null:
                    return "null";
                case string text:
                    return Quote(text);
                case bool flag:
                    return flag ? "true" : "false";
                case Enum member:
                    return member.ToString().Replace(", ", " | ");
                case IFormattable number:
                    return number.ToString(null, CultureInfo.InvariantCulture);
                default:
                    return value.ToString() ?? "";
            }
        }

        private static string Quote(string text)
        {
            var quoted = new StringBuilder("\"", text.Length + 2);
            foreach (char c in text)
            {
                switch (c)
                {
                    case '"': quoted.Append("\\\""); break;
                    case '\\': quoted.Append("\\\\"); break;
                    case '\n': quoted.Append("\\n"); break;
                    case '\r': quoted.Append("\\r"); break;
                    case '\t': quoted.Append("\\t"); break;
                    default:
                        if (char.IsControl(c))
                            quoted.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                        else
                            quoted.Append(c);
                        break;
                }
            }
            return quoted.Append('"').ToString();
        }
    }
}
