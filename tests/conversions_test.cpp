// Conversions between records and views, and the decoding of record texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "config_interface/internals.h"
#include "platform/utf8.h"
#include "tests/support/field_visits.h"
#include "tests/support/wire.h"
#include "vocabulary/conversions.h"
#include "vocabulary/text_codec.h"

namespace vexo_test {
namespace {

using namespace Vexo;
using Internals = detail::AgentConnectInternals;

// Each record with its view and the conversions between them, as the
// class's members give them (the software update has none: the vocabulary's).
void convert(const _VEXO_ERROR_DATA& r, VEXO_ERROR_DATA_CLR& v) {
    // These overloads give the typed tests one name and one argument order, source first. The Copy
    // members take the destination first and the Convert members take it last, so mind the order
    // when adding one.
    Internals::CopyUnmangedToManagedErrorData(&v, &r);
}
void convert(const _VEXO_CYCLE_DATA& r, VEXO_CYCLE_DATA_CLR& v) {
    Internals::CopyUnmangedToManagedCycleData(&v, &r);
}
void convert(const _VEXO_CUSTOMER_REPORT_METHOD& r, VEXO_CUSTOMER_REPORT_METHOD_CLR& v) {
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&v, &r);
}
void convert(const _VEXO_NIGHTTIME_MODE& r, VEXO_NIGHTTIME_MODE_CLR& v) {
    Internals::ConvertUnmanagedNightModeToManaged(&r, &v);
}
void convert(const _VEXO_WEEKEND_MODE& r, VEXO_WEEKEND_MODE_CLR& v) {
    Internals::ConvertUnmanagedWeekendModeToManaged(&r, &v);
}
void convert(const _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE& r,
             VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& v) {
    // The software update has no conversion among the class's members, so this calls the
    // vocabulary's function directly.
    detail::to_view(r, v);
}
// From here on the source is the view. The night and weekend modes convert both ways, and the
// argument types select the direction.
void convert(const VEXO_OUTLOOK_UPDATE_DATA_CLR& v, _Vexo_OUTLOOK_UPDATE_DATA& r) {
    Internals::CopyManagedToUnmanagedOutlookData(&v, &r);
}
void convert(const VEXO_NIGHTTIME_MODE_CLR& v, _VEXO_NIGHTTIME_MODE& r) {
    Internals::ConvertManagedNightModeToUnmanaged(&v, &r);
}
void convert(const VEXO_WEEKEND_MODE_CLR& v, _VEXO_WEEKEND_MODE& r) {
    Internals::ConvertManagedWeekendModeToUnmanaged(&v, &r);
}

// The bytes of a record that no field list names: its fields Reserved and
// Reserved1, where it has them.
template <typename Record, typename = void>
struct HasReserved : std::false_type {};
// &Record::Reserved is only valid when the field exists. Otherwise this specialization drops out
// without an error and the primary template answers false.
template <typename Record>
struct HasReserved<Record, std::void_t<decltype(&Record::Reserved)>> : std::true_type {};
template <typename Record, typename = void>
struct HasReserved1 : std::false_type {};
template <typename Record>
struct HasReserved1<Record, std::void_t<decltype(&Record::Reserved1)>> : std::true_type {};

// Adds up the bytes that the field lists leave out on purpose, so that the coverage test can tell
// them from forgotten ones.
template <typename Record>
size_t reserved_size() {
    size_t size = 0;
    // The constexpr condition discards the branch for records without the field, where naming it
    // would not compile. sizeof needs no object here.
    if constexpr (HasReserved<Record>::value) size += sizeof Record::Reserved;
    if constexpr (HasReserved1<Record>::value) size += sizeof Record::Reserved1;
    return size;
}

// A value for the index-th field, unlike every other field's and near the
// edges of its type; booleans alternate, true ones as bytes other than 1,
// texts differ in length.
void set_distinct(int64_t& field, int index) {
    // Index 0 gives INT64_MAX, 1 gives INT64_MIN + 1 and 2 gives INT64_MAX - 2. Neighbouring
    // fields thus lie at opposite ends of the range, and two swapped ones cannot look alike.
    field = index % 2 != 0 ? INT64_MIN + index : INT64_MAX - index;
}
void set_distinct(int32_t& field, int index) {
    field = index % 2 != 0 ? INT32_MIN + index : INT32_MAX - index;
}
void set_distinct(uint32_t& field, int index) {
    // Even indexes count down from 0xFFFFFFFF and odd ones up from 0x80000000. All have the top
    // bit set, so a conversion through a signed type would show if it changed the value.
    field = index % 2 != 0 ? 0x80000000u + index : 0xFFFFFFFFu - index;
}
void set_distinct(uint8_t& field, int index) {
    // A boolean byte in a record: odd fields are false and even ones true as 0x80, 0x82 and so on,
    // which tests "non-zero" and not "equal to 1".
    field = index % 2 != 0 ? 0 : static_cast<uint8_t>(0x80 + index);
}
void set_distinct(bool& field, int index) {
    field = index % 2 == 0;
}
// The condition keeps this template to enumerations, so it does not compete for the other field
// types. The value itself comes from the int32_t overload.
template <typename Enumeration, typename = std::enable_if_t<std::is_enum_v<Enumeration>>>
void set_distinct(Enumeration& field, int index) {
    int32_t value;
    set_distinct(value, index);
    field = static_cast<Enumeration>(value);
}
void set_distinct(Guid& field, int index) {
    uint8_t bytes[sizeof field];
    // Sixteen consecutive bytes starting at index times 16: index 1 gives 0x10 to 0x1F. No two
    // bytes of a Guid are equal, so groups in the wrong order are noticed.
    for (size_t k = 0; k < sizeof bytes; ++k) bytes[k] = static_cast<uint8_t>(index * 16 + k);
    std::memcpy(&field, bytes, sizeof bytes);
}
template <size_t Width>
void set_distinct(char (&field)[Width], int index) {
    std::memset(field, 0, Width);
    // Leaves index + 1 zero bytes at the end, so there is always a NUL. In a field 260 wide, index
    // 2 gives 257 times 'c'. The index has to stay below the width.
    std::memset(field, 'a' + index % 26, Width - 1 - static_cast<size_t>(index));
}

// Whether a view's field holds what the record's field holds: the same
// number, "non-zero is true", the text up to the first NUL.
template <typename ViewField, typename RecordField>
bool holds(const ViewField& view, const RecordField& record) {
    // Both sides are widened to 64 bits first, so a uint32_t of 0xFFFFFFFF and an int32_t of -1 do
    // not count as equal.
    return static_cast<int64_t>(view) == static_cast<int64_t>(record);
}
// Chosen over the template above because a non-template function wins when both match equally
// well.
bool holds(const bool& view, const uint8_t& record) {
    return view == (record != 0);
}
bool holds(const Guid& view, const Guid& record) {
    return view == record;
}
template <size_t Width>
bool holds(const std::string& view, const char (&record)[Width]) {
    // strnlen keeps the search inside the field. A field without any NUL would give its full width
    // here, but the values of set_distinct have one.
    return view == std::string(record, strnlen(record, Width));
}

// Carries a record type and its view type as the single type parameter that a typed test can have.
template <typename R, typename V>
struct Pair {
    using Record = R;
    using View = V;
};

// Names a typed test by its record's field list.
struct ByRecord {
    // GoogleTest passes the position in the type list, which is not needed: the record's own name
    // says more in a test report than a number.
    template <typename T>
    static std::string GetName(int) {
        return FieldList<typename T::Record>::name;
    }
};

// Has no state; it exists to give the typed tests below a suite that takes a Pair.
template <typename T>
class FieldLists : public ::testing::Test {};
using RecordsToViews =
    ::testing::Types<Pair<_VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR>,
                     Pair<_VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_CLR>,
                     Pair<_VEXO_CUSTOMER_REPORT_METHOD, VEXO_CUSTOMER_REPORT_METHOD_CLR>,
                     Pair<_VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_CLR>,
                     Pair<_VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_CLR>,
                     Pair<_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE,
                          VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>>;
using ViewsToRecords =
    ::testing::Types<Pair<_Vexo_OUTLOOK_UPDATE_DATA, VEXO_OUTLOOK_UPDATE_DATA_CLR>,
                     Pair<_VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_CLR>,
                     Pair<_VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_CLR>>;
using EveryRecord =
    ::testing::Types<Pair<_Vexo_OUTLOOK_UPDATE_DATA, VEXO_OUTLOOK_UPDATE_DATA_CLR>,
                     Pair<_VEXO_ERROR_DATA, VEXO_ERROR_DATA_CLR>,
                     Pair<_VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_CLR>,
                     Pair<_VEXO_CUSTOMER_REPORT_METHOD, VEXO_CUSTOMER_REPORT_METHOD_CLR>,
                     Pair<_VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_CLR>,
                     Pair<_VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_CLR>,
                     Pair<_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE,
                          VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>>;
TYPED_TEST_SUITE(FieldLists, EveryRecord, ByRecord);

// The list names each field once, in record order, and together with the
// reserved bytes they fill the record: no field is left out of a conversion.
TYPED_TEST(FieldLists, CoversTheRecordButItsReservedBytes) {
    // Only addresses and sizes are used, so the contents do not matter.
    const typename TypeParam::Record record{};
    const auto* base = reinterpret_cast<const char*>(&record);
    size_t listed = 0;
    ptrdiff_t end_of_last = 0;
    visit_fields(record, [&](const char* name, const auto& field) {
        const ptrdiff_t offset = reinterpret_cast<const char*>(&field) - base;
        // A field listed twice or out of order would begin before the previous one ended. A gap
        // passes here and is caught by the sum at the end.
        EXPECT_GE(offset, end_of_last) << name;
        end_of_last = offset + static_cast<ptrdiff_t>(sizeof field);
        listed += sizeof field;
    });
    // Listed and reserved bytes have to add up to the whole record, so a new field that is not in
    // the list, or padding that is not declared as reserved, makes this fail.
    EXPECT_EQ(listed + reserved_size<typename TypeParam::Record>(), sizeof record);
}

// A separate fixture, because only six of the records are converted to a view.
template <typename T>
class RecordToViewFields : public ::testing::Test {};
TYPED_TEST_SUITE(RecordToViewFields, RecordsToViews, ByRecord);

TYPED_TEST(RecordToViewFields, EveryFieldFromItsOffset) {
    typename TypeParam::Record record;
    // Done before the fields are set, so the noise remains only in the bytes that no list names.
    std::memset(&record, 0xEE, sizeof record);  // reserved bytes as noise
    int index = 0;
    // The index rises with each field in list order, which is what makes the values differ from
    // one another.
    visit_fields(record, [&index](const char*, auto& field) { set_distinct(field, index++); });
    typename TypeParam::View view;
    convert(record, view);
    // Matches record and view fields through the shared list, so the offsets in the two layouts
    // need not agree.
    visit_shared_fields(record, view, [](const char* name, const auto& from, const auto& to) {
        EXPECT_TRUE(holds(to, from)) << name;
    });
}

TYPED_TEST(RecordToViewFields, BooleanBytesReadNonZeroAsTrue) {
    // The smallest true byte, one whose lowest bit is clear, and the largest. Testing a single bit
    // or comparing with 1 would fail on 2.
    for (uint8_t byte : {1, 2, 255}) {
        typename TypeParam::Record record{};
        visit_fields(record, [byte](const char*, auto& field) {
            // A record stores booleans as uint8_t and the view as bool, so each visit picks them
            // out by its own type and skips the rest.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, uint8_t>) field = byte;
        });
        typename TypeParam::View view;
        convert(record, view);
        visit_fields(view, [byte](const char* name, const auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>) {
                EXPECT_TRUE(field) << name << " of " << int{byte};
            }
        });
    }
}

