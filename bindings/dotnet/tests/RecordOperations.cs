// The record operations through real exchanges with the reference agent, in
// record form and object form.
using System;
using System.IO;
using System.Text;
using Xunit;

namespace Vexo.Tests
{
    internal static class Bytes
    {
        internal static unsafe string Text(byte* field, int width)
        {
            int length = 0;
            while (length < width && field[length] != 0) ++length;
            return Encoding.UTF8.GetString(field, length);
        }
    }
    public class RecordReads : AgentFixture
    {
        protected override string InitialState()
        {
            return SeededState.Json;
        }

        public delegate uint ErrorRecordRead(ref _VEXO_ERROR_DATA record);

        // Record form, object form, and the entry of the seeded history each reads.
        public static readonly object[][] s_errorGetters =
        {
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetLastError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetLastError, 1020, 1700000300L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetPreviousError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetPreviousError, 3001, 1700000200L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetLastNetDetectError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetLastNetDetectError, 2003, 1700000100L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetPreviousNetDetectError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetPreviousNetDetectError, 2001, 1700000040L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetLastRemoteWakeError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetLastRemoteWakeError, 3001, 1700000200L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetPreviousRemoteWakeError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetPreviousRemoteWakeError, 3002, 1700000030L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetLastPeriodicWakeError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetLastPeriodicWakeError, 1020, 1700000300L },
            new object[] { (ErrorRecordRead)AgentConnect.vexoGetPreviousPeriodicWakeError, (Func<VEXO_ERROR_DATA_CLR?, uint>)AgentConnect.vexoGetPreviousPeriodicWakeError, 1019, 1700000050L },
        };

        [Theory, MemberData(nameof(s_errorGetters))]
        public void Error_getters_read_their_entry_in_both_forms(ErrorRecordRead record, Func<VEXO_ERROR_DATA_CLR?, uint> view,
                                                                 int code, long time)
        {
            var raw = new _VEXO_ERROR_DATA();
            Assert.Equal(0u, record(ref raw));
            Assert.Equal(new object[] { code, time }, new object[] { raw.ErrorCode, raw.ErrorTimeStamp });
            var converted = new VEXO_ERROR_DATA_CLR();
            Assert.Equal(0u, view(converted));
            Assert.Equal(new object[] { code, time }, new object[] { converted.ErrorCode, converted.ErrorTimeStamp });
            Assert.Equal(2u, view(null));
        }

        [Fact]
        public void The_last_cycle_converts_every_field()
        {
            var v = new VEXO_CYCLE_DATA_CLR { KARate = -1 };
            Assert.Equal(0u, AgentConnect.vexoGetLastCycle(v));
            Assert.Equal(new object[] { -5L, 1700000123L, 95, 12, 3, 61, 7, 2, 300, 400, 1 }, new object[] { v.SleepTimeStamp, v.WakeTimeStamp, v.WakeDuration, v.WakeReason, v.SleepReason,
                                           v.IPConnectionSeconds, v.OutlookEmailReceived, v.OutlookEmailSent,
                                           v.POP3PacketReceived, v.IMAPPacketReceived, v.MediaTrafficDetected });
            Assert.Equal(new[] { true, false, true, true, false, true, false }, new[] { v.HasNetworkConnection, v.HasInternetConnection, v.RadioStateOn, v.RemoteWakeEnabled,
                                    v.NetDetectEnabled, v.PerioidicWakeEnabled, v.OverTemperatureDetected });
            Assert.Equal(new[] { 3, 1, 2, 1, 87, 4, 5, 6, 7, 8 }, new[] { v.SystemPowerStateBeforeWakeup, v.VEXOStateBeforeSuspend, v.NicSelectedForRW, v.PowerSource,
                                    v.BatteryLevel, v.TimeToRegisterSession, v.PlatformWakeState, v.PlatformWakeSubstateLAN,
                                    v.PlatformWakeSubstateWLAN, v.PlatformWakeSubstateOther });
            Assert.Equal(SeededState.SessionId, v.SessionId.ToString());
            Assert.Equal(SeededState.WakeRequestUri, v.WakeRequestURI);
            Assert.Equal("registration.example.com", v.RegistrationServerName);
            Assert.Equal("", v.KeepAliveServerName);
            Assert.Equal(-1, v.KARate);
        }

