/*
 * Turns the rows of operations() into Probe objects and predicts what an operation should yield
 * for a raw answer. make_probes() walks the table once and all_probes() keeps the result, which
 * probes_of() and find_probe() search. Each check() fills the output with a known pattern where
 * the caller supplies one, makes the call between around.before() and around.after(), then
 * compares status and output with an Expected. outcome_of_answer() derives such an Expected from
 * the bytes an agent sends back. The text probes compare code points, so they need is_valid_utf8()
 * to pass before they decode.
 */
#include "tests/support/operation_probes.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>

#include "config_interface/catalogue.h"
#include "tests/support/field_visits.h"
#include "tests/support/operation_oracle.h"
#include "tests/support/platform_errors.h"
#include "vocabulary/conversions.h"

namespace vexo_test {

using namespace Vexo;

// The item indexes the catalogue directly. A put reports 0, which outcome_of_answer() uses to tell
// that there is no payload to deliver.
int32_t Probe::answer_payload() const {
    return direction == VEXO_CONFIG_DIR_GET ? detail::kCatalogue[item].get_response : 0;
}

// Request and answer count separately, and exactly 8 bytes still costs nothing: 4 bytes sent and
// 16 expected give 1, while 12 sent and 16 expected give 2.
int Probe::exchange_blocks() const {
    return (sent.size() > 8 ? 1 : 0) + (answer_payload() > 8 ? 1 : 0);
}

namespace {

// What an output holds before the call, so that a change shows.
constexpr uint8_t kPreset = 0x41;

// Overwrites the whole object representation, padding included, so T must be a plain record
// without members that own memory.
template <typename T>
T preset() {
    T value;
    std::memset(static_cast<void*>(&value), kPreset, sizeof value);
    return value;
}

// The copy length comes from T, not from the vector, so the caller must pass at least sizeof(T)
// bytes.
template <typename T>
T from_bytes(const Bytes& bytes) {
    T value{};
    std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
    return value;
}

// Compares views field by field because they can hold std::string members, whose raw bytes say
// nothing about equal text.
template <typename View>
bool same_fields(const View& a, const View& b) {
    bool same = true;
    visit_view_fields(
        a, b, [&same](const char*, const auto& x, const auto& y) { same = same && x == y; });
    return same;
}

template <typename View>
bool texts_are_utf8(const View& view) {
    bool valid = true;
    // The visitor walks two views in step, so the same view is passed twice and the second field
    // is ignored.
    visit_view_fields(view, view, [&valid](const char*, const auto& field, const auto&) {
        // The branch has to be resolved at compile time: is_valid_utf8() takes a string and would
        // not compile for the other field types.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            valid = valid && is_valid_utf8(field);
        }
    });
    return valid;
}

std::string result_differs(uint64_t got, uint64_t want) {
    return "result " + std::to_string(got) + ", expected " + std::to_string(want);
}

// --- The families ---------------------------------------------------------

// A put in any form: only its status comes back.
class Put : public Probe {
  public:
    // `sent` is the payload the call is expected to send. check() does not look at it; it serves
    // request() and exchange_blocks().
    Put(std::string name, Family family, _Vexo_CONFIG_ID item, Bytes sent,
        std::function<uint32_t()> call)
        : Probe(std::move(name), family, item, VEXO_CONFIG_DIR_PUT, std::move(sent)),
          call_(std::move(call)) {}

    std::string check(const Expected& expected, AroundCall& around) const override {
        around.before();
        const uint32_t status = call_();
        around.after();
        return status == expected.status ? "" : result_differs(status, expected.status);
    }

  private:
    std::function<uint32_t()> call_;
};

// Holds its row by reference, so the table behind operations() must outlive the probe and keep its
// rows in place.
class ScalarGet : public Probe {
  public:
    explicit ScalarGet(const ScalarGetRow& row)
        : Probe(row.name, Family::ScalarGet, row.item, VEXO_CONFIG_DIR_GET, {}), row_(row) {}

