// An agent that answers with canned bytes, for the answers the reference
// agent never gives: booleans of 2 and 255, texts that are not UTF-8, answers
// for another item or without the payload. It serves the build's endpoint
// from a thread of the test process; the library is the real one.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Net.Sockets;
using System.Threading;

namespace Vexo.Tests
{
    internal sealed class FakeAgent : IDisposable
    {
        private readonly Socket _listener;
        private readonly Thread _thread;
        private readonly Func<byte[], byte[]> _answer;
        private readonly List<byte[]> _requests = new List<byte[]>();
        private volatile bool _stopping;

        // `answer` gives the response message to each request message.
        internal FakeAgent(Func<byte[], byte[]> answer)
        {
            _answer = answer;
            Build.ClearEndpoint();
            _listener = new Socket(AddressFamily.Unix, SocketType.Seqpacket, ProtocolType.Unspecified);
            _listener.Bind(new UnixDomainSocketEndPoint(Build.Endpoint));
            _listener.Listen(4);
            _thread = new Thread(Serve) { IsBackground = true };
            _thread.Start();
        }

        internal byte[][] Requests()
        {
            lock (_requests) return _requests.ToArray();
        }

        // The response of `item` with `status` and `payload`: never shorter than the 20-byte record.
        internal static byte[] Response(int item, uint status, byte[] payload)
        {
            var message = new byte[Math.Max(20, 12 + payload.Length)];
            BitConverter.GetBytes(item).CopyTo(message, 0);
            BitConverter.GetBytes(status).CopyTo(message, 4);
            payload.CopyTo(message, 12);
            return message;
        }

        // A response message of exactly `length` bytes.
        internal static byte[] Cut(byte[] message, int length)
        {
            return message.Take(length).ToArray();
        }

        internal static int Item(byte[] request)
        {
            return BitConverter.ToInt32(request, 0);
        }

        // Each client in a thread of its own: a client that gave up on a slow answer and
        // connected anew is answered while the slow one is still on its way.
        private void Serve()
        {
            var conversations = new List<Thread>();
            while (!_stopping)
            {
                if (!_listener.Poll(50000, SelectMode.SelectRead)) continue;
                Socket client = _listener.Accept();
                var conversation = new Thread(() => Converse(client)) { IsBackground = true };
                conversation.Start();
                conversations.Add(conversation);
            }
            conversations.ForEach(conversation => conversation.Join());
        }

        private void Converse(Socket client)
        {
            using (client)
            {
                var buffer = new byte[1 << 16];
                while (!_stopping)
                {
                    if (!client.Poll(50000, SelectMode.SelectRead)) continue;
                    int length;
                    try
                    {
                        length = client.Receive(buffer);
                    }
                    catch (SocketException)
                    {
                        break;  // the library has closed its end
                    }
                    if (length <= 0) break;
                    byte[] request = buffer.Take(length).ToArray();
                    lock (_requests) _requests.Add(request);
                    try
                    {
                        client.Send(_answer(request));
                    }
                    catch (SocketException)
                    {
                        break;  // closed while the answer was on its way
                    }
                }
            }
        }

        public void Dispose()
        {
            _stopping = true;
            _thread.Join();
            _listener.Close();
        }
    }
}
