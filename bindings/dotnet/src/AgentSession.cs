// A connection as an object: Open() connects or throws, Dispose() disconnects
// once. Every session of a process shares the process's one connection, as
// the static operations do; a session counts as one client.
using System;
using System.Diagnostics.CodeAnalysis;
using System.Threading;

namespace Vexo
{
    /// <summary>
    /// One client's use of the agent's connection, for <c>using</c>: <see cref="Open"/> connects
    /// and throws on failure, <see cref="Dispose"/> disconnects once.
    /// </summary>
    /// <remarks>
    /// <para>
    /// The operations of a session are those of <see cref="AgentConnect"/> under their names
    /// without the <c>vexo</c> prefix. Each throws a <see cref="VexoException"/> for any status
    /// but 0 and returns the value, view or text otherwise; its <c>Try</c> form returns false
    /// instead. A disposed session throws <see cref="ObjectDisposedException"/>.
    /// </para>
    /// <para>
    /// All sessions and the static operations of a process share one connection and one client
    /// count: opening a session is one <see cref="AgentConnect.vexoConnect"/>, disposing it one
    /// <see cref="AgentConnect.vexoDisconnect"/>. A session may be used from several threads.
    /// </para>
    /// </remarks>
    /// <example>
    /// <code>
    /// using (var session = AgentSession.Open())
    /// {
    ///     Console.WriteLine(session.GetDuskMinutes());
    ///     if (session.TryGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_OUTLOOK_SYNC_ERROR, out string? text))
    ///         Console.WriteLine(text.Length);
    /// }
    /// </code>
    /// </example>
    public sealed partial class AgentSession : IDisposable
    {
        private const uint OK = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OK;

        // 1 while the session holds its client of the connection.
        private int _open = 1;

        private AgentSession()
        {
        }

        /// <summary>Connects to the agent.</summary>
        /// <returns>An open session.</returns>
        /// <exception cref="VexoException">
        /// <see cref="AgentConnect.vexoConnect"/> did not return 0: its status (4 when the pipe
        /// cannot be opened or its agent is not trusted).
        /// </exception>
        /// <exception cref="DllNotFoundException">The native library is missing or is not this one.</exception>
        public static AgentSession Open()
        {
            uint status = AgentConnect.vexoConnect();
            if (status != OK) throw new VexoException(status, nameof(AgentConnect.vexoConnect));
            return new AgentSession();
        }

        /// <summary>Whether the session is open: true until it is disposed.</summary>
        public bool IsOpen => Volatile.Read(ref _open) == 1;

        /// <summary>Disconnects the session's client, once: later calls do nothing.</summary>
        public void Dispose()
        {
            if (Interlocked.Exchange(ref _open, 0) == 1) AgentConnect.vexoDisconnect();
        }

        private void EnsureOpen()
        {
            if (Volatile.Read(ref _open) == 0) throw new ObjectDisposedException(nameof(AgentSession));
        }

        private static void Check(uint status, string operation)
        {
            if (status != OK) throw new VexoException(status, operation);
        }

        private delegate uint CheckedRead<T>(out T value);

        private delegate uint CheckedText<TCode>(TCode code, out string? text);

        private void Put(Func<uint> put, string operation)
        {
            EnsureOpen();
            Check(put(), operation);
        }

        // A view that is null is refused here, before anything is sent.
        private void Put<T>(Func<T, uint> put, T value, string operation)
        {
            if (value is null) throw new ArgumentNullException(nameof(value));
            EnsureOpen();
            Check(put(value), operation);
        }

        private T Value<T>(CheckedRead<T> read, string operation)
        {
            EnsureOpen();
            Check(read(out T value), operation);
            return value;
        }

        private bool TryValue<T>(CheckedRead<T> read, out T value) where T : struct
        {
            EnsureOpen();
            if (read(out value) == OK) return true;
            value = default;
            return false;
        }

        private bool TryFlag(CheckedRead<int> read, out bool value)
        {
            bool answered = TryValue(read, out int raw);
            value = answered && raw != 0;
            return answered;
        }

        private T View<T>(Func<T, uint> read, string operation) where T : class, new()
        {
            EnsureOpen();
            var view = new T();
            Check(read(view), operation);
            return view;
        }

        private bool TryView<T>(Func<T, uint> read, [NotNullWhen(true)] out T? view) where T : class, new()
        {
            EnsureOpen();
            var result = new T();
            view = read(result) == OK ? result : null;
            return view != null;
        }

        private string Text<TCode>(CheckedText<TCode> read, TCode code, string operation)
        {
            EnsureOpen();
            Check(read(code, out string? text), operation);
            return text ?? "";
        }

        private bool TryText<TCode>(CheckedText<TCode> read, TCode code, [NotNullWhen(true)] out string? text)
        {
            EnsureOpen();
            if (read(code, out text) == OK && text != null) return true;
            text = null;
            return false;
        }
    }
}
