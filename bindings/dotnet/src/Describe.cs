// The text of ToString() for views and records: the type's name and each
// public field with its value, as C# initialisers read. A fixed-size field of
// a record shows as its text (the field's text accessor), reserved bytes not
// at all.
using System;
using System.Globalization;
using System.Text;

namespace Vexo
{
    // new Describe(nameof(T)).Field(nameof(F), F)... .ToString(): the text of each view's
    // and record's ToString(), written out per type, so that trimming and Native AOT,
    // which keep no field metadata, keep it whole.
    internal sealed class Describe
    {
        private readonly StringBuilder _text;
        private string _separator = " ";

        internal Describe(string type)
        {
            _text = new StringBuilder(type).Append(" {");
        }

        internal Describe Field(string name, object? value)
        {
            _text.Append(_separator).Append(name).Append(" = ").Append(Format(value));
            _separator = ", ";
            return this;
        }

        public override string ToString() => _text.ToString() + " }";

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
