// The operations of the library for managed callers, over the native
// library's C interface.
using System;
using System.Runtime.InteropServices;

namespace Vexo
{
    /// <summary>
    /// The operations of the Vexo agent's client library: static members only.
    /// </summary>
    /// <remarks>
    /// <para>
    /// Connect with <see cref="vexoConnect"/>, call any number of operations, and call
    /// <see cref="vexoDisconnect"/> once for every <see cref="vexoConnect"/> that returned
    /// <see cref="VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OK"/>. Every operation that talks to the
    /// agent sends exactly one request over the agent's pipe and reads exactly one response;
    /// none retries, and none checks for a connection: without one its transaction fails.
    /// </para>
    /// <para>
    /// Results: puts and the record and text operations return a
    /// <see cref="VEXO_CONFIG_STATUS"/> value as a <see cref="uint"/>. Scalar getters return the
    /// value, or a fixed failure value in band; their checked forms (<c>...Checked</c>) return a
    /// status and write the value only on success. An answer that is not the one asked for (an
    /// answer for another item, or one without the item's payload) is
    /// <see cref="VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED"/>, never a value.
    /// </para>
    /// <para>
    /// Threads: <see cref="vexoConnect"/> and <see cref="vexoDisconnect"/> are serialised by this
    /// class; the other operations run on the caller's thread and share the one connection.
    /// An exchange waits for the agent's answer without a limit unless the process sets one with
    /// <see cref="vexoSetExchangeTimeout"/>.
    /// </para>
    /// <para>
    /// The native library, <c>vexo_agent_connect</c>, is loaded on first use; when it is missing
    /// or is not the library of this assembly's major version, every operation that would call
    /// it throws a <see cref="DllNotFoundException"/> naming what was looked for. No other
    /// exception leaves an operation.
    /// </para>
    /// </remarks>
    public static partial class AgentConnect
    {
        private const uint OK = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OK;
        private const uint FAILED = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED;
        private const uint INVALID_PARAMETER =
            (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_PARAMETER;

        // Connect and disconnect change the client count and the pipe handle together.
        private static readonly object s_connection = new object();

        /// <summary>
        /// Opens the agent's pipe in message mode, or counts one more client when it is already
        /// open. Waits up to 2000 ms per attempt while every instance of the pipe is busy.
        /// </summary>
        /// <returns>
        /// 0; 4 (<see cref="VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_PIPE_BUSY"/>) when the pipe
        /// cannot be opened; 5 when message mode cannot be set (the handle is kept, the count
        /// unchanged).
        /// </returns>
        public static uint vexoConnect()
        {
            NativeLoading.Check();
            lock (s_connection) return NativeMethods.vexo_connect();
        }

        /// <summary>
        /// Counts one client off (wrapping below 0) and closes the pipe when the count reaches 0.
        /// </summary>
        /// <returns>Always 0.</returns>
        public static uint vexoDisconnect()
        {
            NativeLoading.Check();
            lock (s_connection) return NativeMethods.vexo_disconnect();
        }

        /// <summary>The number of clients connected and not yet disconnected. No I/O, no trace.</summary>
        /// <returns>The client count.</returns>
        public static uint vexoGetNumberOfClients()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_number_of_clients();
        }

        /// <summary>
        /// The native library's version, "5.0.10.2719", as the address of its constant 8-bit
        /// text: the same on every call, valid while the library is loaded. Needs no agent.
        /// </summary>
        /// <returns>The address of the NUL-terminated text; neither change nor free it.</returns>
        public static IntPtr vexoGetVersion()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_version();
        }

        /// <summary>
        /// Sets the time limit of every later exchange of the process, 0 (the default) for none.
        /// An exchange without an answer within the limit ends: the operations that return a
        /// status return 7 (<see cref="VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_TIMEOUT"/>), the scalar
        /// getters their failure value, the object text forms an empty text; its late answer is
        /// never taken for a later exchange. No I/O.
        /// </summary>
        /// <param name="nMilliseconds">The limit in milliseconds; 0 for none.</param>
        /// <returns>Always 0.</returns>
        public static uint vexoSetExchangeTimeout(uint nMilliseconds)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_exchange_timeout(nMilliseconds);
        }

        /// <summary>The exchange time limit in force. No I/O.</summary>
        /// <returns>The limit in milliseconds; 0 for none.</returns>
        public static uint vexoGetExchangeTimeout()
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_exchange_timeout();
        }

        /// <summary>The native library's version, "5.0.10.2719", as a new text. Needs no agent.</summary>
        /// <returns>The version text.</returns>
        public static string vexoGetVersionClr()
        {
            NativeLoading.Check();
            return Marshal.PtrToStringAnsi(NativeMethods.vexo_get_version()) ?? "";
        }
    }
}
