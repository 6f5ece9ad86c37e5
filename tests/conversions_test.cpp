// Conversions between records and views, and the decoding of record texts.
#include <gtest/gtest.h>

#include <cstring>

#include "config_interface/internals.h"
#include "platform/utf8.h"
#include "tests/support/wire.h"
#include "vocabulary/text_codec.h"

namespace vexo_test {
namespace {

using namespace Vexo;
using Internals = detail::AgentConnectInternals;

TEST(RecordToView, BooleanBytesReadNonZeroAsTrue) {
    for (uint8_t byte : {1, 2, 255}) {
        _VEXO_CYCLE_DATA cycle{};
        cycle.HasNetworkConnection = cycle.HasInternetConnection = cycle.RadioStateOn = byte;
        cycle.RemoteWakeEnabled = cycle.NetDetectEnabled = byte;
        cycle.PerioidicWakeEnabled = cycle.OverTemperatureDetected = byte;
        VEXO_CYCLE_DATA_CLR view;
        Internals::CopyUnmangedToManagedCycleData(&view, &cycle);
        EXPECT_TRUE(view.HasNetworkConnection && view.HasInternetConnection && view.RadioStateOn &&
                    view.RemoteWakeEnabled && view.NetDetectEnabled && view.PerioidicWakeEnabled &&
                    view.OverTemperatureDetected)
            << int{byte};

        _VEXO_NIGHTTIME_MODE night{};
        night.EnableState = byte;
        VEXO_NIGHTTIME_MODE_CLR night_view;
        Internals::ConvertUnmanagedNightModeToManaged(&night, &night_view);
        EXPECT_TRUE(night_view.EnableState);
    }
}

TEST(RecordToView, EveryCycleFieldFromItsOffset) {
    _VEXO_CYCLE_DATA cycle;
    std::memset(&cycle, 0, sizeof cycle);
    cycle.SleepTimeStamp = -1234567890123;
    cycle.WakeTimeStamp = 0x7FFFFFFFFFFFFFFF;
    cycle.WakeDuration = -1;
    cycle.WakeReason = 10;
    cycle.SleepReason = 2;
    cycle.IPConnectionSeconds = 3;
    cycle.OutlookEmailReceived = 4;
    cycle.OutlookEmailSent = 5;
    cycle.POP3PacketReceived = 6;
    cycle.IMAPPacketReceived = 7;
    cycle.MediaTrafficDetected = 8;
    cycle.SystemPowerStateBeforeWakeup = 9;
    cycle.VEXOStateBeforeSuspend = 3;
    cycle.NicSelectedForRW = 15;
    cycle.PowerSource = 1;
    cycle.BatteryLevel = 87;
    cycle.TimeToRegisterSession = 11;
    cycle.PlatformWakeState = 12;
    cycle.PlatformWakeSubstateLAN = 13;
    cycle.PlatformWakeSubstateWLAN = 14;
    cycle.PlatformWakeSubstateOther = INT32_MIN;
    std::strcpy(cycle.WakeRequestURI, "uri");
    std::strcpy(cycle.RegistrationServerName, "registration");
    std::strcpy(cycle.KeepAliveServerName, "keepalive");

    VEXO_CYCLE_DATA_CLR view;
    view.KARate = 42;
    Internals::CopyUnmangedToManagedCycleData(&view, &cycle);
    EXPECT_EQ(view.SleepTimeStamp, -1234567890123);
    EXPECT_EQ(view.WakeTimeStamp, 0x7FFFFFFFFFFFFFFF);
    EXPECT_EQ(view.WakeDuration, -1);
    EXPECT_EQ(view.WakeReason, 10);
    EXPECT_EQ(view.SleepReason, 2);
    EXPECT_EQ(view.IPConnectionSeconds, 3);
    EXPECT_EQ(view.OutlookEmailReceived, 4);
    EXPECT_EQ(view.OutlookEmailSent, 5);
    EXPECT_EQ(view.POP3PacketReceived, 6);
    EXPECT_EQ(view.IMAPPacketReceived, 7);
    EXPECT_EQ(view.MediaTrafficDetected, 8);
    EXPECT_EQ(view.SystemPowerStateBeforeWakeup, 9);
    EXPECT_EQ(view.VEXOStateBeforeSuspend, 3);
    EXPECT_EQ(view.NicSelectedForRW, 15);
    EXPECT_EQ(view.PowerSource, 1);
    EXPECT_EQ(view.BatteryLevel, 87);
    EXPECT_EQ(view.TimeToRegisterSession, 11);
    EXPECT_EQ(view.PlatformWakeState, 12);
    EXPECT_EQ(view.PlatformWakeSubstateLAN, 13);
    EXPECT_EQ(view.PlatformWakeSubstateWLAN, 14);
    EXPECT_EQ(view.PlatformWakeSubstateOther, INT32_MIN);
    EXPECT_EQ(view.WakeRequestURI, "uri");
    EXPECT_EQ(view.RegistrationServerName, "registration");
    EXPECT_EQ(view.KeepAliveServerName, "keepalive");
    EXPECT_EQ(view.KARate, 42);
}

TEST(RecordToView, ReservedBytesAndTheTrailingEightChangeNothing) {
    _VEXO_CYCLE_DATA plain{};
    _VEXO_CYCLE_DATA noisy{};
    noisy.Reserved = 0xFF;
    std::memset(noisy.Reserved1, 0xFF, sizeof noisy.Reserved1);
    VEXO_CYCLE_DATA_CLR from_plain, from_noisy;
    Internals::CopyUnmangedToManagedCycleData(&from_plain, &plain);
    Internals::CopyUnmangedToManagedCycleData(&from_noisy, &noisy);
    EXPECT_EQ(from_noisy.KARate, 0);
    EXPECT_EQ(from_noisy.PlatformWakeSubstateOther, from_plain.PlatformWakeSubstateOther);
    EXPECT_FALSE(from_noisy.HasNetworkConnection || from_noisy.RadioStateOn);

    _VEXO_ERROR_DATA error{};
    error.ErrorCode = 2003;
    error.ErrorTimeStamp = 99;
    std::memset(error.Reserved, 0xAB, sizeof error.Reserved);
    VEXO_ERROR_DATA_CLR error_view;
    Internals::CopyUnmangedToManagedErrorData(&error_view, &error);
    EXPECT_EQ(error_view.ErrorCode, 2003);
    EXPECT_EQ(error_view.ErrorTimeStamp, 99);
}

TEST(RecordToView, TheGuidKeepsItsGroups) {
    _VEXO_CYCLE_DATA cycle{};
    const uint8_t first_group_one[16] = {1, 0, 0, 0};
    std::memcpy(&cycle.SessionId, first_group_one, 16);
    VEXO_CYCLE_DATA_CLR view;
    Internals::CopyUnmangedToManagedCycleData(&view, &cycle);
    EXPECT_EQ(to_string(view.SessionId), "00000001-0000-0000-0000-000000000000");

    const uint8_t all[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    std::memcpy(&cycle.SessionId, all, 16);
    Internals::CopyUnmangedToManagedCycleData(&view, &cycle);
    EXPECT_EQ(to_string(view.SessionId), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(view.SessionId, cycle.SessionId);
    EXPECT_NE(view.SessionId, Guid{});
}

TEST(RecordToView, TextsStopAtTheFirstNulAndNeverReadPastTheField) {
    _VEXO_CUSTOMER_REPORT_METHOD report;
    std::memset(&report, 'x', sizeof report);
    report.ReportMethod = 5;  // names no member
    VEXO_CUSTOMER_REPORT_METHOD_CLR view;

    report.ReportMedia[0] = '\0';
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, "");
    EXPECT_EQ(static_cast<int32_t>(view.ReportMethod), 5);

    std::memset(report.ReportMedia, 'a', sizeof report.ReportMedia);
    report.ReportMedia[3] = '\0';  // bytes after the NUL never reach the view
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, "aaa");

    report.ReportMedia[3] = 'a';
    report.ReportMedia[255] = '\0';
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, std::string(255, 'a'));