    std::string check(const Expected& expected, AroundCall& around) const override {
        around.before();
        const uint32_t result = row_.call();
        around.after();
        // A scalar get has no separate status, so a failed exchange shows only as the row's
        // failure value. An OK status without a payload, as for an answer to another item, reads
        // as 0. With payload 02 00 00 00 a plain row wants 2 and a boolean row wants 1.
        uint32_t want = row_.failure;
        if (expected.status == VEXO_CONFIG_STATUS_OK) {
            const uint32_t value = expected.filled ? read_le32(expected.payload, 0) : 0;
            want = row_.boolean ? (value != 0 ? 1 : 0) : value;
        }
        return result == want ? "" : result_differs(result, want);
    }

  private:
    const ScalarGetRow& row_;
};

template <typename Record>
class RecordGet : public Probe {
  public:
    RecordGet(std::string name, _Vexo_CONFIG_ID item, uint32_t (*call)(Record*))
        : Probe(std::move(name), Family::RecordGet, item, VEXO_CONFIG_DIR_GET, {}), call_(call) {}

    std::string check(const Expected& expected, AroundCall& around) const override {
        // The pattern is not zero, so a call that clears the record on failure is told apart from
        // one that leaves it alone.
        Record record = preset<Record>();
        around.before();
        const uint32_t status = call_(&record);
        around.after();
        if (status != expected.status) return result_differs(status, expected.status);
        // The comparison covers every byte of the record. Without a payload the record must still
        // hold the pattern, whatever the status was.
        const Bytes want = expected.filled ? expected.payload : bytes_of(preset<Record>());
        if (bytes_of(record) != want) {
            return expected.filled ? "record differs from the answer" : "record was touched";
        }
        return "";
    }

  private:
    uint32_t (*call_)(Record*);
};

template <typename Record, typename View>
class ViewGet : public Probe {
  public:
    // Without a view (with_view false) the call passes none.
    ViewGet(std::string name, _Vexo_CONFIG_ID item, uint32_t (*call)(View*), bool with_view)
        : Probe(std::move(name), Family::ViewGet, item, VEXO_CONFIG_DIR_GET, {}),
          call_(call),
          with_view_(with_view) {}

    std::string check(const Expected& expected, AroundCall& around) const override {
        // A view cannot be filled with memset, so its starting state is the conversion of a
        // patterned record. `before` stays as the reference for an untouched view.
        View before;
        detail::to_view(preset<Record>(), before);
        View view = before;
        around.before();
        const uint32_t status = call_(with_view_ ? &view : nullptr);
        around.after();
        if (status != expected.status) return result_differs(status, expected.status);
        View want = before;  // without a view, nothing is stored anywhere
        // The stored view must match what detail::to_view() makes of the payload. With no view
        // passed, `view` and `want` both stay equal to `before`, and the status is what decides.
        if (expected.filled && with_view_)
            detail::to_view(from_bytes<Record>(expected.payload), want);
        if (!same_fields(view, want)) {
            return expected.filled ? "view differs from the converted answer" : "view was touched";
        }
        return texts_are_utf8(view) ? "" : "a view text is not valid UTF-8";
    }

  private:
    uint32_t (*call_)(View*);
    bool with_view_;
};

constexpr size_t kTextUnits = detail::kTextBytes / sizeof(WideChar);

class TextGet : public Probe {
  public:
    // The cast keeps the bits of a negative value, so -1 is sent as four FF bytes.
    explicit TextGet(const TextGetRow& row)
        : Probe(std::string(row.name) + "_buffer", Family::TextGet, row.item, VEXO_CONFIG_DIR_GET,
                le32(static_cast<uint32_t>(row.value))),
          row_(row) {}

    std::string check(const Expected& expected, AroundCall& around) const override {
        // Multiplying by 0x101 repeats the byte in both halves of a 16-bit unit: 0x41 becomes
        // 0x4141, the same pattern preset() leaves.
        std::vector<WideChar> buffer(kTextUnits, static_cast<WideChar>(kPreset * 0x101));
        const std::vector<WideChar> before = buffer;
        around.before();
        const uint32_t status = row_.record_form(row_.value, buffer.data());
        around.after();
        if (status != expected.status) return result_differs(status, expected.status);
        // Both sides are compared as bytes over the full buffer, so units after the first NUL must
        // match the answer too.
        Bytes got(detail::kTextBytes);
        std::memcpy(got.data(), buffer.data(), got.size());
        Bytes want(detail::kTextBytes);
        std::memcpy(want.data(), before.data(), want.size());
        if (expected.filled) want = expected.payload;
        if (got != want)
            return expected.filled ? "buffer differs from the answer" : "buffer touched";
        return "";
    }

