// A small JSON reader and writer for the settings document, the same on
// .NET Framework and .NET (no package to ship beside the module). Objects
// keep their keys in order and name a key given twice; numbers keep their
// text, so that a range check sees the number as written.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Text;

namespace Vexo.PowerShell
{
    internal sealed class JsonObject
    {
        internal List<KeyValuePair<string, object?>> Members { get; } = new List<KeyValuePair<string, object?>>();

        internal bool Contains(string key) => Members.Any(m => m.Key == key);

        internal object? this[string key]
        {
            get => Members.FirstOrDefault(m => m.Key == key).Value;
            set
            {
                int index = Members.FindIndex(m => m.Key == key);
                if (index >= 0) Members[index] = new KeyValuePair<string, object?>(key, value);
                else Members.Add(new KeyValuePair<string, object?>(key, value));
            }
        }
    }

    internal sealed class JsonNumber
    {
        internal JsonNumber(string text) => Text = text;

        internal string Text { get; }
        internal bool IsInteger => Text.IndexOfAny(new[] { '.', 'e', 'E' }) < 0;
        internal bool IsNegative => Text.StartsWith("-", StringComparison.Ordinal);
        internal double Double => double.Parse(Text, NumberStyles.Float, CultureInfo.InvariantCulture);

        public override string ToString() => Text;
    }

    internal sealed class JsonException : Exception
    {
        internal JsonException(string message) : base(message)
        {
        }
    }

    internal sealed class JsonReader
    {
        private const int MaxDepth = 64;
        private readonly string _text;
        private int _at;
        private readonly List<string> _path = new List<string>();

        // The first key given twice, by its place ("settings.dusk").
        internal string? Duplicate { get; private set; }

        private JsonReader(string text) => _text = text;

        internal static object? Parse(string text, out string? duplicate)
        {
            var reader = new JsonReader(text);
            reader.Space();
            object? value = reader.Value(0);
            reader.Space();
            if (reader._at != text.Length) throw reader.Error("unexpected text after the document");
            duplicate = reader.Duplicate;
            return value;
        }

        private JsonException Error(string what)
        {
            int line = 1, column = 1;
            for (int i = 0; i < _at && i < _text.Length; ++i)
            {
                if (_text[i] == '\n')
                {
                    ++line;
                    column = 1;
                }
                else
                {
                    ++column;
                }
            }
            return new JsonException("not a JSON document: " + what + " at line " + line + ", column " + column);
        }