// The record's bytes are all 0x5A, so anything copied into KARate from any part of it would
// replace the 42.
TEST(RecordToView, TheCycleViewKeepsItsKARate) {
    _VEXO_CYCLE_DATA cycle;
    std::memset(&cycle, 0x5A, sizeof cycle);
    VEXO_CYCLE_DATA_CLR view;
    view.KARate = 42;
    Internals::CopyUnmangedToManagedCycleData(&view, &cycle);
    EXPECT_EQ(view.KARate, 42);
}

TEST(RecordToView, ReservedBytesAndTheTrailingEightChangeNothing) {
    _VEXO_CYCLE_DATA plain{};
    _VEXO_CYCLE_DATA noisy{};
    noisy.Reserved = 0xFF;
    // Only the reserved bytes differ between the two records, so any difference between the views
    // has to come from them.
    std::memset(noisy.Reserved1, 0xFF, sizeof noisy.Reserved1);
    VEXO_CYCLE_DATA_CLR from_plain, from_noisy;
    Internals::CopyUnmangedToManagedCycleData(&from_plain, &plain);
    Internals::CopyUnmangedToManagedCycleData(&from_noisy, &noisy);
    EXPECT_EQ(from_noisy.KARate, 0);
    // The other checks look at fields that would turn non-zero or true if a conversion read from a
    // shifted offset.
    EXPECT_EQ(from_noisy.PlatformWakeSubstateOther, from_plain.PlatformWakeSubstateOther);
    EXPECT_FALSE(from_noisy.HasNetworkConnection || from_noisy.RadioStateOn);

    _VEXO_ERROR_DATA error{};
    error.ErrorCode = 2003;
    error.ErrorTimeStamp = 99;
    // The noise is written after the real fields, which must still read 2003 and 99.
    std::memset(error.Reserved, 0xAB, sizeof error.Reserved);
    VEXO_ERROR_DATA_CLR error_view;
    Internals::CopyUnmangedToManagedErrorData(&error_view, &error);
    EXPECT_EQ(error_view.ErrorCode, 2003);
    EXPECT_EQ(error_view.ErrorTimeStamp, 99);
}

