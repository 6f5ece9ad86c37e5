// Record operations in both forms against the fake agent; the gets are
// those of the operation oracle.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/support/allocation_hooks.h"
#include "tests/support/library_fixture.h"
#include "tests/support/operation_oracle.h"

namespace vexo_test {
namespace {

using namespace Vexo;

// The record as its raw bytes, so that a comparison also covers reserved bytes that a check of
// named fields would pass over.
template <typename Record>
Bytes raw(const Record& record) {
    return bytes_of(record);
}

// What a record get's test knows of the view: `mark` puts recognisable
// values into a view and `marked` tells whether they are still there;
// `converted` checks a view against the record it was converted from.
template <typename Record, typename View>
struct ViewChecks {
    // Runs before a successful object form as well as before failing ones, so that `converted` can
    // tell a member that was overwritten from one that was left alone.
    std::function<void(View&)> mark;
    std::function<bool(const View&)> marked;
    // Reports through expectations of its own rather than a result, so a mismatch names the
    // member.
    std::function<void(const View&, const Record&)> converted;
};

class RecordGets : public LibraryTest {
  protected:
    // Every row of a list of the operation oracle, each in a fresh library.
    template <typename Record, typename View>
    void check_every(const RecordGetRows<Record, View>& rows,
                     const ViewChecks<Record, View>& checks) {
        for (const RecordGetRow<Record, View>& op : rows) {
            check(op, checks);
            // `check` resets the library only near its end and leaves early when its ASSERT fails,
            // so the reset here is what gives the next row a fresh start in either case.
            reset_library();
        }
    }

    // Takes one get through its outcomes on a single connection. The seven scripted replies are
    // used up in call order, four by the record form and then three by the object form, so adding
    // or moving a call shifts the answer that each later call receives.
    template <typename Record, typename View>
    void check(const RecordGetRow<Record, View>& op, const ViewChecks<Record, View>& checks) {
        SCOPED_TRACE(op.name);
        const size_t size = sizeof(Record);
        const Bytes payload = pattern(size, static_cast<uint8_t>(op.item));
        // A complete answer with one byte more than the record has room for: a 16-byte record
        // behind the 12-byte header makes 28 bytes, and this one would be 29.
        Bytes too_long = response_bytes(op.item, 0, payload);
        too_long.push_back(0);

        FakeAgent& agent = connected_agent();
        agent.script({
            Reply::ok(op.item, payload),         // record form: copied whole
            Reply::raw(too_long),                // one byte over the capacity
            Reply::answer(op.item, 9, payload),  // not OK
            Reply::ok(op.item + 1, payload),     // OK for another item
            Reply::ok(op.item, payload),         // object form: converted
            Reply::answer(op.item, 9, payload),  // object form, not OK
            Reply::ok(op.item + 1, payload),     // object form, another item
        });

        Record record;
        // A known fill makes even a partial write by a failing call visible; the copy in
        // `untouched` is what those calls are compared with.
        std::memset(&record, 0xCC, size);
        const Bytes untouched = raw(record);
        {
            // The count covers the calling thread only, so allocations in the agent's serving
            // threads do not disturb it. It is read before `raw` builds a vector, which would add
            // to it.
            AllocationCount count;
            EXPECT_EQ(op.record_form(&record), 0u);
            EXPECT_EQ(count.made(), 1u);  // the receive block only
        }
        EXPECT_EQ(raw(record), payload);  // reserved bytes included

        // The successful call replaced the fill, so it is put back once for the three calls that
        // follow, each of which must leave the record alone.
        std::memset(&record, 0xCC, size);
        // An answer that does not fit fails the transaction itself, which gives 1 and a trace. The
        // next two answers arrive properly, so their status is returned as it is, 9 and then 0.
        EXPECT_EQ(op.record_form(&record), 1u);
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorAnswerTooLong)});
        EXPECT_EQ(raw(record), untouched);
        EXPECT_EQ(op.record_form(&record), 9u);
        EXPECT_EQ(raw(record), untouched);
        // A result of 0 does not prove that the record was filled: an OK answer for a different
        // item is reported as OK, but its payload is not copied.
        EXPECT_EQ(op.record_form(&record), 0u);
        EXPECT_EQ(raw(record), untouched);