    // A field without a NUL yields the whole field, and not one byte more.
    report.ReportMedia[255] = 'a';
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, std::string(256, 'a'));

    _VEXO_CYCLE_DATA cycle{};
    std::memset(cycle.WakeRequestURI, 'u', 259);
    std::memset(cycle.RegistrationServerName, 'r', 260);  // no NUL
    VEXO_CYCLE_DATA_CLR cycle_view;
    Internals::CopyUnmangedToManagedCycleData(&cycle_view, &cycle);
    EXPECT_EQ(cycle_view.WakeRequestURI, std::string(259, 'u'));
    EXPECT_EQ(cycle_view.RegistrationServerName, std::string(260, 'r'));
    EXPECT_EQ(cycle_view.KeepAliveServerName, "");
}

TEST(RecordToView, AbsentArgumentsDoNothing) {
    _VEXO_ERROR_DATA error{};
    error.ErrorCode = 7;
    VEXO_ERROR_DATA_CLR view;
    view.ErrorCode = 3;
    Internals::CopyUnmangedToManagedErrorData(nullptr, &error);
    Internals::CopyUnmangedToManagedErrorData(&view, nullptr);
    EXPECT_EQ(view.ErrorCode, 3);
    Internals::CopyUnmangedToManagedCycleData(nullptr, nullptr);
    Internals::CopyUnmangedToManagedCustomerReportMethodData(nullptr, nullptr);
    Internals::CopyManagedToUnmanagedOutlookData(nullptr, nullptr);
    Internals::ConvertUnmanagedNightModeToManaged(nullptr, nullptr);
    Internals::ConvertUnmanagedWeekendModeToManaged(nullptr, nullptr);
    Internals::ConvertManagedNightModeToUnmanaged(nullptr, nullptr);
    Internals::ConvertManagedWeekendModeToUnmanaged(nullptr, nullptr);
}

