// Text operations: the agent's texts for codes, states and reasons. The
// object forms return the text, empty on any failure; the record forms write
// it into the caller's buffer of wide characters and return the status; the
// checked forms return the status and give the text only on success.
using System;
using System.Text;

namespace Vexo
{
    public static unsafe partial class AgentConnect
    {
        /// <summary>The wide characters a record-form text buffer must hold: 2041 and the NUL.</summary>
        public const int TextBufferLength = 2042;

        private unsafe delegate uint TextRead(int value, byte* text, UIntPtr size);

        // One exchange for the text of `value`: the status, and the text when it is OK.
        private static unsafe uint ReadText(TextRead read, int value, out string? text)
        {
            NativeLoading.Check();
            byte* buffer = stackalloc byte[BuildInfo.TextSize];
            uint status = read(value, buffer, (UIntPtr)BuildInfo.TextSize);
            text = null;
            if (status == OK)
            {
                int length = 0;
                while (length < BuildInfo.TextSize && buffer[length] != 0) ++length;
                text = Encoding.UTF8.GetString(buffer, length);
            }
            return status;
        }

        private static string TextOrEmpty(TextRead read, int value)
        {
            return ReadText(read, value, out string? text) == OK ? text! : "";
        }

        private static uint TextIntoBuffer(TextRead read, int value, char[]? buffer)
        {
            if (buffer == null || buffer.Length < TextBufferLength) return INVALID_PARAMETER;
            uint status = ReadText(read, value, out string? text);
            if (status != OK || text == null) return status;
            // The agent's text has at most 2041 wide characters; a text is never cut.
            if (text.Length >= TextBufferLength) return FAILED;
            text.CopyTo(0, buffer, 0, text.Length);
            buffer[text.Length] = '\0';
            return status;
        }

        /// <summary>Item 18: the agent's text for an error code.</summary>
        /// <param name="nErrorCode">Sent unchanged, also a value that names no member.</param>
        /// <returns>The text; empty on any failure.</returns>
        public static string vexoGetErrorStringByCode(VEXO_ERROR_CODE nErrorCode)
        {
            return TextOrEmpty(NativeMethods.vexo_get_error_string_by_code, (int)nErrorCode);
        }

        /// <summary>Item 18, record form: the agent's text for an error code.</summary>
        /// <param name="nErrorCode">Sent unchanged.</param>
        /// <param name="pErrorString">Receives the NUL-terminated text, only when the result is 0; at least <see cref="TextBufferLength"/> characters.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null or short buffer, with nothing sent.</returns>
        public static uint vexoGetErrorStringByCode(int nErrorCode, char[]? pErrorString)
        {
            return TextIntoBuffer(NativeMethods.vexo_get_error_string_by_code, nErrorCode, pErrorString);
        }

        /// <summary>Item 18, checked: the agent's text for an error code.</summary>
        /// <param name="nErrorCode">Sent unchanged.</param>
        /// <param name="text">Receives the text when the result is 0; null otherwise.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetErrorStringByCodeChecked(int nErrorCode, out string? text)
        {
            return ReadText(NativeMethods.vexo_get_error_string_by_code, nErrorCode, out text);
        }

        /// <summary>Item 18, record form: the same as the integer form, for a member of the enumeration.</summary>
        /// <param name="nErrorCode">Sent unchanged, also a value that names no member.</param>
        /// <param name="pErrorString">Receives the NUL-terminated text, only when the result is 0; at least <see cref="TextBufferLength"/> characters.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null or short buffer, with nothing sent.</returns>
        public static uint vexoGetErrorStringByCode(VEXO_ERROR_CODE nErrorCode, char[]? pErrorString)
        {
            return vexoGetErrorStringByCode((int)nErrorCode, pErrorString);
        }

        /// <summary>Item 18, checked: the same as the integer form, for a member of the enumeration.</summary>
        /// <param name="nErrorCode">Sent unchanged, also a value that names no member.</param>
        /// <param name="text">Receives the text when the result is 0; null otherwise.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetErrorStringByCodeChecked(VEXO_ERROR_CODE nErrorCode, out string? text)
        {
            return vexoGetErrorStringByCodeChecked((int)nErrorCode, out text);
        }