        View view;
        // Marked before the successful call too, so that members the conversion must replace, or
        // must keep, can be told apart afterwards.
        checks.mark(view);
        EXPECT_EQ(op.object_form(&view), 0u);
        Record expected;
        // The expected record is built from the payload directly and not through the record form,
        // so the object form is judged independently of it.
        std::memcpy(&expected, payload.data(), size);
        checks.converted(view, expected);
        // The conversion has overwritten marks, so they are set again; the two calls that follow,
        // and the one without a connection further down, must all leave them in place.
        checks.mark(view);
        EXPECT_EQ(op.object_form(&view), 9u);
        EXPECT_TRUE(checks.marked(view));
        EXPECT_EQ(op.object_form(&view), 0u);
        EXPECT_TRUE(checks.marked(view));

        const std::vector<Bytes> sent = agent.requests();
        // One request for each of the seven calls, which also shows that no failed call is tried
        // again. Both forms must send identical bytes, with direction 0 for a get and no payload
        // given.
        ASSERT_EQ(sent.size(), 7u);
        for (const Bytes& request : sent) EXPECT_EQ(request, request_bytes(op.item, 0));

        // Absent arguments.
        agent.script({Reply::answer(op.item, 13, payload)});
        EXPECT_EQ(op.record_form(nullptr), 2u);
        // What an absent view does depends on the row. Where `exchanges_without_view` is set, the
        // request still goes out and the agent's 13 comes back; otherwise the call ends with 2
        // before anything is sent.
        EXPECT_EQ(op.object_form(nullptr), op.exchanges_without_view ? 13u : 2u);
        // The record form adds no request for a null pointer, so the total is 7, or 8 when the
        // object form made its exchange.
        EXPECT_EQ(agent.requests().size(), op.exchanges_without_view ? 8u : 7u);
        EXPECT_TRUE(traces().empty());

        // No connection.
        reset_library();
        // After the reset there is no open handle, so each form fails in the transaction with 1
        // and leaves one trace, two in all.
        EXPECT_EQ(op.record_form(&record), 1u);
        EXPECT_EQ(op.object_form(&view), 1u);
        EXPECT_TRUE(checks.marked(view));
        EXPECT_EQ(traces(), (Messages{transact_failed(kErrorInvalidHandle),
                                      transact_failed(kErrorInvalidHandle)}));
    }
};

TEST_F(RecordGets, ErrorHistory) {
    check_every(operations().error_gets,
                ViewChecks<_VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR>{
                    [](VEXO_ERROR_DATA_CLR& v) {
                        v.ErrorCode = 0x5EE5;
                        v.ErrorTimeStamp = -5;
                    },
                    [](const VEXO_ERROR_DATA_CLR& v) {
                        return v.ErrorCode == 0x5EE5 && v.ErrorTimeStamp == -5;
                    },
                    [](const VEXO_ERROR_DATA_CLR& v, const _VEXO_ERROR_DATA& r) {
                        EXPECT_EQ(v.ErrorCode, r.ErrorCode);
                        EXPECT_EQ(v.ErrorTimeStamp, r.ErrorTimeStamp);
                    }});
}

TEST_F(RecordGets, Cycles) {
    check_every(operations().cycle_gets,
                ViewChecks<_VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_CLR>{
                    [](VEXO_CYCLE_DATA_CLR& v) {
                        v.WakeReason = 0x5EE5;
                        v.WakeRequestURI = "marked";
                        // The record has no counterpart for this member, so the value must survive
                        // even a successful conversion, which therefore may not replace the view
                        // as a whole.
                        v.KARate = 77;
                    },
                    [](const VEXO_CYCLE_DATA_CLR& v) {
                        return v.WakeReason == 0x5EE5 && v.WakeRequestURI == "marked" &&
                               v.KARate == 77;
                    },
                    [](const VEXO_CYCLE_DATA_CLR& v, const _VEXO_CYCLE_DATA& r) {
                        EXPECT_EQ(v.SleepTimeStamp, r.SleepTimeStamp);
                        EXPECT_EQ(v.WakeReason, r.WakeReason);
                        EXPECT_EQ(v.PlatformWakeSubstateOther, r.PlatformWakeSubstateOther);
                        EXPECT_EQ(v.SessionId, r.SessionId);
                        EXPECT_EQ(v.KARate, 77);  // the record has no place for it
                    }});
}