// A Guid is stored as groups of 4, 2 and 2 bytes, each little-endian, followed by eight single
// bytes. The first case has only its lowest byte set and must print it as the last digit of the
// first group.
TEST(RecordToView, TheGuidKeepsItsGroups) {
    _VEXO_CYCLE_DATA cycle{};
    const uint8_t first_group_one[16] = {1, 0, 0, 0};
    std::memcpy(&cycle.SessionId, first_group_one, 16);
    VEXO_CYCLE_DATA_CLR view;
    Internals::CopyUnmangedToManagedCycleData(&view, &cycle);
    EXPECT_EQ(to_string(view.SessionId), "00000001-0000-0000-0000-000000000000");

    // Traced by group: 33 22 11 00 prints as 00112233, 55 44 as 4455 and 77 66 as 6677, while the
    // last eight bytes print in the order stored.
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
    // Leaves no NUL anywhere in the record, so each case below places the one it needs.
    std::memset(&report, 'x', sizeof report);
    report.ReportMethod = 5;  // names no member
    VEXO_CUSTOMER_REPORT_METHOD_CLR view;

    report.ReportMedia[0] = '\0';
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, "");
    // A number without a named member passes through unchanged and is not replaced by a default.
    EXPECT_EQ(static_cast<int32_t>(view.ReportMethod), 5);

    std::memset(report.ReportMedia, 'a', sizeof report.ReportMedia);
    report.ReportMedia[3] = '\0';  // bytes after the NUL never reach the view
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, "aaa");

    report.ReportMedia[3] = 'a';
    // The 3 becomes text again and the NUL moves to the last of the 256 bytes, which gives the
    // longest text possible, 255 characters.
    report.ReportMedia[255] = '\0';
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, std::string(255, 'a'));

    // A field without a NUL holds no text of at most its width less one
    // characters: it gives an empty text, and no byte past it is read.
    report.ReportMedia[255] = 'a';
    // Also overwrites the 255 characters left in the view, so a field without a NUL clears the old
    // text.
    Internals::CopyUnmangedToManagedCustomerReportMethodData(&view, &report);
    EXPECT_EQ(view.ReportMedia, "");

    _VEXO_CYCLE_DATA cycle{};
    // 259 characters in a zeroed field leave the last byte as the NUL. The field below is filled
    // completely and has none.
    std::memset(cycle.WakeRequestURI, 'u', 259);
    std::memset(cycle.RegistrationServerName, 'r', 260);  // no NUL
    VEXO_CYCLE_DATA_CLR cycle_view;
    // Preset so that "emptied" can be told from "left alone".
    cycle_view.RegistrationServerName = "before";
    Internals::CopyUnmangedToManagedCycleData(&cycle_view, &cycle);
    EXPECT_EQ(cycle_view.WakeRequestURI, std::string(259, 'u'));
    EXPECT_EQ(cycle_view.RegistrationServerName, "");
    EXPECT_EQ(cycle_view.KeepAliveServerName, "");
}

