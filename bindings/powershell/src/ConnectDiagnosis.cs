// Why the library's connect failed. The C interface tells only its status
// (4 for an absent, busy or untrusted agent), so the endpoint is looked at
// once more, with nothing sent: missing, nobody listening or busy are the
// open's own errors; an open that now succeeds means that the library
// refused the agent's account (the trust rule stays the library's).
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

namespace Vexo.PowerShell
{
    internal sealed class ConnectProblem
    {
        internal ConnectProblem(string reason, string message)
        {
            Reason = reason;
            Message = message;
        }

        // vexoctl's reasons: absent, not_listening, busy, untrusted, access_denied, failed.
        internal string Reason { get; }
        internal string Message { get; }
    }

    internal static class ConnectDiagnosis
    {
        // From Environment, which tells the platform on every runtime.
        internal static bool IsWindows => Environment.OSVersion.Platform == PlatformID.Win32NT;

        internal static ConnectProblem Diagnose(uint status)
        {
            string endpoint = Endpoint();
            if (status == (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE)
            {
                return new ConnectProblem("failed", "the pipe " + endpoint + " opened, but its message mode could not be set");
            }
            try
            {
                return IsWindows ? DiagnoseWindows(endpoint) : DiagnosePosix(endpoint);
            }
            catch (Exception error) when (error is DllNotFoundException || error is EntryPointNotFoundException)
            {
                return new ConnectProblem("failed", "cannot connect to the agent at " + endpoint + ": " +
                                                    Errors.StatusText(status));
            }
        }

        // The endpoint as the loaded library names it now.
        internal static string Endpoint()
        {
            if (IsWindows) return @"\\.\pipe\vexoConfigPipe";
            string? directory = NativeExports.EndpointDirectory();
            return directory == null ? "vexoConfigPipe" : Path.Combine(directory, "vexoConfigPipe");
        }

        private const int ENOENT = 2, EAGAIN = 11, EACCES = 13, EPERM = 1, ENOTDIR = 20, ECONNREFUSED = 111;

        private static ConnectProblem DiagnosePosix(string endpoint)
        {
            int fd = socket(1 /* AF_UNIX */, 5 /* SOCK_SEQPACKET */ | 0x80000 /* SOCK_CLOEXEC */, 0);
            if (fd < 0) return new ConnectProblem("failed", "cannot make a socket to reach " + endpoint);
            try
            {
                var address = new byte[110];
                address[0] = 1;  // sun_family, little-endian AF_UNIX
                byte[] path = Encoding.UTF8.GetBytes(endpoint);
                if (path.Length >= 108) return new ConnectProblem("failed", "the endpoint path is too long: " + endpoint);
                Array.Copy(path, 0, address, 2, path.Length);
                if (connect(fd, address, address.Length) != 0)
                {
                    int error = Marshal.GetLastWin32Error();
                    switch (error)
                    {
                        case ENOENT:
                        case ENOTDIR:
                            string directory = Path.GetDirectoryName(endpoint) ?? "";
                            return new ConnectProblem("absent", "no agent: nothing serves " + endpoint +
                                (Directory.Exists(directory) ? " (no such file; no agent has created it)"
                                                             : " (no such file, nor its directory " + directory + ")"));
                        case ECONNREFUSED:
                            return new ConnectProblem("not_listening", "not listening: nobody listens at " + endpoint);
                        case EAGAIN:
                            return Busy(endpoint);
                        case EACCES:
                        case EPERM:
                            return new ConnectProblem("access_denied", "access denied: this user may not connect to " + endpoint);
                        default:
                            return new ConnectProblem("failed", "cannot connect to " + endpoint + " (error " + error + ")");
                    }
                }
                var credentials = new int[3];  // pid, uid, gid
                int length = 12;
                string account = getsockopt(fd, 1 /* SOL_SOCKET */, 17 /* SO_PEERCRED */, credentials, ref length) == 0
                    ? Account((uint)credentials[1]) : "unknown";
                return Untrusted(endpoint, "the account " + account);
            }
            finally
            {
                close(fd);
            }
        }

        private static ConnectProblem Busy(string endpoint) =>
            new ConnectProblem("busy", "busy: every instance of " + endpoint + " is busy or not answering (none came free " +
                                       "within 2 s; an agent that has stalled takes no connection)");

        private static ConnectProblem Untrusted(string endpoint, string who) =>
            new ConnectProblem("untrusted", "not trusted: the agent at " + endpoint + " runs under " + who +
                                            ", which is not trusted; to trust it, name it in VEXO_AGENT_ACCOUNTS");

        // "name (uid N)" from the user database file, or "uid N".
        private static string Account(uint uid)
        {
            try
            {
                foreach (string line in File.ReadAllLines("/etc/passwd"))
                {
                    string[] fields = line.Split(':');
                    if (fields.Length > 2 && uint.TryParse(fields[2], out uint number) && number == uid)
                    {
                        return fields[0] + " (uid " + uid + ")";
                    }
                }
            }
            catch (IOException)
            {
            }
            catch (UnauthorizedAccessException)
            {
            }
            return "uid " + uid;
        }

        private static ConnectProblem DiagnoseWindows(string endpoint)
        {
            const uint GenericRead = 0x80000000, GenericWrite = 0x40000000, OpenExisting = 3;
            IntPtr handle = CreateFileW(endpoint, GenericRead | GenericWrite, 0, IntPtr.Zero, OpenExisting, 0, IntPtr.Zero);
            if (handle == new IntPtr(-1))
            {
                int error = Marshal.GetLastWin32Error();
                switch (error)
                {
                    case 2:  // ERROR_FILE_NOT_FOUND
                        return new ConnectProblem("absent", "no agent: nothing serves " + endpoint);
                    case 231:  // ERROR_PIPE_BUSY
                        return Busy(endpoint);
                    case 5:  // ERROR_ACCESS_DENIED
                        return new ConnectProblem("access_denied", "access denied: this user may not connect to " + endpoint);
                    default:
                        return new ConnectProblem("failed", "cannot open " + endpoint + " (error " + error + ")");
                }
            }
            try
            {
                string who = GetNamedPipeServerProcessId(handle, out uint process)
                    ? "the account of process " + process : "an account";
                return Untrusted(endpoint, who);
            }
            finally
            {
                CloseHandle(handle);
            }
        }

        [DllImport("libc", SetLastError = true)]
        private static extern int socket(int domain, int type, int protocol);

        [DllImport("libc", SetLastError = true)]
        private static extern int connect(int fd, byte[] address, int length);

        [DllImport("libc", SetLastError = true)]
        private static extern int getsockopt(int fd, int level, int name, [Out] int[] value, ref int length);

        [DllImport("libc")]
        private static extern int close(int fd);

        [DllImport("kernel32", CharSet = CharSet.Unicode, SetLastError = true)]
        private static extern IntPtr CreateFileW(string name, uint access, uint share, IntPtr security, uint disposition,
                                                 uint flags, IntPtr template);

        [DllImport("kernel32", SetLastError = true)]
        private static extern bool GetNamedPipeServerProcessId(IntPtr pipe, out uint processId);

        [DllImport("kernel32")]
        private static extern bool CloseHandle(IntPtr handle);
    }