TEST_F(RecordGets, CustomerReportMethod) {
    using Record = _VEXO_CUSTOMER_REPORT_METHOD;
    using View = VEXO_CUSTOMER_REPORT_METHOD_CLR;
    check_every(operations().report_method_gets,
                ViewChecks<Record, View>{[](View& v) { v.ReportMedia = "marked"; },
                                         [](const View& v) { return v.ReportMedia == "marked"; },
                                         [](const View& v, const Record& r) {
                                             // The patterned value need not name an enumerator, so
                                             // the comparison is made on the underlying number,
                                             // which must pass through unchanged.
                                             EXPECT_EQ(static_cast<int32_t>(v.ReportMethod),
                                                       r.ReportMethod);
                                             // This shows only that the text was replaced. Exact
                                             // text conversion is checked with known strings, for
                                             // other records, in
                                             // ObjectFormsConvertWhatTheAgentSent.
                                             EXPECT_NE(v.ReportMedia, "marked");
                                         }});
}

TEST_F(RecordGets, NighttimeMode) {
    using Record = _VEXO_NIGHTTIME_MODE;
    using View = VEXO_NIGHTTIME_MODE_CLR;
    check_every(operations().nighttime_mode_gets,
                ViewChecks<Record, View>{[](View& v) { v.DawnMinutes = 0x5EE5; },
                                         [](const View& v) { return v.DawnMinutes == 0x5EE5; },
                                         [](const View& v, const Record& r) {
                                             // The record holds a number where the view holds a
                                             // bool, and any value other than 0 counts as true.
                                             EXPECT_EQ(v.EnableState, r.EnableState != 0);
                                             EXPECT_EQ(v.SleepDuration, r.SleepDuration);
                                             EXPECT_EQ(v.DuskMinutes, r.DuskMinutes);
                                             EXPECT_EQ(v.DawnMinutes, r.DawnMinutes);
                                         }});
}

TEST_F(RecordGets, WeekendMode) {
    using Record = _VEXO_WEEKEND_MODE;
    using View = VEXO_WEEKEND_MODE_CLR;
    check_every(operations().weekend_mode_gets,
                ViewChecks<Record, View>{[](View& v) { v.SleepDuration = 0x5EE5; },
                                         [](const View& v) { return v.SleepDuration == 0x5EE5; },
                                         [](const View& v, const Record& r) {
                                             EXPECT_EQ(v.EnableState, r.EnableState != 0);
                                             // A set of days can be a combination that no single
                                             // enumerator names, so the numbers are compared.
                                             EXPECT_EQ(static_cast<int32_t>(v.DaysSelected),
                                                       r.DaysSelected);
                                             EXPECT_EQ(v.SleepDuration, r.SleepDuration);
                                         }});
}

TEST_F(RecordGets, SoftwareUpdateDetail) {
    using Record = _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE;
    using View = VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR;
    check_every(operations().software_update_gets,
                ViewChecks<Record, View>{
                    [](View& v) { v.DownloadUrl = "marked"; },
                    [](const View& v) { return v.DownloadUrl == "marked"; },
                    [](const View& v, const Record&) { EXPECT_NE(v.DownloadUrl, "marked"); }});
}

TEST_F(RecordGets, ObjectFormsConvertWhatTheAgentSent) {
    FakeAgent& agent = connected_agent();
    // Zeroed first, so that each field not set below has a known value; HasInternetConnection is
    // expected to be false for that reason.
    _VEXO_CYCLE_DATA cycle{};
    cycle.WakeReason = 10;  // names no member
    // Neither 2 nor the 255 below is the usual 1 for true, yet both must become true in the view.
    cycle.HasNetworkConnection = 2;
    cycle.RadioStateOn = 255;
    std::strcpy(cycle.KeepAliveServerName, "keepalive.example");
    cycle.SessionId.Data1 = 1;
    _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE update{};
    std::strcpy(update.VersionString, "5.1.0");
    std::strcpy(update.DownloadUrl, "https://updates.example/5.1.0");
    // Replies are handed out in order and not matched to the item asked, so they must stand in the
    // order of the two calls below.
    agent.script({Reply::ok(27, bytes_of(cycle)), Reply::ok(43, bytes_of(update))});

    VEXO_CYCLE_DATA_CLR cycle_view;
    EXPECT_EQ(AgentConnect::vexoGetLastCycle(&cycle_view), 0u);
    EXPECT_EQ(cycle_view.WakeReason, 10);
    EXPECT_TRUE(cycle_view.HasNetworkConnection);
    EXPECT_TRUE(cycle_view.RadioStateOn);
    EXPECT_FALSE(cycle_view.HasInternetConnection);
    EXPECT_EQ(cycle_view.KeepAliveServerName, "keepalive.example");
    // Data1 is the first group and is printed as eight hexadecimal digits, so 1 becomes 00000001.
    EXPECT_EQ(to_string(cycle_view.SessionId), "00000001-0000-0000-0000-000000000000");

    VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR update_view;
    EXPECT_EQ(AgentConnect::GetSoftwareUpdateDetail(&update_view), 0u);
    EXPECT_EQ(update_view.VersionString, "5.1.0");
    EXPECT_EQ(update_view.DownloadUrl, "https://updates.example/5.1.0");
}

