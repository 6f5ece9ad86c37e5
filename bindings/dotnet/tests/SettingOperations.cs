// The setting operations through real exchanges with the reference agent:
// every getter, its checked read and every put.
using System;
using System.IO;
using System.Linq;
using Xunit;

namespace Vexo.Tests
{
    // The agent's state for the fixtures that read it: values unlike the defaults, texts
    // with characters beyond ASCII.
    internal static class SeededState
    {
        internal const string SessionId = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
        internal const string WakeRequestUri = "https://wake.example.com/grüße/ß?π=3.14";
        internal const string ReportMedia = "mailto:hilfe@beispiel.de?subject=Störung — bitte prüfen";
        internal const string UpdateUrl = "https://updates.example.com/vexo/5.1.0.3012/setup-ü.exe";

        internal static readonly string Json = @"{
  ""format"": ""vexo-agent-sim-state/1"",
  ""settings"": {
    ""enabled"": true, ""daytime_sleep_seconds"": 1200, ""nighttime_sleep_seconds"": 5400,
    ""dusk_minutes"": 1290, ""dawn_minutes"": 345, ""nighttime_mode"": true, ""remote_wake"": true,
    ""bios_or_disk_password"": true, ""enterprise_mode"": false, ""hibernate_disabled"": true,
    ""weekend_mode"": true, ""weekend_days"": 65, ""weekend_sleep_seconds"": 7200
  },
  ""platform"": {
    ""feature_capability"": 5, ""remote_wake_on_s4_capability"": 3, ""wake_from_s4_supported"": 2,
    ""hibernate_timeout_seconds"": 10800, ""outlook_connect_seconds"": 17, ""isv_launch_condition"": 10,
    ""check_update_state"": 4, ""report_method"": 1, ""report_media"": """ + ReportMedia + @"""
  },
  ""cycle_count"": 1234,
  ""cycles"": [
    {
      ""SleepTimeStamp"": -5, ""WakeTimeStamp"": 1700000123, ""WakeDuration"": 95, ""WakeReason"": 12,
      ""SleepReason"": 3, ""IPConnectionSeconds"": 61, ""OutlookEmailReceived"": 7, ""OutlookEmailSent"": 2,
      ""POP3PacketReceived"": 300, ""IMAPPacketReceived"": 400, ""MediaTrafficDetected"": 1,
      ""HasNetworkConnection"": true, ""HasInternetConnection"": false, ""RadioStateOn"": true,
      ""SystemPowerStateBeforeWakeup"": 3, ""VEXOStateBeforeSuspend"": 1, ""NicSelectedForRW"": 2,
      ""PowerSource"": 1, ""RemoteWakeEnabled"": true, ""NetDetectEnabled"": false,
      ""PerioidicWakeEnabled"": true, ""OverTemperatureDetected"": false, ""BatteryLevel"": 87,
      ""SessionId"": """ + SessionId + @""", ""WakeRequestURI"": """ + WakeRequestUri + @""",
      ""RegistrationServerName"": ""registration.example.com"", ""KeepAliveServerName"": """",
      ""TimeToRegisterSession"": 4, ""PlatformWakeState"": 5, ""PlatformWakeSubstateLAN"": 6,
      ""PlatformWakeSubstateWLAN"": 7, ""PlatformWakeSubstateOther"": 8, ""KARate"": 99
    },
    { ""WakeReason"": 4, ""WakeDuration"": 30, ""KeepAliveServerName"": ""keepalive.example.com"" }
  ],
  ""error_count"": 77,
  ""errors"": [
    { ""time"": 1700000300, ""code"": 1020 },
    { ""time"": 1700000200, ""code"": 3001 },
    { ""time"": 1700000100, ""code"": 2003 },
    { ""time"": 1700000050, ""code"": 1019 },
    { ""time"": 1700000040, ""code"": 2001 },
    { ""time"": 1700000030, ""code"": 3002 }
  ],
  ""software_update"": { ""status"": 1, ""version"": ""5.1.0.3012"", ""url"": """ + UpdateUrl + @""" }
}";
    }

    // Reads only: every test sees the seeded state.
    public class SettingReads : AgentFixture
    {
        protected override string InitialState()
        {
            return SeededState.Json;
        }

        public delegate uint CheckedRead(out uint value);

        // Getter, its checked read, and the value the agent holds.
        public static readonly object[][] s_unsignedGetters =
        {
            new object[] { "enable state", (Func<uint>)AgentConnect.vexoGetEnableState, (CheckedRead)AgentConnect.vexoGetEnableStateChecked, 1u },
            new object[] { "daytime sleep", (Func<uint>)AgentConnect.vexoGetDaytimeSleepDuration, (CheckedRead)AgentConnect.vexoGetDaytimeSleepDurationChecked, 1200u },
            new object[] { "nighttime sleep", (Func<uint>)AgentConnect.vexoGetNighttimeSleepDuration, (CheckedRead)AgentConnect.vexoGetNighttimeSleepDurationChecked, 5400u },
            new object[] { "dusk", (Func<uint>)AgentConnect.vexoGetDuskMinutes, (CheckedRead)AgentConnect.vexoGetDuskMinutesChecked, 1290u },
            new object[] { "dawn", (Func<uint>)AgentConnect.vexoGetDawnMinutes, (CheckedRead)AgentConnect.vexoGetDawnMinutesChecked, 345u },
            new object[] { "cycles", (Func<uint>)AgentConnect.vexoGetNumberOfCycles, (CheckedRead)AgentConnect.vexoGetNumberOfCyclesChecked, 1234u },
            new object[] { "remote wake", (Func<uint>)AgentConnect.vexoGetRemoteWakeState, (CheckedRead)AgentConnect.vexoGetRemoteWakeStateChecked, 1u },
            new object[] { "password", (Func<uint>)AgentConnect.vexoGetBiosOrDiskPasswordState, (CheckedRead)AgentConnect.vexoGetBiosOrDiskPasswordStateChecked, 1u },
            new object[] { "remote wake on S4", (Func<uint>)AgentConnect.vexoGetPlatformRemoteWakeOnS4Capability, (CheckedRead)AgentConnect.vexoGetPlatformRemoteWakeOnS4CapabilityChecked, 3u },
            new object[] { "errors", (Func<uint>)AgentConnect.vexoGetNumberOfErrors, (CheckedRead)AgentConnect.vexoGetNumberOfErrorsChecked, 77u },
            new object[] { "enterprise mode", (Func<uint>)AgentConnect.vexoGetEnterpriseMode, (CheckedRead)AgentConnect.vexoGetEnterpriseModeChecked, 0u },
            new object[] { "outlook connect time", (Func<uint>)AgentConnect.vexoGetOutlookConnectTime, (CheckedRead)AgentConnect.vexoGetOutlookConnectTimeChecked, 17u },
            new object[] { "check update state", (Func<uint>)AgentConnect.vexoGetCheckUpdateState, (CheckedRead)AgentConnect.vexoGetCheckUpdateStateChecked, 4u },
            new object[] { "hibernate timeout", (Func<uint>)AgentConnect.GetHibernateTimeoutValue, (CheckedRead)AgentConnect.GetHibernateTimeoutValueChecked, 10800u },
        };

        [Theory, MemberData(nameof(s_unsignedGetters))]
        public void Unsigned_getters_and_their_checked_reads_deliver_the_agents_value(
            string name, Func<uint> getter, CheckedRead read, uint expected)
        {
            Assert.Equal(expected, getter());
            uint value = 0xDEADBEEF;
            Assert.Equal(0u, read(out value));
            Assert.Equal(expected, value);
        }

        [Fact]
        public void Signed_and_enumeration_getters_deliver_the_value_unchanged()
        {
            // Capability 5 and the switches give periodic wake and remote wake.
            Assert.Equal(FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_PW | FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_RW, AgentConnect.GetFeatureAvailability());
            Assert.Equal((FeatureCapability)5, AgentConnect.GetFeatureCapability());
            Assert.Equal((IsvAppLaunchCondition)10, AgentConnect.isvGetAppLaunchCondition());
            Assert.Equal(2, AgentConnect.IsWakeFromS4Supported());
            Assert.Equal(1, AgentConnect.isSystemHibernatePolicyDisabled());
            Assert.Equal(1, AgentConnect.GetSoftwareUpdateStatus());

            var availability = FeatureAvailability.E_VEXO_FEATURE_AVAILABLE_ERROR;
            var capability = FeatureCapability.E_VEXO_FEATURE_CAPABLE_ERROR;
            var condition = IsvAppLaunchCondition.E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR;
            int supported = -1, disabled = -1, update = -1;
            Assert.Equal(0u, AgentConnect.GetFeatureAvailabilityChecked(out availability));
            Assert.Equal(0u, AgentConnect.GetFeatureCapabilityChecked(out capability));
            Assert.Equal(0u, AgentConnect.isvGetAppLaunchConditionChecked(out condition));
            Assert.Equal(0u, AgentConnect.IsWakeFromS4SupportedChecked(out supported));
            Assert.Equal(0u, AgentConnect.isSystemHibernatePolicyDisabledChecked(out disabled));
            Assert.Equal(0u, AgentConnect.GetSoftwareUpdateStatusChecked(out update));
            Assert.Equal(new object[] { (FeatureAvailability)5, (FeatureCapability)5, (IsvAppLaunchCondition)10, 2, 1, 1 }, new object[] { availability, capability, condition, supported, disabled, update });
        }

    }
    public class SettingPuts : AgentFixture
    {
        protected override string InitialState()
        {
            return SeededState.Json;
        }

        public delegate uint Put();

        // A put, then the getter that reads what it wrote.
        public static readonly object[][] s_puts =
        {
            new object[] { (Put)(() => AgentConnect.vexoSetDaytimeSleepDuration(4321)), (Func<uint>)AgentConnect.vexoGetDaytimeSleepDuration, 4321u },
            new object[] { (Put)(() => AgentConnect.vexoSetNighttimeSleepDuration(86400)), (Func<uint>)AgentConnect.vexoGetNighttimeSleepDuration, 86400u },
            new object[] { (Put)(() => AgentConnect.vexoSetDuskMinutes(1439)), (Func<uint>)AgentConnect.vexoGetDuskMinutes, 1439u },
            new object[] { (Put)(() => AgentConnect.vexoSetDawnMinutes(0)), (Func<uint>)AgentConnect.vexoGetDawnMinutes, 0u },
            new object[] { (Put)AgentConnect.vexoDisable, (Func<uint>)AgentConnect.vexoGetEnableState, 0u },
            new object[] { (Put)AgentConnect.vexoEnable, (Func<uint>)AgentConnect.vexoGetEnableState, 1u },
            new object[] { (Put)AgentConnect.vexoDisableRemoteWake, (Func<uint>)AgentConnect.vexoGetRemoteWakeState, 0u },
            new object[] { (Put)AgentConnect.vexoEnableRemoteWake, (Func<uint>)AgentConnect.vexoGetRemoteWakeState, 1u },
            new object[] { (Put)AgentConnect.vexoEnableEnterpriseMode, (Func<uint>)AgentConnect.vexoGetEnterpriseMode, 1u },
            new object[] { (Put)AgentConnect.vexoDisableEnterpriseMode, (Func<uint>)AgentConnect.vexoGetEnterpriseMode, 0u },
            new object[] { (Put)(() => AgentConnect.vexoSetBiosOrDiskPasswordState(0)), (Func<uint>)AgentConnect.vexoGetBiosOrDiskPasswordState, 0u },
            new object[] { (Put)(() => AgentConnect.vexoSetBiosOrDiskPasswordState(-7)), (Func<uint>)AgentConnect.vexoGetBiosOrDiskPasswordState, 1u },
            // Item 38 holds a "disabled" flag: enabling the option writes 0.
            new object[] { (Put)AgentConnect.vexoEnableHibernateOption, (Func<uint>)(() => (uint)AgentConnect.isSystemHibernatePolicyDisabled()), 0u },
            new object[] { (Put)AgentConnect.vexoDisableHibernateOption, (Func<uint>)(() => (uint)AgentConnect.isSystemHibernatePolicyDisabled()), 1u },
        };

        [Theory, MemberData(nameof(s_puts))]
        public void Puts_change_what_the_getter_reads(Put put, Func<uint> getter, uint expected)
        {
            Assert.Equal(0u, put());
            Assert.Equal(expected, getter());
        }

        [Fact]
        public void Puts_return_the_agents_refusal_unchanged()
        {
            Assert.Equal((uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_DATA, AgentConnect.vexoSetDuskMinutes(1440));
            Assert.Equal((uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_DATA, AgentConnect.vexoSetDaytimeSleepDuration(0xFFFFFFFF));
            Assert.Equal((uint)VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_INVALID_ERROR_CODE, AgentConnect.vexoSetExternalErrorCode(0));
        }

        [Fact]
        public void Both_forms_of_the_external_error_code_record_the_code()
        {
            uint errors = AgentConnect.vexoGetNumberOfErrors();
            Assert.Equal(0u, AgentConnect.vexoSetExternalErrorCode(VEXO_ERROR_CODE.ND_ERROR_NOT_CAPABLE));
            var last = new VEXO_ERROR_DATA_CLR();
            Assert.Equal(0u, AgentConnect.vexoGetLastError(last));
            Assert.Equal((int)VEXO_ERROR_CODE.ND_ERROR_NOT_CAPABLE, last.ErrorCode);
            Assert.Equal(0u, AgentConnect.vexoSetExternalErrorCode((int)VEXO_ERROR_CODE.RW_ERROR_LAST_ERROR_CODE));
            Assert.Equal(0u, AgentConnect.vexoGetLastError(last));
            Assert.Equal(3999, last.ErrorCode);
            Assert.Equal(errors + 2, AgentConnect.vexoGetNumberOfErrors());
        }

        [Fact]
        public void Action_puts_are_accepted()
        {
            string[] requests = Agent.RequestsOf(() =>
            {
                Assert.Equal(0u, AgentConnect.isvAppSyncStart());
                Assert.Equal(0u, AgentConnect.isvAppSyncDone());
                Assert.Equal(0u, AgentConnect.IgnoreSoftwareUpdate());
            });
            Assert.Contains("ISV_APP_SYNC_START", requests[0]);
            Assert.Contains("ISV_APP_SYNC_DONE", requests[1]);
            Assert.Contains("IGNORE_SOFTWARE_UPDATE", requests[2]);
            Assert.Equal(2, AgentConnect.GetSoftwareUpdateStatus());
        }

        [Fact]
        public void Restoring_the_defaults_brings_back_the_agents_defaults()
        {
            Assert.Equal(0u, AgentConnect.vexoSetDuskMinutes(100));
            Assert.Equal(0u, AgentConnect.vexoRestoreDefaults());
            Assert.Equal(22u * 60, AgentConnect.vexoGetDuskMinutes());
        }
    }
}
