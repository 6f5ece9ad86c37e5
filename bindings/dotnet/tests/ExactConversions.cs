// Views converted exactly from records that only a canned agent sends, and
// the requests the object-form puts build, byte for byte.
using System;
using System.Linq;
using System.Text;
using Xunit;

namespace Vexo.Tests
{
    public sealed class ExactConversions : IDisposable
    {
        private const uint OK = 0;
        private const uint Failed = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_FAILED;
        private readonly FakeAgent _agent;

        // What the agent answers to a GET of each item; every put and any other item is
        // answered OK, without payload.
        private static byte[] Answer(byte[] request)
        {
            int item = FakeAgent.Item(request);
            if (BitConverter.ToInt32(request, 4) == 1) return FakeAgent.Response(item, OK, new byte[0]);
            switch (item)
            {
                case 27: return FakeAgent.Response(item, OK, Cycle());
                case 28: return FakeAgent.Response(item, OK, Cycle(guid: Enumerable.Range(0, 16).Select(i => (byte)i).ToArray()));
                case 33: return FakeAgent.Response(item, OK, ReportMethod());
                case 40: return FakeAgent.Response(item, OK, Record(16, Put(0, 255), Put(1, 0xAA, 0xAA, 0xAA), Put32(4, 0xFFFFFFFF), Put32(8, 7), Put32(12, 8)));
                case 41: return FakeAgent.Response(item, OK, Record(12, Put(0, 2), Put(1, 0xAA, 0xAA, 0xAA), Put32(4, 0x8041), Put32(8, 60)));
                case 43: return FakeAgent.Response(item, OK, SoftwareUpdate());
                case 19: return FakeAgent.Response(item, OK, Record(16, Put64(0, long.MinValue), Put32(8, 0), Put(12, 0xAA, 0xAA, 0xAA, 0xAA)));
                // An OK answer for another item, and OK answers without the whole payload.
                case 5: return FakeAgent.Response(6, OK, BitConverter.GetBytes(77u));
                case 20: return FakeAgent.Response(21, OK, new byte[16]);
                case 3: return FakeAgent.Cut(FakeAgent.Response(item, OK, new byte[0]), 12);
                case 26: return FakeAgent.Cut(FakeAgent.Response(item, OK, new byte[16]), 12 + 15);
                case 18: return FakeAgent.Response(36, OK, new byte[4084]);
                default: return FakeAgent.Response(item, OK, new byte[0]);
            }
        }

        private static Action<byte[]> Put(int offset, params byte[] bytes)
        {
            return record => bytes.CopyTo(record, offset);
        }

        private static Action<byte[]> Put32(int offset, uint value)
        {
            return record => BitConverter.GetBytes(value).CopyTo(record, offset);
        }

        private static Action<byte[]> Put64(int offset, long value)
        {
            return record => BitConverter.GetBytes(value).CopyTo(record, offset);
        }

        private static byte[] Record(int size, params Action<byte[]>[] fields)
        {
            var record = new byte[size];
            foreach (var field in fields) field(record);
            return record;
        }

        private static byte[] Latin(string text)
        {
            return text.Select(c => (byte)c).ToArray();
        }

        // Texts that are not UTF-8, each with its decoding: every maximal invalid subsequence is U+FFFD.
        internal static readonly byte[] InvalidText = Latin("ok\xFF\xC3(\xE2\x82");
        internal const string InvalidTextDecoded = "ok\uFFFD\uFFFD(\uFFFD";
        internal static readonly byte[] MixedText = Latin("\xF0\x9F\x98\x80 \xC0\x80 \xED\xA0\x80 \xC3\xA9");
        internal const string MixedTextDecoded = "\U0001F600 \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD é";

        private static byte[] Cycle(byte[]? guid = null)
        {
            return Record(904,
                Put64(0, -1), Put64(8, long.MaxValue), Put32(16, 0x80000000), Put32(20, 0x7FFFFFFF),
                Put32(24, 9), Put32(28, 1), Put32(32, 2), Put32(36, 3), Put32(40, 4), Put32(44, 5), Put32(48, 6),
                Put(52, 2, 255, 0), Put(55, 0xAA),  // booleans from 2 and 255; the reserved byte
                Put32(56, 10), Put32(60, 11), Put32(64, 12), Put32(68, 13),
                Put(72, 1, 0, 255, 2), Put32(76, 14),
                Put(80, guid ?? new byte[] { 1, 0, 0, 0 }),
                Put(96, InvalidText), Put(96 + InvalidText.Length + 1, Latin("after the NUL")),
                Put(356, Enumerable.Repeat((byte)'a', 259).ToArray()),
                Put(616, Enumerable.Repeat((byte)'b', 260).ToArray()),  // no NUL in its width
                Put32(876, 15), Put32(880, 16), Put32(884, 17), Put32(888, 18), Put32(892, 19),
                Put32(896, 20), Put(900, 0xAA, 0xAA, 0xAA, 0xAA));
        }

