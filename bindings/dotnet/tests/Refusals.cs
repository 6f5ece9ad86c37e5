// An agent that refuses every item (--refuse): getters give their failure
// values, checked reads and record forms the agent's status with their
// output untouched, views stay as they were, texts are empty.
using System;
using System.Linq;
using Xunit;

namespace Vexo.Tests
{
    internal static unsafe class Pattern
    {
        internal static void Fill(byte* bytes, int size)
        {
            for (int i = 0; i < size; ++i) bytes[i] = (byte)(i * 7 + 1);
        }

        internal static bool Holds(byte* bytes, int size)
        {
            for (int i = 0; i < size; ++i)
            {
                if (bytes[i] != (byte)(i * 7 + 1)) return false;
            }
            return true;
        }
    }
    public class Refusals : AgentFixture
    {
        private const uint Refused = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_ID;
        private const uint NoMoreData = (uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_NO_MORE_DATA;

        protected override string[] AgentArguments()
        {
            // Every named item; the cycles with a status of their own.
            return Enumerable.Range(1, 46).Where(id => id != 7 && id != 8)
                .SelectMany(id => new[] { "--refuse", id == 27 || id == 28 ? id + "=VEXO_CONFIG_STATUS_NO_MORE_DATA" : id.ToString() })
                .ToArray();
        }

        public static readonly object[][] s_unsignedGetters =
        {
            new object[] { (Func<uint>)AgentConnect.vexoGetEnableState, (SettingReads.CheckedRead)AgentConnect.vexoGetEnableStateChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetDaytimeSleepDuration, (SettingReads.CheckedRead)AgentConnect.vexoGetDaytimeSleepDurationChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetNighttimeSleepDuration, (SettingReads.CheckedRead)AgentConnect.vexoGetNighttimeSleepDurationChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetDuskMinutes, (SettingReads.CheckedRead)AgentConnect.vexoGetDuskMinutesChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetDawnMinutes, (SettingReads.CheckedRead)AgentConnect.vexoGetDawnMinutesChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetNumberOfCycles, (SettingReads.CheckedRead)AgentConnect.vexoGetNumberOfCyclesChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetRemoteWakeState, (SettingReads.CheckedRead)AgentConnect.vexoGetRemoteWakeStateChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetBiosOrDiskPasswordState, (SettingReads.CheckedRead)AgentConnect.vexoGetBiosOrDiskPasswordStateChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetPlatformRemoteWakeOnS4Capability, (SettingReads.CheckedRead)AgentConnect.vexoGetPlatformRemoteWakeOnS4CapabilityChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetNumberOfErrors, (SettingReads.CheckedRead)AgentConnect.vexoGetNumberOfErrorsChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetEnterpriseMode, (SettingReads.CheckedRead)AgentConnect.vexoGetEnterpriseModeChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetOutlookConnectTime, (SettingReads.CheckedRead)AgentConnect.vexoGetOutlookConnectTimeChecked },
            new object[] { (Func<uint>)AgentConnect.vexoGetCheckUpdateState, (SettingReads.CheckedRead)AgentConnect.vexoGetCheckUpdateStateChecked },
            new object[] { (Func<uint>)AgentConnect.GetHibernateTimeoutValue, (SettingReads.CheckedRead)AgentConnect.GetHibernateTimeoutValueChecked },
        };

        [Theory, MemberData(nameof(s_unsignedGetters))]
        public void Unsigned_getters_give_all_ones_and_checked_reads_the_status(Func<uint> getter, SettingReads.CheckedRead read)
        {
            Assert.Equal(0xFFFFFFFFu, getter());
            uint value = 1234;
            Assert.Equal(Refused, read(out value));
            Assert.Equal(1234u, value);
        }

        [Fact]
        public void Signed_and_enumeration_getters_give_their_failure_values()
        {
            Assert.Equal((FeatureAvailability)0x80, AgentConnect.GetFeatureAvailability());
            Assert.Equal((FeatureCapability)0x80, AgentConnect.GetFeatureCapability());
            Assert.Equal((IsvAppLaunchCondition)0x8000, AgentConnect.isvGetAppLaunchCondition());
            Assert.Equal(0, AgentConnect.isSystemHibernatePolicyDisabled());
            Assert.Equal(0, AgentConnect.GetSoftwareUpdateStatus());
            Assert.Equal(0, AgentConnect.IsWakeFromS4Supported());

            var availability = FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ND;
            var capability = FeatureCapability.E_VEXO_FEATURE_CAPABLE_ND;
            var condition = IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_DC;
            int disabled = 7, status = 7, supported = 7;
            Assert.Equal(new[] { Refused, Refused, Refused, Refused, Refused, Refused }, new[] { AgentConnect.GetFeatureAvailabilityChecked(out availability), AgentConnect.GetFeatureCapabilityChecked(out capability),
                                    AgentConnect.isvGetAppLaunchConditionChecked(out condition), AgentConnect.isSystemHibernatePolicyDisabledChecked(out disabled),
                                    AgentConnect.GetSoftwareUpdateStatusChecked(out status), AgentConnect.IsWakeFromS4SupportedChecked(out supported) });
            Assert.Equal(new object[] { FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ND, FeatureCapability.E_VEXO_FEATURE_CAPABLE_ND,
                                           IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, 7, 7, 7 }, new object[] { availability, capability, condition, disabled, status, supported });
        }

        [Fact]
        public void Puts_return_the_agents_status()
        {
            Func<uint>[] puts =
            {
                AgentConnect.vexoRestoreDefaults, AgentConnect.vexoEnable, AgentConnect.vexoDisable,
                () => AgentConnect.vexoSetDaytimeSleepDuration(600), () => AgentConnect.vexoSetNighttimeSleepDuration(600),
                () => AgentConnect.vexoSetDuskMinutes(1), () => AgentConnect.vexoSetDawnMinutes(1),
                AgentConnect.vexoEnableRemoteWake, AgentConnect.vexoDisableRemoteWake,
                () => AgentConnect.vexoSetBiosOrDiskPasswordState(1), () => AgentConnect.vexoSetExternalErrorCode(1020),
                () => AgentConnect.vexoSetExternalErrorCode(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW),
                AgentConnect.vexoEnableEnterpriseMode, AgentConnect.vexoDisableEnterpriseMode,
                AgentConnect.isvAppSyncStart, AgentConnect.isvAppSyncDone,
                AgentConnect.vexoEnableHibernateOption, AgentConnect.vexoDisableHibernateOption, AgentConnect.IgnoreSoftwareUpdate,
                () => AgentConnect.vexoSetOutlookUpdateStatus(new _Vexo_OUTLOOK_UPDATE_DATA()),
                () => AgentConnect.vexoSetOutlookUpdateStatus(new VEXO_OUTLOOK_UPDATE_DATA_CLR()),
                () => AgentConnect.ConfigureNighttimeMode(new _VEXO_NIGHTTIME_MODE()),
                () => AgentConnect.ConfigureNighttimeMode(new VEXO_NIGHTTIME_MODE_CLR()),
                () => AgentConnect.ConfigureWeekendMode(new _VEXO_WEEKEND_MODE()),
                () => AgentConnect.ConfigureWeekendMode(new VEXO_WEEKEND_MODE_CLR()),
            };
            Assert.Equal(Enumerable.Repeat(Refused, puts.Length).ToArray(), puts.Select(put => put()).ToArray());
        }

        private static readonly RecordReads.ErrorRecordRead[] s_errorRecords =
        {
            AgentConnect.vexoGetLastError, AgentConnect.vexoGetPreviousError, AgentConnect.vexoGetLastNetDetectError,
            AgentConnect.vexoGetPreviousNetDetectError, AgentConnect.vexoGetLastRemoteWakeError,
            AgentConnect.vexoGetPreviousRemoteWakeError, AgentConnect.vexoGetLastPeriodicWakeError,
            AgentConnect.vexoGetPreviousPeriodicWakeError,
        };

        private static readonly Func<VEXO_ERROR_DATA_CLR?, uint>[] s_errorViews =
        {
            AgentConnect.vexoGetLastError, AgentConnect.vexoGetPreviousError, AgentConnect.vexoGetLastNetDetectError,
            AgentConnect.vexoGetPreviousNetDetectError, AgentConnect.vexoGetLastRemoteWakeError,
            AgentConnect.vexoGetPreviousRemoteWakeError, AgentConnect.vexoGetLastPeriodicWakeError,
            AgentConnect.vexoGetPreviousPeriodicWakeError,
        };

        [Fact]
        public unsafe void Error_getters_leave_record_and_view_as_they_were()
        {
            foreach (var read in s_errorRecords)
            {
                var record = new _VEXO_ERROR_DATA();
                Pattern.Fill((byte*)&record, sizeof(_VEXO_ERROR_DATA));
                Assert.Equal(Refused, read(ref record));
                Assert.True(Pattern.Holds((byte*)&record, sizeof(_VEXO_ERROR_DATA)));
            }
            foreach (var read in s_errorViews)
            {
                var view = new VEXO_ERROR_DATA_CLR { ErrorCode = 5, ErrorTimeStamp = 6 };
                Assert.Equal(Refused, read(view));
                Assert.Equal(new object[] { 5, 6L }, new object[] { view.ErrorCode, view.ErrorTimeStamp });
            }
        }

        [Fact]
        public unsafe void Record_getters_leave_the_record_as_it_was()
        {
            var cycle = new _VEXO_CYCLE_DATA();
            Pattern.Fill((byte*)&cycle, sizeof(_VEXO_CYCLE_DATA));
            Assert.Equal(NoMoreData, AgentConnect.vexoGetLastCycle(ref cycle));
            Assert.Equal(NoMoreData, AgentConnect.vexoGetPreviousCycle(ref cycle));
            Assert.True(Pattern.Holds((byte*)&cycle, sizeof(_VEXO_CYCLE_DATA)));

            var report = new _VEXO_CUSTOMER_REPORT_METHOD();
            Pattern.Fill((byte*)&report, sizeof(_VEXO_CUSTOMER_REPORT_METHOD));
            Assert.Equal(Refused, AgentConnect.vexoGetCustomerReportMechanism(ref report));
            Assert.True(Pattern.Holds((byte*)&report, sizeof(_VEXO_CUSTOMER_REPORT_METHOD)));

            var night = new _VEXO_NIGHTTIME_MODE();
            Pattern.Fill((byte*)&night, sizeof(_VEXO_NIGHTTIME_MODE));
            Assert.Equal(Refused, AgentConnect.GetNighttimeMode(ref night));
            Assert.True(Pattern.Holds((byte*)&night, sizeof(_VEXO_NIGHTTIME_MODE)));

            var weekend = new _VEXO_WEEKEND_MODE();
            Pattern.Fill((byte*)&weekend, sizeof(_VEXO_WEEKEND_MODE));
            Assert.Equal(Refused, AgentConnect.GetWeekendMode(ref weekend));
            Assert.True(Pattern.Holds((byte*)&weekend, sizeof(_VEXO_WEEKEND_MODE)));

            var update = new _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE();
            Pattern.Fill((byte*)&update, sizeof(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE));
            Assert.Equal(Refused, AgentConnect.GetSoftwareUpdateDetail(ref update));
            Assert.True(Pattern.Holds((byte*)&update, sizeof(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE)));
        }

        [Fact]
        public void Object_getters_leave_the_view_as_it_was()
        {
            var cycle = new VEXO_CYCLE_DATA_CLR { WakeReason = 3, WakeRequestURI = "kept", RadioStateOn = true };
            Assert.Equal(NoMoreData, AgentConnect.vexoGetLastCycle(cycle));
            Assert.Equal(NoMoreData, AgentConnect.vexoGetPreviousCycle(cycle));
            Assert.Equal(new object[] { 3, "kept", true }, new object[] { cycle.WakeReason, cycle.WakeRequestURI, cycle.RadioStateOn });

            var report = new VEXO_CUSTOMER_REPORT_METHOD_CLR { ReportMethod = VEXO_CUSTOMER_REPORT_METHOD_CHOICE.VEXO_CUSTOMER_REPORT_PHONE, ReportMedia = "kept" };
            Assert.Equal(Refused, AgentConnect.vexoGetCustomerReportMechanism(report));
            Assert.Equal(new object[] { VEXO_CUSTOMER_REPORT_METHOD_CHOICE.VEXO_CUSTOMER_REPORT_PHONE, "kept" }, new object[] { report.ReportMethod, report.ReportMedia });

            var night = new VEXO_NIGHTTIME_MODE_CLR { EnableState = true, DuskMinutes = 9 };
            Assert.Equal(Refused, AgentConnect.GetNighttimeMode(night));
            Assert.Equal(new object[] { true, 9u }, new object[] { night.EnableState, night.DuskMinutes });

            var weekend = new VEXO_WEEKEND_MODE_CLR { DaysSelected = VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_MONDAY };
            Assert.Equal(Refused, AgentConnect.GetWeekendMode(weekend));
            Assert.Equal(VEXO_WEEKDAY_SELECT.E_VEXO_WEEKDAY_MONDAY, weekend.DaysSelected);

            var update = new VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR { VersionString = "kept", DownloadUrl = "kept too" };
            Assert.Equal(Refused, AgentConnect.GetSoftwareUpdateDetail(update));
            Assert.Equal(new[] { "kept", "kept too" }, new[] { update.VersionString, update.DownloadUrl });
        }

        [Fact]
        public void Texts_are_empty_and_their_buffers_untouched()
        {
            Assert.Equal(new[] { "", "", "", "" }, new[] { AgentConnect.vexoGetErrorStringByCode(VEXO_ERROR_CODE.PW_ERROR_BATTERY_LOW),
                                    AgentConnect.vexoGetNameStringOfVEXOState(VEXO_STATES.STATE_S3),
                                    AgentConnect.vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON.SUSPEND_USER),
                                    AgentConnect.vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON.WAKEUP_USER) });
            var buffer = Enumerable.Repeat('x', AgentConnect.TextBufferLength).ToArray();
            Assert.Equal(Refused, AgentConnect.vexoGetErrorStringByCode(1020, buffer));
            Assert.True(buffer.All(c => c == 'x'));
            Assert.Equal(Refused, AgentConnect.vexoGetNameStringOfWakeReasonChecked(VEXO_WAKEUP_REASON.WAKEUP_USER, out string? text));
            Assert.Null(text);
        }
    }
}
