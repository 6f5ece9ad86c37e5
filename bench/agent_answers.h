// The benchmark agents' answers, made once: for every item a canned answer
// of the size its item expects (a bare 20-byte response for puts and
// payloads of up to 8 bytes, else 12 + n), with realistic contents where a
// benchmark converts them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <vexo/AgentConnect.h>

namespace vexo_bench {

using Answer = std::vector<unsigned char>;

struct Answers {
    std::array<Answer, VEXO_CONFIG_ID_COUNT> get;
    std::array<Answer, VEXO_CONFIG_ID_COUNT> put;
    Answer refused;  // an id outside the catalogue
};

Answers make_answers();

// The answer to a request of `length` bytes.
const Answer& answer_for(const Answers& answers, const unsigned char* request, size_t length);

// A request in this direction is never answered: the agent keeps it until the
// client gives up, for the figures of exchanges that time out.
constexpr int32_t kStallDirection = 0x57A1;
bool stalls(const unsigned char* request, size_t length);

}  // namespace vexo_bench