        private void Space()
        {
            while (_at < _text.Length && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\r' || _text[_at] == '\n')) ++_at;
        }

        private object? Value(int depth)
        {
            if (depth > MaxDepth) throw new JsonException("the document nests deeper than " + MaxDepth + " levels");
            if (_at >= _text.Length) throw Error("unexpected end");
            char c = _text[_at];
            switch (c)
            {
                case '{':
                    return Object(depth);
                case '[':
                    return Array(depth);
                case '"':
                    return String();
                case 't':
                    return Word("true", true);
                case 'f':
                    return Word("false", false);
                case 'n':
                    return Word("null", null);
                default:
                    if (c == '-' || (c >= '0' && c <= '9')) return Number();
                    throw Error("unexpected character '" + c + "'");
            }
        }

        private object? Word(string word, object? value)
        {
            if (string.CompareOrdinal(_text, _at, word, 0, word.Length) != 0) throw Error("unexpected word");
            _at += word.Length;
            return value;
        }

        private JsonObject Object(int depth)
        {
            var result = new JsonObject();
            ++_at;
            Space();
            if (_at < _text.Length && _text[_at] == '}')
            {
                ++_at;
                return result;
            }
            for (;;)
            {
                Space();
                if (_at >= _text.Length || _text[_at] != '"') throw Error("expected a key");
                string key = String();
                Space();
                if (_at >= _text.Length || _text[_at] != ':') throw Error("expected ':'");
                ++_at;
                Space();
                _path.Add(key);
                if (result.Contains(key) && Duplicate == null) Duplicate = string.Join(".", _path);
                object? value = Value(depth + 1);
                _path.RemoveAt(_path.Count - 1);
                if (!result.Contains(key)) result.Members.Add(new KeyValuePair<string, object?>(key, value));
                Space();
                if (_at < _text.Length && _text[_at] == ',')
                {
                    ++_at;
                    continue;
                }
                if (_at < _text.Length && _text[_at] == '}')
                {
                    ++_at;
                    return result;
                }
                throw Error("expected ',' or '}'");
            }
        }

        private List<object?> Array(int depth)
        {
            var result = new List<object?>();
            ++_at;
            Space();
            if (_at < _text.Length && _text[_at] == ']')
            {
                ++_at;
                return result;
            }
            for (;;)
            {
                Space();
                result.Add(Value(depth + 1));
                Space();
                if (_at < _text.Length && _text[_at] == ',')
                {
                    ++_at;
                    continue;
                }
                if (_at < _text.Length && _text[_at] == ']')
                {
                    ++_at;
                    return result;
                }
                throw Error("expected ',' or ']'");
            }
        }

        private JsonNumber Number()
        {
            int start = _at;
            if (_text[_at] == '-') ++_at;
            int digits = _at;
            while (_at < _text.Length && char.IsDigit(_text[_at])) ++_at;
            if (_at == digits || (_text[digits] == '0' && _at - digits > 1)) throw Error("not a number");
            if (_at < _text.Length && _text[_at] == '.')
            {
                ++_at;
                int fraction = _at;
                while (_at < _text.Length && char.IsDigit(_text[_at])) ++_at;
                if (_at == fraction) throw Error("not a number");
            }
            if (_at < _text.Length && (_text[_at] == 'e' || _text[_at] == 'E'))
            {
                ++_at;
                if (_at < _text.Length && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
                int exponent = _at;
                while (_at < _text.Length && char.IsDigit(_text[_at])) ++_at;
                if (_at == exponent) throw Error("not a number");
            }
            return new JsonNumber(_text.Substring(start, _at - start));
        }

        private string String()
        {
            var text = new StringBuilder();
            ++_at;
            while (_at < _text.Length)
            {
                char c = _text[_at++];
                if (c == '"') return text.ToString();
                if (c < 0x20) throw Error("a control character in a string");
                if (c != '\\')
                {
                    text.Append(c);
                    continue;
                }
                if (_at >= _text.Length) break;
                char escape = _text[_at++];
                switch (escape)
                {
                    case '"': text.Append('"'); break;
                    case '\\': text.Append('\\'); break;
                    case '/': text.Append('/'); break;
                    case 'b': text.Append('\b'); break;
                    case 'f': text.Append('\f'); break;
                    case 'n': text.Append('\n'); break;
                    case 'r': text.Append('\r'); break;
                    case 't': text.Append('\t'); break;
                    case 'u':
                        if (_at + 4 > _text.Length ||
                            !ushort.TryParse(_text.Substring(_at, 4), NumberStyles.HexNumber, CultureInfo.InvariantCulture, out ushort unit))
                        {
                            throw Error("a bad \\u escape");
                        }
                        text.Append((char)unit);
                        _at += 4;
                        break;
                    default:
                        throw Error("a bad escape");
                }
            }
            throw Error("an unterminated string");
        }
    }

    internal static class JsonWriter
    {
        // Two spaces per level, as vexoctl writes its documents.
        internal static string Write(object? value)
        {
            var text = new StringBuilder();
            Write(text, value, 0);
            return text.Append('\n').ToString();
        }

        private static void Write(StringBuilder text, object? value, int depth)
        {
            string indent = new string(' ', 2 * (depth + 1)), close = new string(' ', 2 * depth);
            switch (value)
            {
                case null:
                    text.Append("null");
                    break;
                case bool flag:
                    text.Append(flag ? "true" : "false");
                    break;
                case string s:
                    Quote(text, s);
                    break;
                case JsonObject o:
                    if (o.Members.Count == 0)
                    {
                        text.Append("{}");
                        break;
                    }
                    text.Append("{\n");
                    for (int i = 0; i < o.Members.Count; ++i)
                    {
                        text.Append(indent);
                        Quote(text, o.Members[i].Key);
                        text.Append(": ");
                        Write(text, o.Members[i].Value, depth + 1);
                        text.Append(i + 1 < o.Members.Count ? ",\n" : "\n");
                    }
                    text.Append(close).Append('}');
                    break;
                case IList<object?> list:
                    if (list.Count == 0)
                    {
                        text.Append("[]");
                        break;
                    }
                    text.Append("[\n");
                    for (int i = 0; i < list.Count; ++i)
                    {
                        text.Append(indent);
                        Write(text, list[i], depth + 1);
                        text.Append(i + 1 < list.Count ? ",\n" : "\n");
                    }
                    text.Append(close).Append(']');
                    break;
                case IFormattable number:
                    text.Append(number.ToString(null, CultureInfo.InvariantCulture));
                    break;
                default:
                    Quote(text, value.ToString() ?? "");
                    break;
            }
        }

        private static void Quote(StringBuilder text, string s)
        {
            text.Append('"');
            foreach (char c in s)
            {
                switch (c)
                {
                    case '"': text.Append("\\\""); break;
                    case '\\': text.Append("\\\\"); break;
                    case '\n': text.Append("\\n"); break;
                    case '\r': text.Append("\\r"); break;
                    case '\t': text.Append("\\t"); break;
                    default:
                        if (c < 0x20) text.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                        else text.Append(c);
                        break;
                }
            }
            text.Append('"');
        }
    }
}