        [Fact]
        public unsafe void The_record_form_receives_every_byte_of_the_cycle()
        {
            var record = new _VEXO_CYCLE_DATA();
            Assert.Equal(0u, AgentConnect.vexoGetLastCycle(ref record));
            Assert.Equal(SeededState.WakeRequestUri, Bytes.Text(record.WakeRequestURI, 260));
            Assert.Equal(new[] { SeededState.WakeRequestUri, "registration.example.com", "" },
                         new[] { record.WakeRequestURIText, record.RegistrationServerNameText, record.KeepAliveServerNameText });
            Assert.Equal(new Guid(SeededState.SessionId), record.SessionId);
            Assert.Equal(2, record.RadioStateOn + record.HasNetworkConnection);
            Assert.Equal(99, record.Reserved1[0] | record.Reserved1[1] << 8 | record.Reserved1[2] << 16 | record.Reserved1[3] << 24);

            var previous = new VEXO_CYCLE_DATA_CLR();
            Assert.Equal(0u, AgentConnect.vexoGetPreviousCycle(previous));
            Assert.Equal(new object[] { 4, 30, "keepalive.example.com" }, new object[] { previous.WakeReason, previous.WakeDuration, previous.KeepAliveServerName });
            var raw = new _VEXO_CYCLE_DATA();
            Assert.Equal(0u, AgentConnect.vexoGetPreviousCycle(ref raw));
            Assert.Equal(30, raw.WakeDuration);
        }

        [Fact]
        public unsafe void The_report_method_and_the_software_update_in_both_forms()
        {
            var report = new VEXO_CUSTOMER_REPORT_METHOD_CLR();
            Assert.Equal(0u, AgentConnect.vexoGetCustomerReportMechanism(report));
            Assert.Equal(VEXO_CUSTOMER_REPORT_METHOD_CHOICE.VEXO_CUSTOMER_REPORT_EMAIL, report.ReportMethod);
            Assert.Equal(SeededState.ReportMedia, report.ReportMedia);
            var reportRecord = new _VEXO_CUSTOMER_REPORT_METHOD();
            Assert.Equal(0u, AgentConnect.vexoGetCustomerReportMechanism(ref reportRecord));
            Assert.Equal(1, reportRecord.ReportMethod);
            Assert.Equal(SeededState.ReportMedia, Bytes.Text(reportRecord.ReportMedia, 256));
            Assert.Equal(SeededState.ReportMedia, reportRecord.ReportMediaText);

            var update = new VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR();
            Assert.Equal(0u, AgentConnect.GetSoftwareUpdateDetail(update));
            Assert.Equal(new[] { "5.1.0.3012", SeededState.UpdateUrl }, new[] { update.VersionString, update.DownloadUrl });
            var updateRecord = new _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE();
            Assert.Equal(0u, AgentConnect.GetSoftwareUpdateDetail(ref updateRecord));
            Assert.Equal(SeededState.UpdateUrl, Bytes.Text(updateRecord.DownloadUrl, 256));
            Assert.Equal(new[] { "5.1.0.3012", SeededState.UpdateUrl }, new[] { updateRecord.VersionStringText, updateRecord.DownloadUrlText });
        }

        [Fact]
        public void The_modes_in_both_forms()
        {
            var night = new VEXO_NIGHTTIME_MODE_CLR();
            Assert.Equal(0u, AgentConnect.GetNighttimeMode(night));
            Assert.Equal(new object[] { true, 5400u, 1290u, 345u }, new object[] { night.EnableState, night.SleepDuration, night.DuskMinutes, night.DawnMinutes });
            var nightRecord = new _VEXO_NIGHTTIME_MODE();
            Assert.Equal(0u, AgentConnect.GetNighttimeMode(ref nightRecord));
            Assert.Equal(new object[] { (byte)1, 5400u, 1290u, 345u }, new object[] { nightRecord.EnableState, nightRecord.SleepDuration, nightRecord.DuskMinutes, nightRecord.DawnMinutes });

            var weekend = new VEXO_WEEKEND_MODE_CLR();
            Assert.Equal(0u, AgentConnect.GetWeekendMode(weekend));
            Assert.Equal(new object[] { true, VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_SATURDAY | VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_SUNDAY, 7200u }, new object[] { weekend.EnableState, weekend.DaysSelected, weekend.SleepDuration });
            var weekendRecord = new _VEXO_WEEKEND_MODE();
            Assert.Equal(0u, AgentConnect.GetWeekendMode(ref weekendRecord));
            Assert.Equal(new object[] { (byte)1, 65, 7200u }, new object[] { weekendRecord.EnableState, weekendRecord.DaysSelected, weekendRecord.SleepDuration });
        }