TEST_F(RecordGets, NoMemoryForTheTextsLeavesTheViewAsItWas) {
    FakeAgent& agent = connected_agent();
    _VEXO_CYCLE_DATA cycle{};
    cycle.WakeReason = 4;
    std::memset(cycle.WakeRequestURI, 'u', 100);  // longer than any string's inline room
    agent.script({Reply::ok(27, bytes_of(cycle))});
    VEXO_CYCLE_DATA_CLR view;
    view.WakeReason = 0x5EE5;
    view.KARate = 77;

    // Armed last, because any allocation of this thread in between would use up the countdown. The
    // receive block takes it from 1 to 0, and the next allocation is the one that fails.
    fail_allocation_on_this_thread(1);  // the receive block succeeds, the first text fails
    EXPECT_EQ(AgentConnect::vexoGetLastCycle(&view), 10u);
    // The countdown is already at -1 if the failure took place; this covers a run where it did
    // not, so that a later allocation is not hit instead.
    fail_allocation_on_this_thread(-1);
    // WakeReason needs no memory and still keeps its mark, so the view may not be written to until
    // the texts have been converted.
    EXPECT_EQ(view.WakeReason, 0x5EE5);
    EXPECT_EQ(view.WakeRequestURI, "");
    EXPECT_EQ(view.KARate, 77);
}

// --- Puts ------------------------------------------------------------------

class RecordPuts : public LibraryTest {};

TEST_F(RecordPuts, RecordFormsSendTheRecordByteForByte) {
    FakeAgent& agent = connected_agent();
    _Vexo_OUTLOOK_UPDATE_DATA outlook;
    std::memcpy(&outlook, pattern(20, 1).data(), 20);
    _VEXO_NIGHTTIME_MODE night;
    std::memcpy(&night, pattern(16, 2).data(), 16);
    _VEXO_WEEKEND_MODE weekend;
    std::memcpy(&weekend, pattern(12, 3).data(), 12);
    // The first answer carries eight payload bytes that a put has no use for; they must not affect
    // its result of 0.
    agent.script({Reply::raw(response_bytes(15, 0, Bytes(8, 0xEE))), Reply::answer(40, 9),
                  Reply::answer(41, 11)});

    EXPECT_EQ(AgentConnect::vexoSetOutlookUpdateStatus(&outlook), 0u);
    EXPECT_EQ(AgentConnect::ConfigureNighttimeMode(night), 9u);
    EXPECT_EQ(AgentConnect::ConfigureWeekendMode(weekend), 11u);

    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], request_bytes(15, 1, bytes_of(outlook)));
    // The header takes 12 bytes and the record 20, with no padding between or after. The other two
    // follow the same sum: 12 + 16 = 28 and 12 + 12 = 24.
    EXPECT_EQ(sent[0].size(), 32u);
    EXPECT_EQ(sent[1], request_bytes(40, 1, bytes_of(night)));
    EXPECT_EQ(sent[1].size(), 28u);
    EXPECT_EQ(sent[2], request_bytes(41, 1, bytes_of(weekend)));
    EXPECT_EQ(sent[2].size(), 24u);
}

