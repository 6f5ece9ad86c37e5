// The 8-bit texts of records, decoded as the native library decodes them: on
// Windows in the ANSI code page; elsewhere as UTF-8, where every maximal
// invalid subsequence becomes U+FFFD. A field is never read past its width.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Vexo
{
    internal static class EightBitText
    {
        private const char Replacement = '\uFFFD';
        private static readonly bool s_ansiCodePage = Platform.IsWindows();

        // The text from the start of a field of `width` bytes up to its first
        // NUL; a field without a NUL holds no text of at most width - 1
        // characters and gives an empty text, as the native views do.
        internal static unsafe string Decode(byte* field, int width)
        {
            int length = 0;
            while (length < width && field[length] != 0) ++length;
            if (length == 0 || length == width) return "";
            return s_ansiCodePage ? Marshal.PtrToStringAnsi((IntPtr)field, length) : Utf8(field, length);
        }

        private static unsafe string Utf8(byte* bytes, int length)
        {
            var text = new StringBuilder(length);
            int i = 0;
            while (i < length)
            {
                byte lead = bytes[i];
                if (lead < 0x80)
                {
                    text.Append((char)lead);
                    ++i;
                    continue;
                }
                // Sequence length and the allowed range of the second byte (RFC 3629).
                int need = 0;
                byte low = 0x80, high = 0xBF;
                if (lead >= 0xC2 && lead <= 0xDF)
                {
                    need = 1;
                }
                else if (lead >= 0xE0 && lead <= 0xEF)
                {
                    need = 2;
                    if (lead == 0xE0) low = 0xA0;
                    if (lead == 0xED) high = 0x9F;
                }
                else if (lead >= 0xF0 && lead <= 0xF4)
                {
                    need = 3;
                    if (lead == 0xF0) low = 0x90;
                    if (lead == 0xF4) high = 0x8F;
                }
                int taken = 1;
                bool valid = need > 0;
                int codePoint = need == 1 ? lead & 0x1F : need == 2 ? lead & 0x0F : lead & 0x07;
                for (int k = 1; valid && k <= need; ++k)
                {
                    if (i + k >= length)
                    {
                        valid = false;
                        break;
                    }
                    byte b = bytes[i + k];
                    bool inRange = k == 1 ? b >= low && b <= high : (b & 0xC0) == 0x80;
                    if (!inRange)
                    {
                        valid = false;
                        break;
                    }
                    codePoint = (codePoint << 6) | (b & 0x3F);
                    ++taken;
                }
                if (valid)
                {
                    text.Append(char.ConvertFromUtf32(codePoint));
                }
                else
                {
                    text.Append(Replacement);
                }
                i += taken;
            }
            return text.ToString();
        }
    }
}