        [Fact]
        public void A_null_view_sends_nothing_except_for_the_modes_and_the_update()
        {
            string[] sent = Agent.RequestsOf(() =>
            {
                Assert.Equal(2u, AgentConnect.vexoGetLastCycle((VEXO_CYCLE_DATA_CLR?)null));
                Assert.Equal(2u, AgentConnect.vexoGetPreviousCycle((VEXO_CYCLE_DATA_CLR?)null));
                Assert.Equal(2u, AgentConnect.vexoGetCustomerReportMechanism((VEXO_CUSTOMER_REPORT_METHOD_CLR?)null));
                Assert.Equal(2u, AgentConnect.vexoGetLastError((VEXO_ERROR_DATA_CLR?)null));
                Assert.Equal(2u, AgentConnect.vexoSetOutlookUpdateStatus((VEXO_OUTLOOK_UPDATE_DATA_CLR?)null));
                Assert.Equal(2u, AgentConnect.ConfigureNighttimeMode((VEXO_NIGHTTIME_MODE_CLR?)null));
                Assert.Equal(2u, AgentConnect.ConfigureWeekendMode((VEXO_WEEKEND_MODE_CLR?)null));
            });
            Assert.Empty(sent);

            sent = Agent.RequestsOf(() =>
            {
                Assert.Equal(0u, AgentConnect.GetNighttimeMode((VEXO_NIGHTTIME_MODE_CLR?)null));
                Assert.Equal(0u, AgentConnect.GetWeekendMode((VEXO_WEEKEND_MODE_CLR?)null));
                Assert.Equal(0u, AgentConnect.GetSoftwareUpdateDetail((VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR?)null));
            });
            Assert.Equal(3, sent.Length);
            Assert.Contains("NIGHTTIME_MODE", sent[0]);
            Assert.Contains("WEEKEND_MODE", sent[1]);
            Assert.Contains("SOFTWARE_UPDATE_DETAIL", sent[2]);
        }
    }
    public class RecordPuts : AgentFixture
    {
        protected override string InitialState()
        {
            return SeededState.Json;
        }

        [Fact]
        public void Configured_modes_read_back_in_both_forms()
        {
            var night = new VEXO_NIGHTTIME_MODE_CLR { EnableState = false, SleepDuration = 600, DuskMinutes = 1200, DawnMinutes = 420 };
            Assert.Equal(0u, AgentConnect.ConfigureNighttimeMode(night));
            var nightRecord = new _VEXO_NIGHTTIME_MODE();
            Assert.Equal(0u, AgentConnect.GetNighttimeMode(ref nightRecord));
            Assert.Equal(new object[] { (byte)0, 600u, 1200u, 420u }, new object[] { nightRecord.EnableState, nightRecord.SleepDuration, nightRecord.DuskMinutes, nightRecord.DawnMinutes });

            nightRecord.EnableState = 1;
            nightRecord.SleepDuration = 900;
            Assert.Equal(0u, AgentConnect.ConfigureNighttimeMode(nightRecord));
            var back = new VEXO_NIGHTTIME_MODE_CLR();
            Assert.Equal(0u, AgentConnect.GetNighttimeMode(back));
            Assert.Equal(new object[] { true, 900u }, new object[] { back.EnableState, back.SleepDuration });

            var weekend = new VEXO_WEEKEND_MODE_CLR { EnableState = true, DaysSelected = VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_FRIDAY, SleepDuration = 3600 };
            Assert.Equal(0u, AgentConnect.ConfigureWeekendMode(weekend));
            var weekendRecord = new _VEXO_WEEKEND_MODE();
            Assert.Equal(0u, AgentConnect.GetWeekendMode(ref weekendRecord));
            Assert.Equal(new object[] { (byte)1, 0x20, 3600u }, new object[] { weekendRecord.EnableState, weekendRecord.DaysSelected, weekendRecord.SleepDuration });
            weekendRecord.DaysSelected = 0x41;
            Assert.Equal(0u, AgentConnect.ConfigureWeekendMode(weekendRecord));
            Assert.Equal(0u, AgentConnect.GetWeekendMode(weekend));
            Assert.Equal((VEXO_WEEKDAY_SELECT)0x41, weekend.DaysSelected);
        }

        [Fact]
        public void The_record_form_sends_the_booleans_as_they_are_and_the_view_as_1_and_0()
        {
            var record = new _Vexo_OUTLOOK_UPDATE_DATA { TotalEmails = 10, TotalUnreadEmails = 3, OutlookOnline = 2 };
            Assert.Equal((uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_DATA, AgentConnect.vexoSetOutlookUpdateStatus(record));

            var view = new VEXO_OUTLOOK_UPDATE_DATA_CLR
            {
                TotalEmails = 4000000000, TotalUnreadEmails = 12, EmailReceived = 5, EmailSent = 6, OutlookOnline = true, VPNUsed = false
            };
            Assert.Equal(0u, AgentConnect.vexoSetOutlookUpdateStatus(view));
            string state = File.ReadAllText(StatePath);
            Assert.Matches(@"""mail_status"":\s*\{[^}]*""online"":\s*true", state);
            Assert.Matches(@"""total"":\s*4000000000", state);
            Assert.Matches(@"""vpn"":\s*false", state);

            record.OutlookOnline = 0;
            record.VPNUsed = 1;
            Assert.Equal(0u, AgentConnect.vexoSetOutlookUpdateStatus(record));
            Assert.Matches(@"""vpn"":\s*true", File.ReadAllText(StatePath));
        }
    }
}