TEST_F(RecordPuts, ObjectFormsSendARecordBuiltFromTheView) {
    FakeAgent& agent = connected_agent();
    VEXO_OUTLOOK_UPDATE_DATA_CLR outlook;
    // The largest 32-bit value shows that the count is carried over without being clamped or
    // narrowed.
    outlook.TotalEmails = 0xFFFFFFFF;
    outlook.TotalUnreadEmails = 3;
    outlook.EmailReceived = 2;
    outlook.EmailSent = 1;
    outlook.OutlookOnline = true;
    VEXO_NIGHTTIME_MODE_CLR night;
    night.EnableState = true;
    night.SleepDuration = 3600;
    night.DuskMinutes = 1320;
    night.DawnMinutes = 360;
    VEXO_WEEKEND_MODE_CLR weekend;
    weekend.EnableState = true;
    // Combining two enumerators yields an integer, which needs the cast back. The two days
    // together are 65, sent as the bytes 65, 0, 0, 0.
    weekend.DaysSelected =
        static_cast<VEXO_WEEKDAY_SELECT>(E_VEXO_WEEKDAY_SATURDAY | E_VEXO_WEEKDAY_SUNDAY);
    weekend.SleepDuration = 7200;

    EXPECT_EQ(AgentConnect::vexoSetOutlookUpdateStatus(&outlook), 0u);
    EXPECT_EQ(AgentConnect::ConfigureNighttimeMode(&night), 0u);
    EXPECT_EQ(AgentConnect::ConfigureWeekendMode(&weekend), 0u);

    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 3u);
    // Reserved bytes are sent as 0.
    EXPECT_EQ(sent[0],
              request_bytes(
                  15, 1, concat({le32(0xFFFFFFFF), le32(3), le32(2), le32(1), Bytes{1, 0, 0, 0}})));
    EXPECT_EQ(sent[1],
              request_bytes(40, 1, concat({Bytes{1, 0, 0, 0}, le32(3600), le32(1320), le32(360)})));
    EXPECT_EQ(sent[2], request_bytes(41, 1, concat({Bytes{1, 0, 0, 0}, le32(65), le32(7200)})));
}

TEST_F(RecordPuts, AbsentArgumentsSendNothing) {
    FakeAgent& agent = connected_agent();
    // The cast selects the overload, as a bare nullptr would fit the record form and the object
    // form equally well.
    EXPECT_EQ(AgentConnect::vexoSetOutlookUpdateStatus(
                  static_cast<const _Vexo_OUTLOOK_UPDATE_DATA*>(nullptr)),
              2u);
    EXPECT_EQ(AgentConnect::vexoSetOutlookUpdateStatus(
                  static_cast<const VEXO_OUTLOOK_UPDATE_DATA_CLR*>(nullptr)),
              2u);
    // The record form of this call takes the record itself and not a pointer, so only a view can
    // be absent.
    EXPECT_EQ(
        AgentConnect::ConfigureNighttimeMode(static_cast<const VEXO_NIGHTTIME_MODE_CLR*>(nullptr)),
        2u);
    EXPECT_EQ(
        AgentConnect::ConfigureWeekendMode(static_cast<const VEXO_WEEKEND_MODE_CLR*>(nullptr)), 2u);
    // A call that does send shows that the connection works, and a total of one request then
    // proves that the four calls before it sent nothing.
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    EXPECT_EQ(agent.requests().size(), 1u);
    EXPECT_TRUE(traces().empty());
}

TEST_F(RecordPuts, FailuresOfTheExchange) {
    const _VEXO_WEEKEND_MODE weekend{};
    EXPECT_EQ(AgentConnect::ConfigureWeekendMode(weekend), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});

    FakeAgent& agent = connected_agent();
    // Set after `connected_agent`, whose own allocations could otherwise take the failure. The put
    // needs memory before it sends, so it ends with 10, no request reaches the agent and no trace
    // is written.
    fail_allocation_on_this_thread(0);
    EXPECT_EQ(AgentConnect::ConfigureWeekendMode(weekend), 10u);
    fail_allocation_on_this_thread(-1);
    EXPECT_TRUE(agent.requests().empty());
    EXPECT_TRUE(traces().empty());

    // Five bytes cannot hold the 12-byte header, so the put fails with 1 although the agent did
    // answer.
    agent.script({Reply::raw(Bytes(5, 0))});
    EXPECT_EQ(AgentConnect::ConfigureWeekendMode(weekend), 1u);
}

}  // namespace
}  // namespace vexo_test