// With either pointer null the conversion returns without touching the other side. The error
// record is tried with one pointer missing at a time, the rest with both.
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
    // Bytes that the conversion must leave alone still read 0xCC afterwards.
    std::memset(&record, 0xCC, sizeof record);
    Internals::CopyManagedToUnmanagedOutlookData(&outlook, &record);
    // In order: the emails in total, two counts left at their default 0, the 9 sent, then two
    // boolean bytes, false and true. The last two bytes are reserved and keep their fill.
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
    // One boolean byte, three reserved bytes that keep their fill, then three numbers, each
    // aligned to four bytes.
    EXPECT_EQ(bytes_of(night_record),
              concat({Bytes{1, 0xCC, 0xCC, 0xCC}, le32(0xFFFFFFFF), le32(1), le32(2)}));

    // Round trip keeps the largest unsigned value.
    VEXO_NIGHTTIME_MODE_CLR back;
    Internals::ConvertUnmanagedNightModeToManaged(&night_record, &back);
    EXPECT_EQ(back.SleepDuration, 0xFFFFFFFFu);
    EXPECT_TRUE(back.EnableState);

    VEXO_WEEKEND_MODE_CLR weekend;
    // 0x41 has two separate bits set, which shows that the selection is carried as a plain number
    // and is not limited to single days.
    weekend.DaysSelected = static_cast<VEXO_WEEKDAY_SELECT>(0x41);
    weekend.SleepDuration = 5;
    _VEXO_WEEKEND_MODE weekend_record;
    std::memset(&weekend_record, 0xCC, sizeof weekend_record);
    Internals::ConvertManagedWeekendModeToUnmanaged(&weekend, &weekend_record);
    // EnableState was left unset, and its default, false, is written as 0 over the fill.
    EXPECT_EQ(bytes_of(weekend_record), concat({Bytes{0, 0xCC, 0xCC, 0xCC}, le32(0x41), le32(5)}));
    VEXO_WEEKEND_MODE_CLR weekend_back;
    Internals::ConvertUnmanagedWeekendModeToManaged(&weekend_record, &weekend_back);
    EXPECT_EQ(weekend_back.DaysSelected, 0x41);
    EXPECT_FALSE(weekend_back.EnableState);
}