        private static byte[] ReportMethod()
        {
            return Record(260, Put32(0, 5), Put(4, MixedText));
        }

        private static byte[] SoftwareUpdate()
        {
            return Record(288, Put(0, Latin(new string('9', 31))), Put(32, InvalidText));
        }

        public ExactConversions()
        {
            _agent = new FakeAgent(Answer);
            Assert.Equal(0u, AgentConnect.vexoConnect());
        }

        public void Dispose()
        {
            AgentConnect.vexoDisconnect();
            _agent.Dispose();
        }

        [Fact]
        public void Every_cycle_field_is_converted_exactly()
        {
            var v = new VEXO_CYCLE_DATA_CLR { KARate = 1234 };
            Assert.Equal(OK, AgentConnect.vexoGetLastCycle(v));
            Assert.Equal(new object[] { -1L, long.MaxValue, int.MinValue, int.MaxValue, 9, 1, 2, 3, 4, 5, 6 }, new object[] { v.SleepTimeStamp, v.WakeTimeStamp, v.WakeDuration, v.WakeReason, v.SleepReason,
                                           v.IPConnectionSeconds, v.OutlookEmailReceived, v.OutlookEmailSent,
                                           v.POP3PacketReceived, v.IMAPPacketReceived, v.MediaTrafficDetected });
            Assert.Equal(new[] { true, true, false, true, false, true, true }, new[] { v.HasNetworkConnection, v.HasInternetConnection, v.RadioStateOn, v.RemoteWakeEnabled,
                                    v.NetDetectEnabled, v.PerioidicWakeEnabled, v.OverTemperatureDetected });
            Assert.Equal(new[] { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 }, new[] { v.SystemPowerStateBeforeWakeup, v.VEXOStateBeforeSuspend, v.NicSelectedForRW, v.PowerSource,
                                    v.BatteryLevel, v.TimeToRegisterSession, v.PlatformWakeState, v.PlatformWakeSubstateLAN,
                                    v.PlatformWakeSubstateWLAN, v.PlatformWakeSubstateOther });
            Assert.Equal("00000001-0000-0000-0000-000000000000", v.SessionId.ToString());
            Assert.Equal(InvalidTextDecoded, v.WakeRequestURI);
            Assert.Equal(new string('a', 259), v.RegistrationServerName);
            Assert.Equal("", v.KeepAliveServerName);  // no NUL: no text
            Assert.Equal(1234, v.KARate);
        }

        [Fact]
        public void The_guid_parts_come_from_the_record_in_order()
        {
            var v = new VEXO_CYCLE_DATA_CLR();
            Assert.Equal(OK, AgentConnect.vexoGetPreviousCycle(v));
            Assert.Equal("03020100-0504-0706-0809-0a0b0c0d0e0f", v.SessionId.ToString());
        }

        [Fact]
        public void Texts_that_are_not_utf8_become_replacement_characters()
        {
            var report = new VEXO_CUSTOMER_REPORT_METHOD_CLR();
            Assert.Equal(OK, AgentConnect.vexoGetCustomerReportMechanism(report));
            Assert.Equal((VEXO_CUSTOMER_REPORT_METHOD_CHOICE)5, report.ReportMethod);
            Assert.Equal(MixedTextDecoded, report.ReportMedia);

            var update = new VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR();
            Assert.Equal(OK, AgentConnect.GetSoftwareUpdateDetail(update));
            Assert.Equal(new[] { new string('9', 31), InvalidTextDecoded }, new[] { update.VersionString, update.DownloadUrl });
        }

        [Fact]
        public void Mode_booleans_from_255_and_2_are_true_and_reserved_bytes_change_nothing()
        {
            var night = new VEXO_NIGHTTIME_MODE_CLR();
            Assert.Equal(OK, AgentConnect.GetNighttimeMode(night));
            Assert.Equal(new object[] { true, 0xFFFFFFFFu, 7u, 8u }, new object[] { night.EnableState, night.SleepDuration, night.DuskMinutes, night.DawnMinutes });
            var weekend = new VEXO_WEEKEND_MODE_CLR();
            Assert.Equal(OK, AgentConnect.GetWeekendMode(weekend));
            Assert.Equal(new object[] { true, (VEXO_WEEKDAY_SELECT)0x8041, 60u }, new object[] { weekend.EnableState, weekend.DaysSelected, weekend.SleepDuration });
            var error = new VEXO_ERROR_DATA_CLR { ErrorCode = 5 };
            Assert.Equal(OK, AgentConnect.vexoGetLastError(error));
            Assert.Equal(new object[] { 0, long.MinValue }, new object[] { error.ErrorCode, error.ErrorTimeStamp });
        }