TEST(ViewToRecord, WritesNumbersAndBooleansAndLeavesReservedBytes) {
    VEXO_OUTLOOK_UPDATE_DATA_CLR outlook;
    outlook.TotalEmails = 0xFFFFFFFF;
    outlook.EmailSent = 9;
    outlook.VPNUsed = true;
    _Vexo_OUTLOOK_UPDATE_DATA record;
    std::memset(&record, 0xCC, sizeof record);
    Internals::CopyManagedToUnmanagedOutlookData(&outlook, &record);
    EXPECT_EQ(bytes_of(record),
              concat({le32(0xFFFFFFFF), le32(0), le32(0), le32(9), Bytes{0, 1, 0xCC, 0xCC}}));

    VEXO_NIGHTTIME_MODE_CLR night;
    night.EnableState = true;
    night.SleepDuration = 0xFFFFFFFF;
    night.DuskMinutes = 1;
    night.DawnMinutes = 2;
    _VEXO_NIGHTTIME_MODE night_record;
    std::memset(&night_record, 0xCC, sizeof night_record);
    Internals::ConvertManagedNightModeToUnmanaged(&night, &night_record);
    EXPECT_EQ(bytes_of(night_record),
              concat({Bytes{1, 0xCC, 0xCC, 0xCC}, le32(0xFFFFFFFF), le32(1), le32(2)}));

    // Round trip keeps the largest unsigned value.
    VEXO_NIGHTTIME_MODE_CLR back;
    Internals::ConvertUnmanagedNightModeToManaged(&night_record, &back);
    EXPECT_EQ(back.SleepDuration, 0xFFFFFFFFu);
    EXPECT_TRUE(back.EnableState);

    VEXO_WEEKEND_MODE_CLR weekend;
    weekend.DaysSelected = static_cast<VEXO_WEEKDAY_SELECT>(0x41);
    weekend.SleepDuration = 5;
    _VEXO_WEEKEND_MODE weekend_record;
    std::memset(&weekend_record, 0xCC, sizeof weekend_record);
    Internals::ConvertManagedWeekendModeToUnmanaged(&weekend, &weekend_record);
    EXPECT_EQ(bytes_of(weekend_record), concat({Bytes{0, 0xCC, 0xCC, 0xCC}, le32(0x41), le32(5)}));
    VEXO_WEEKEND_MODE_CLR weekend_back;
    Internals::ConvertUnmanagedWeekendModeToManaged(&weekend_record, &weekend_back);
    EXPECT_EQ(weekend_back.DaysSelected, 0x41);
    EXPECT_FALSE(weekend_back.EnableState);
}

TEST(Views, StartEmpty) {
    const VEXO_CYCLE_DATA_CLR cycle;
    EXPECT_EQ(cycle.SessionId, Guid{});
    EXPECT_EQ(to_string(cycle.SessionId), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(cycle.WakeRequestURI, "");
    EXPECT_FALSE(cycle.RadioStateOn);
    EXPECT_EQ(cycle.KARate, 0);
    EXPECT_EQ(VEXO_CUSTOMER_REPORT_METHOD_CLR{}.ReportMethod, VEXO_CUSTOMER_REPORT_NOT_AVAILABLE);
}

struct Utf8Case {
    const char* name;
    std::string input;
    std::string expected;
};

class Sanitize : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Sanitize, KeepsValidUtf8AndReplacesTheRest) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(detail::sanitize_utf8(c.input.data(), c.input.size()), c.expected);
}

const std::string kReplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, Sanitize,
    ::testing::Values(Utf8Case{"Ascii", "plain", "plain"},
                      Utf8Case{"TwoAndThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      Utf8Case{"Latin1Byte", "caf\xE9", "caf" + kReplacement},
                      Utf8Case{"TruncatedSequence", "a\xE2\x82", "a" + kReplacement},
                      Utf8Case{"Overlong", "\xC0\xAF", kReplacement + kReplacement},
                      Utf8Case{"Surrogate", "\xED\xA0\x80",
                               kReplacement + kReplacement + kReplacement},
                      Utf8Case{"LoneContinuation", "\x80z", kReplacement + "z"}),
    [](const auto& info) { return info.param.name; });

TEST(Utf16ToUtf8, StopsAtNulPairsSurrogatesAndReplacesUnpairedOnes) {
    const WideChar text[] = {u'h', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0xD800, u'x', 0xDC00, 0, u'z'};
    EXPECT_EQ(detail::utf16_to_utf8(text, 10),
              "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" + kReplacement + "x" + kReplacement);
    EXPECT_EQ(detail::utf16_to_utf8(text, 2), "h\xC3\xA9");
    const WideChar high_at_end[] = {u'a', 0xD83D};
    EXPECT_EQ(detail::utf16_to_utf8(high_at_end, 2), "a" + kReplacement);
}

}  // namespace
}  // namespace vexo_test
