// What the raw twins of both platforms send and check: the library's request
// record of a case, and the header of the agent's canned answer.
#pragma once

#include <cstddef>
#include <cstring>

#include "bench/cases.h"

namespace vexo_bench {

// The raw receive buffer's size: one, like the library's, of the largest capacity.
inline constexpr size_t kRawReceiveSize = 12 + 4084;

inline _Vexo_CLIENT_DATA raw_request(const Case& c) {
    _Vexo_CLIENT_DATA request{c.item, c.direction, c.payload_length, {}};
    std::memcpy(request.Data, &c.payload, sizeof c.payload);
    return request;
}

// True when the response of `length` bytes (negative: none) is the canned
// answer's header for the case's item.
inline bool raw_answered(const Case& c, const unsigned char* response, std::ptrdiff_t length) {
    _Vexo_SERVER_DATA header;
    if (length < 12) return false;
    std::memcpy(&header, response, 12);
    return header.ConfigId == c.item && header.Status == Vexo::VEXO_CONFIG_STATUS_OK;
}

}  // namespace vexo_bench