  private:
    const TextGetRow& row_;
};

// UTF-16 up to the first NUL, as code points; an unpaired surrogate is U+FFFD.
std::u32string code_points_of_utf16(const Bytes& payload) {
    std::u32string out;
    // Rounds down, so an odd last byte is ignored.
    const size_t units = payload.size() / 2;
    auto unit = [&](size_t i) -> char32_t { return payload[2 * i] | payload[2 * i + 1] << 8; };
    for (size_t i = 0; i < units && unit(i) != 0; ++i) {
        const char32_t u = unit(i);
        // The test of i + 1 comes before unit(i + 1) is read, so a high surrogate in the last unit
        // does not read past the payload.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra ++i below then
            // skips the low half, which would otherwise be decoded again as unpaired.
            out += 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else {
            out += (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : u;
        }
    }
    return out;
}

// Code points of valid UTF-8.
std::u32string code_points_of_utf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets the length, and no bounds are checked after it, so the text
        // must have passed is_valid_utf8().
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves just the lead's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and
        // 4. For E2 82 AC, 0x2 becomes 0x82 and then 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = c << 6 | (text[i + k] & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

class TextObjectGet : public Probe {
  public:
    explicit TextObjectGet(const TextGetRow& row)
        : Probe(std::string(row.name) + "_text", Family::TextObjectGet, row.item,
                VEXO_CONFIG_DIR_GET, le32(static_cast<uint32_t>(row.value))),
          row_(row) {}

    std::string check(const Expected& expected, AroundCall& around) const override {
        around.before();
        const std::string text = row_.object_form(row_.value);
        around.after();
        // Must come before code_points_of_utf8(), which would read beyond the string on a
        // truncated sequence.
        if (!is_valid_utf8(text)) return "text is not valid UTF-8";
        // The object form returns no status, so every outcome without a payload is expected as an
        // empty text.
        const std::u32string want = expected.status == VEXO_CONFIG_STATUS_OK && expected.filled
                                        ? code_points_of_utf16(expected.payload)
                                        : std::u32string();
        return code_points_of_utf8(text) == want ? "" : "text differs from the answer";
    }

  private:
    const TextGetRow& row_;
};

// --- The probes of the table's rows ----------------------------------------

using Probes = std::vector<std::unique_ptr<Probe>>;

// The record a view put sends: the conversion into a zeroed record.
template <typename Record, typename View>
Bytes converted(const View& view) {
    Record record{};
    detail::to_record(view, record);
    return bytes_of(record);
}

// Every form of every row, in the table's order: the puts, the gets, the
// record and text gets, the record puts. An object get that asks the agent
// without a view is probed that way too.
Probes make_probes() {
    const OperationOracle& table = operations();
    Probes p;
    for (const ScalarPutRow& row : table.scalar_puts) {
        p.push_back(
            std::make_unique<Put>(row.name, Family::ScalarPut, row.item, row.sent, row.call));
    }
    for (const ScalarGetRow& row : table.scalar_gets) p.push_back(std::make_unique<ScalarGet>(row));
    // Each list has its own record and view types, so the visitor is generic and takes both from
    // the row's aliases.
    table.visit_record_gets([&p](const auto& rows) {
        for (const auto& row : rows) {
            using Record = typename std::decay_t<decltype(row)>::Record;
            using View = typename std::decay_t<decltype(row)>::View;
            const std::string name = row.name;
            p.push_back(
                std::make_unique<RecordGet<Record>>(name + "_record", row.item, row.record_form));
            p.push_back(std::make_unique<ViewGet<Record, View>>(name + "_view", row.item,
                                                                row.object_form, true));
            // Other rows get no such probe, as without an exchange there would be no agent status
            // to compare.
            if (row.exchanges_without_view) {
                p.push_back(std::make_unique<ViewGet<Record, View>>(name + "_no_view", row.item,
                                                                    row.object_form, false));
            }
        }
    });
    for (const TextGetRow& row : table.text_gets) {
        p.push_back(std::make_unique<TextGet>(row));
        p.push_back(std::make_unique<TextObjectGet>(row));
    }
    table.visit_record_puts([&p](const auto& rows) {
        for (const auto& row : rows) {
            using Record = typename std::decay_t<decltype(row)>::Record;
            const std::string name = row.name;
            // The lambda refers to the table's own row, not to a copy, so the stored call depends
            // on operations() keeping its rows where they are.
            p.push_back(std::make_unique<Put>(name + "_record", Family::RecordPut, row.item,
                                              bytes_of(row.record),
                                              [&row] { return row.record_form(row.record); }));
            p.push_back(std::make_unique<Put>(name + "_view", Family::ViewPut, row.item,
                                              converted<Record>(row.view),
                                              [&row] { return row.object_form(row.view); }));
        }
    });
    return p;
}

}  // namespace

// Built on first use and not changed afterwards, so the raw pointers from probes_of() and
// find_probe() stay valid while the static lives. They do not own the probes.
const std::vector<std::unique_ptr<Probe>>& all_probes() {
    static const Probes probes = make_probes();
    return probes;
}

std::vector<const Probe*> probes_of(Family family) {
    std::vector<const Probe*> members;
    for (const auto& probe : all_probes()) {
        if (probe->family == family) members.push_back(probe.get());
    }
    return members;
}

// Needs the full name with its form suffix, such as "_record"; scalar probes carry the row's bare
// name.
const Probe* find_probe(const std::string& name) {
    for (const auto& probe : all_probes()) {
        if (probe->name == name) return probe.get();
    }
    return nullptr;
}

const char* family_name(Family family) {
    // With no default case, compilers can warn when a new Family lacks a name. The "?" is reached
    // only by a value outside the enumerators.
    switch (family) {
        case Family::ScalarPut:
            return "ScalarPut";
        case Family::ScalarGet:
            return "ScalarGet";
        case Family::RecordGet:
            return "RecordGet";
        case Family::ViewGet:
            return "ViewGet";
        case Family::TextGet:
            return "TextGet";
        case Family::TextObjectGet:
            return "TextObjectGet";
        case Family::RecordPut:
            return "RecordPut";
        case Family::ViewPut:
            return "ViewPut";
    }
    return "?";
}

AnswerOutcome outcome_of_answer(const Probe& probe, const Bytes& answer) {
    constexpr size_t kHeader = 12;
    const auto expected_size = static_cast<size_t>(probe.answer_payload());
    const size_t capacity = message_size(expected_size);
    // The length checks run before any field is read. The two transaction failures here carry an
    // error number for the trace, while the short answer below carries 0.
    if (answer.empty()) return {Expected::failure(VEXO_CONFIG_STATUS_FAILED), kErrorAgentGone};
    if (answer.size() > capacity) {
        return {Expected::failure(VEXO_CONFIG_STATUS_FAILED), kErrorAnswerTooLong};
    }
    if (answer.size() < kHeader) return {Expected::failure(VEXO_CONFIG_STATUS_FAILED), 0};
    const uint32_t status = read_le32(answer, 4);
    const auto answered_item = static_cast<int32_t>(read_le32(answer, 0));
    // Expected::failure() here means only "no payload delivered". An OK answer to a put, or one
    // for another item, yields status OK with the output untouched.
    if (status != VEXO_CONFIG_STATUS_OK || answered_item != probe.item || expected_size == 0) {
        return {Expected::failure(status), 0};
    }
    // With 16 bytes expected and a 20-byte answer, 8 bytes follow the header and are copied; the
    // resize then adds 8 zeros. The min keeps the range inside a short answer.
    Bytes payload(answer.begin() + kHeader,
                  answer.begin() + static_cast<std::ptrdiff_t>(
                                       std::min(answer.size(), kHeader + expected_size)));
    payload.resize(expected_size, 0);
    return {Expected::answered(std::move(payload)), 0};
}

bool is_valid_utf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        size_t length;
        char32_t c;
        // The lead's high bits choose the length. A continuation byte in lead position (80 to BF)
        // and F8 or above match no branch and are refused.
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text before its missing bytes are read.
        if (i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            c = c << 6 | (bytes[i + k] & 0x3F);
        }
        // Indexed by length; entry 0 is a filler. C0 80 decodes to 0, below 0x80, and is refused
        // as overlong; ED A0 80 decodes to 0xD800 and is refused as a surrogate.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace vexo_test