    // Functions of the C interface that Vexo.AgentConnect does not offer, called in
    // the library that it has loaded (found by its name, never loaded a second time).
    internal static class NativeExports
    {
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        private delegate uint EndpointDirectoryFunction(byte[] text, UIntPtr size);

        internal static string? EndpointDirectory()
        {
            IntPtr function = Find("vexo_get_endpoint_directory");
            if (function == IntPtr.Zero) return null;
            var read = Marshal.GetDelegateForFunctionPointer<EndpointDirectoryFunction>(function);
            var text = new byte[4096];
            if (read(text, (UIntPtr)text.Length) != 0) return null;
            int length = Array.IndexOf(text, (byte)0);
            return Encoding.UTF8.GetString(text, 0, length < 0 ? text.Length : length);
        }

        private static IntPtr Find(string name)
        {
            // The library is loaded by the first operation of Vexo.AgentConnect.
            AgentConnect.vexoGetNumberOfClients();
            if (ConnectDiagnosis.IsWindows)
            {
                IntPtr module = GetModuleHandleW("vexo_agent_connect.dll");
                return module == IntPtr.Zero ? IntPtr.Zero : GetProcAddress(module, name);
            }
            const int RtldNow = 2, RtldNoload = 4;
            IntPtr handle = dlopen("libvexo_agent_connect.so.5", RtldNow | RtldNoload);
            if (handle == IntPtr.Zero) handle = dlopen("libvexo_agent_connect.so", RtldNow | RtldNoload);
            return handle == IntPtr.Zero ? IntPtr.Zero : dlsym(handle, name);
        }

        [DllImport("libdl.so.2")]
        private static extern IntPtr dlopen(string file, int flags);

        [DllImport("libdl.so.2")]
        private static extern IntPtr dlsym(IntPtr handle, string name);

        [DllImport("kernel32", CharSet = CharSet.Unicode)]
        private static extern IntPtr GetModuleHandleW(string name);

        [DllImport("kernel32", CharSet = CharSet.Ansi, BestFitMapping = false)]
        private static extern IntPtr GetProcAddress(IntPtr module, string name);
    }
}