        /// <summary>Item 35: the agent's name of a state.</summary>
        /// <param name="nVEXOState">Sent unchanged, also a value that names no member.</param>
        /// <returns>The text; empty on any failure.</returns>
        public static string vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState)
        {
            return TextOrEmpty(NativeMethods.vexo_get_name_string_of_vexo_state, (int)nVEXOState);
        }

        /// <summary>Item 35, record form: the agent's name of a state.</summary>
        /// <param name="nVEXOState">Sent unchanged.</param>
        /// <param name="pNameString">Receives the NUL-terminated text, only when the result is 0; at least <see cref="TextBufferLength"/> characters.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null or short buffer, with nothing sent.</returns>
        public static uint vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState, char[]? pNameString)
        {
            return TextIntoBuffer(NativeMethods.vexo_get_name_string_of_vexo_state, (int)nVEXOState, pNameString);
        }

        /// <summary>Item 35, checked: the agent's name of a state.</summary>
        /// <param name="nVEXOState">Sent unchanged.</param>
        /// <param name="text">Receives the text when the result is 0; null otherwise.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNameStringOfVEXOStateChecked(VEXO_STATES nVEXOState, out string? text)
        {
            return ReadText(NativeMethods.vexo_get_name_string_of_vexo_state, (int)nVEXOState, out text);
        }

        /// <summary>Item 36: the agent's name of a suspend reason.</summary>
        /// <param name="nSuspendReason">Sent unchanged, also a value that names no member.</param>
        /// <returns>The text; empty on any failure.</returns>
        public static string vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason)
        {
            return TextOrEmpty(NativeMethods.vexo_get_name_string_of_suspend_reason, (int)nSuspendReason);
        }

        /// <summary>Item 36, record form: the agent's name of a suspend reason.</summary>
        /// <param name="nSuspendReason">Sent unchanged.</param>
        /// <param name="pNameString">Receives the NUL-terminated text, only when the result is 0; at least <see cref="TextBufferLength"/> characters.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null or short buffer, with nothing sent.</returns>
        public static uint vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason, char[]? pNameString)
        {
            return TextIntoBuffer(NativeMethods.vexo_get_name_string_of_suspend_reason, (int)nSuspendReason, pNameString);
        }

        /// <summary>Item 36, checked: the agent's name of a suspend reason.</summary>
        /// <param name="nSuspendReason">Sent unchanged.</param>
        /// <param name="text">Receives the text when the result is 0; null otherwise.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNameStringOfSuspendReasonChecked(VEXO_SUSPEND_REASON nSuspendReason, out string? text)
        {
            return ReadText(NativeMethods.vexo_get_name_string_of_suspend_reason, (int)nSuspendReason, out text);
        }

        /// <summary>Item 37: the agent's name of a wake reason.</summary>
        /// <param name="nWakeReason">Sent unchanged, also a value that names no member.</param>
        /// <returns>The text; empty on any failure.</returns>
        public static string vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason)
        {
            return TextOrEmpty(NativeMethods.vexo_get_name_string_of_wake_reason, (int)nWakeReason);
        }

        /// <summary>Item 37, record form: the agent's name of a wake reason.</summary>
        /// <param name="nWakeReason">Sent unchanged.</param>
        /// <param name="pNameString">Receives the NUL-terminated text, only when the result is 0; at least <see cref="TextBufferLength"/> characters.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null or short buffer, with nothing sent.</returns>
        public static uint vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason, char[]? pNameString)
        {
            return TextIntoBuffer(NativeMethods.vexo_get_name_string_of_wake_reason, (int)nWakeReason, pNameString);
        }

        /// <summary>Item 37, checked: the agent's name of a wake reason.</summary>
        /// <param name="nWakeReason">Sent unchanged.</param>
        /// <param name="text">Receives the text when the result is 0; null otherwise.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetNameStringOfWakeReasonChecked(VEXO_WAKEUP_REASON nWakeReason, out string? text)
        {
            return ReadText(NativeMethods.vexo_get_name_string_of_wake_reason, (int)nWakeReason, out text);
        }
    }
}
