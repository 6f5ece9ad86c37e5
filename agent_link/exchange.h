// One request and one response over the agent's pipe.
#pragma once

#include <cstdint>

#include <vexo/ConfigId.h>

namespace Vexo::detail {

struct ExchangeResult {
    uint32_t status;  // a VEXO_CONFIG_STATUS value
    bool filled;      // the output area received the agent's payload
};

// The exchange without argument checks: the caller guarantees lengths of 0 or
// more and pointers to that many bytes. Payloads of up to 8 bytes travel in
// the 20-byte records on the stack; longer ones in one allocated block each.
// Answers shorter than the 12-byte header fail (1, no trace); an OK answer
// for the item asked is copied and zero-filled to out_length bytes.
ExchangeResult exchange(void* pipe, _Vexo_CONFIG_ID id, const void* in, int32_t in_length,
                        void* out, int32_t out_length, _VEXO_CONFIG_DIR direction);

}  // namespace Vexo::detail