        [Fact]
        public unsafe void An_answer_that_is_not_the_one_asked_for_is_a_failure_not_a_value()
        {
            // Item 5 is answered for item 6, item 3 without its value.
            Assert.Equal(0xFFFFFFFFu, AgentConnect.vexoGetDuskMinutes());
            Assert.Equal(0xFFFFFFFFu, AgentConnect.vexoGetDaytimeSleepDuration());
            uint value = 3;
            Assert.Equal(Failed, AgentConnect.vexoGetDuskMinutesChecked(out value));
            Assert.Equal(Failed, AgentConnect.vexoGetDaytimeSleepDurationChecked(out value));
            Assert.Equal(3u, value);

            // Item 20 is answered for item 21, item 26 one byte short.
            foreach (var read in new RecordReads.ErrorRecordRead[] { AgentConnect.vexoGetPreviousError, AgentConnect.vexoGetPreviousPeriodicWakeError })
            {
                var record = new _VEXO_ERROR_DATA();
                Pattern.Fill((byte*)&record, sizeof(_VEXO_ERROR_DATA));
                Assert.Equal(Failed, read(ref record));
                Assert.True(Pattern.Holds((byte*)&record, sizeof(_VEXO_ERROR_DATA)));
            }
            var view = new VEXO_ERROR_DATA_CLR { ErrorCode = 9 };
            Assert.Equal(Failed, AgentConnect.vexoGetPreviousError(view));
            Assert.Equal(9, view.ErrorCode);

            // Item 18 is answered for item 36.
            Assert.Equal("", AgentConnect.vexoGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW));
        }

        private byte[] LastRequest(Func<uint> put)
        {
            int before = _agent.Requests().Length;
            Assert.Equal(OK, put());
            return _agent.Requests().Skip(before).Single();
        }

        private static byte[] Header(int item, int length)
        {
            return new[] { item, 1, length }.SelectMany(BitConverter.GetBytes).ToArray();
        }

        [Fact]
        public void Object_form_puts_send_booleans_as_1_and_0_and_zero_reserved_bytes()
        {
            var outlook = new VEXO_OUTLOOK_UPDATE_DATA_CLR
            {
                TotalEmails = 0xFFFFFFFF, TotalUnreadEmails = 2, EmailReceived = 3, EmailSent = 4, OutlookOnline = true, VPNUsed = false
            };
            Assert.Equal(Header(15, 20).Concat(new byte[] { 255, 255, 255, 255, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0 }).ToArray(), LastRequest(() => AgentConnect.vexoSetOutlookUpdateStatus(outlook)));

            var night = new VEXO_NIGHTTIME_MODE_CLR { EnableState = true, SleepDuration = 1, DuskMinutes = 2, DawnMinutes = 3 };
            Assert.Equal(Header(40, 16).Concat(new byte[] { 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0 }).ToArray(), LastRequest(() => AgentConnect.ConfigureNighttimeMode(night)));

            var weekend = new VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = (VEXO_WEEKDAY_SELECT)0x41, SleepDuration = 0x01020304 };
            Assert.Equal(Header(41, 12).Concat(new byte[] { 1, 0, 0, 0, 0x41, 0, 0, 0, 4, 3, 2, 1 }).ToArray(), LastRequest(() => AgentConnect.ConfigureWeekendMode(weekend)));
        }

        [Fact]
        public unsafe void Record_form_puts_send_every_byte_as_it_is()
        {
            var night = new _VEXO_NIGHTTIME_MODE { EnableState = 2, SleepDuration = 5 };
            night.Reserved[0] = 9;
            night.Reserved[2] = 8;
            var sentNight = night;
            Assert.Equal(Header(40, 16).Concat(new byte[] { 2, 9, 0, 8, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }).ToArray(), LastRequest(() => AgentConnect.ConfigureNighttimeMode(sentNight)));
            var outlook = new _Vexo_OUTLOOK_UPDATE_DATA { VPNUsed = 255 };
            outlook.Reserved[1] = 7;
            var sentOutlook = outlook;
            byte[] request = LastRequest(() => AgentConnect.vexoSetOutlookUpdateStatus(sentOutlook));
            Assert.Equal(new byte[] { 0, 255, 0, 7 }, request.Skip(12 + 16).ToArray());
        }
    }
}