// Only the outlook data and the two modes are written from a view, so they have a suite of their
// own.
template <typename T>
class ViewToRecordFields : public ::testing::Test {};
TYPED_TEST_SUITE(ViewToRecordFields, ViewsToRecords, ByRecord);

TYPED_TEST(ViewToRecordFields, EveryFieldToItsOffset) {
    typename TypeParam::View view;
    int index = 0;
    visit_fields(view, [&index](const char*, auto& field) { set_distinct(field, index++); });
    typename TypeParam::Record record;
    // A field that the conversion misses keeps 0xEE bytes, which do not match the value set in the
    // view.
    std::memset(&record, 0xEE, sizeof record);
    convert(view, record);
    visit_shared_fields(view, record, [](const char* name, const auto& from, const auto& to) {
        // The view is the source here, so it comes first, the other way round than in the
        // record-to-view test: holds takes the view as its first argument in both.
        EXPECT_TRUE(holds(from, to)) << name;
        if constexpr (std::is_same_v<std::decay_t<decltype(from)>, bool>) {
            // holds accepts any non-zero byte as true. Writing is stricter, and this is what
            // requires exactly 1.
            EXPECT_TRUE(to == 0 || to == 1) << name << " is written as 0 or 1";
        }
    });
}

// A getter that fails leaves its view untouched, so callers can see these defaults.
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
    // The length is passed along with the pointer, so the end of the input is given by the count
    // and not by a NUL.
    EXPECT_EQ(detail::sanitize_utf8(c.input.data(), c.input.size()), c.expected);
}

// U+FFFD, the replacement character, in its three UTF-8 bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

// The number of replacements is part of the contract. A sequence cut short after two good bytes
// gives one, while the overlong form and the encoded surrogate give one for each byte, two and
// three. A byte that follows a bad one is still read normally, as the z shows.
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
    // D83D and DE00 pair up to U+1F600. D800 is followed by a letter and DC00 has no high half
    // before it, so each is replaced alone. The x between them survives, and the 0 stops the
    // reading before the z.
    const WideChar text[] = {u'h', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0xD800, u'x', 0xDC00, 0, u'z'};
    EXPECT_EQ(detail::utf16_to_utf8(text, 10),
              "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" + kReplacement + "x" + kReplacement);
    // The same text limited to two units: the count ends it although no NUL has been reached.
    EXPECT_EQ(detail::utf16_to_utf8(text, 2), "h\xC3\xA9");
    // The high half is the last unit of the array, so the decoder must check the length before it
    // looks for the other half.
    const WideChar high_at_end[] = {u'a', 0xD83D};
    EXPECT_EQ(detail::utf16_to_utf8(high_at_end, 2), "a" + kReplacement);
}

}  // namespace
}  // namespace vexo_test
