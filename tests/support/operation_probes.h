// Every form of every operation of the operation oracle as a probe: it calls
// the operation with its output preset and checks what came back against what
// the exchange should have yielded. The catalogue test, the fuzzer, the fault
// injection, agent failure and soak tests, and the benchmarks' raw twins use
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vexo/AgentConnect.h>

#include "tests/support/wire.h"

namespace vexo_test {

// What one exchange should yield.
struct Expected {
    uint32_t status = 0;  // the exchange's status
    bool filled = false;  // the operation's output received the agent's payload
    Bytes payload;        // when filled: the output's bytes, as many as the item expects

    static Expected failure(uint32_t status) { return {status, false, {}}; }
    static Expected answered(Bytes payload) { return {0, true, std::move(payload)}; }
};

// Runs right around the operation's call and nothing else, so that what it
// observes (allocations, for instance) belongs to the operation alone.
class AroundCall {
  public:
    virtual ~AroundCall() = default;
    virtual void before() {}
    virtual void after() {}
};

enum class Family {
    ScalarPut,
    ScalarGet,
    RecordGet,
    ViewGet,
    TextGet,
    TextObjectGet,
    RecordPut,
    ViewPut,
};

inline constexpr Family kFamilies[] = {Family::ScalarPut, Family::ScalarGet, Family::RecordGet,
                                       Family::ViewGet,   Family::TextGet,   Family::TextObjectGet,
                                       Family::RecordPut, Family::ViewPut};
const char* family_name(Family family);

class Probe {
  public:
    Probe(std::string name, Family family, _Vexo_CONFIG_ID item, _VEXO_CONFIG_DIR direction,
          Bytes sent)
        : name(std::move(name)),
          family(family),
          item(item),
          direction(direction),
          sent(std::move(sent)) {}
    virtual ~Probe() = default;

    // Calls the operation once; an empty text when its result and output
    // agree with `expected`, else what disagreed.
    virtual std::string check(const Expected& expected, AroundCall& around) const = 0;
    std::string check(const Expected& expected) const {
        AroundCall nothing;
        return check(expected, nothing);
    }

    // Payload bytes the operation expects back (0 for puts), from the catalogue.
    int32_t answer_payload() const;
    // Blocks the exchange allocates: one per payload of more than 8 bytes.
    int exchange_blocks() const;
    // The exact request message the operation sends.
    Bytes request() const { return request_bytes(item, direction, sent); }

    const std::string name;
    const Family family;
    const _Vexo_CONFIG_ID item;
    const _VEXO_CONFIG_DIR direction;
    const Bytes sent;  // the request's payload
};

// One probe per operation form (and for the object gets that exchange even
// without a view, one more for that case), named after the table's row with
// the form: "vexoGetLastError_record", "vexoGetLastError_view".
const std::vector<std::unique_ptr<Probe>>& all_probes();

// The probes of one family, in table order.
std::vector<const Probe*> probes_of(Family family);

// The probe of a name; null if none.
const Probe* find_probe(const std::string& name);

// What an operation yields for the fake agent's default answer: OK for the
// item with a zero payload of the size it expects.
inline Expected default_answer(const Probe& probe) {
    return Expected::answered(Bytes(static_cast<size_t>(probe.answer_payload()), 0));
}

// What the operation yields for a raw answer message, as its contract says:
// an empty answer or one longer than the receive buffer fails the transaction
// (1, traced with the error number); an answer shorter than the header fails
// (1, not traced); otherwise the status, and for an OK answer for the item
// asked the payload, zero-filled up to its expected size.
struct AnswerOutcome {
    Expected expected;
    int32_t traced_error = 0;  // the error number of the failure trace; 0 for none
};
AnswerOutcome outcome_of_answer(const Probe& probe, const Bytes& answer);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(const std::string& text);

}  // namespace vexo_test
