// One request and one response over the agent's pipe, within the exchange
// time limit of the process.
//
// Exchanges whose payloads fit the 20-byte records both ways (every setting
// operation) run inline at their call site, where the payload sizes are
// constants; longer payloads take the out-of-line path with its blocks.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include <vexo/ConfigId.h>
#include <vexo/ConfigStatus.h>
#include <vexo/ExchangeRecords.h>

#include "platform/platform.h"

namespace Vexo::detail {

struct ExchangeResult {
    uint32_t status;   // a VEXO_CONFIG_STATUS value
    bool filled;       // the output area received the agent's payload
    uint32_t arrived;  // when filled: the payload bytes the answer carried, at most m
};

constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kInlinePayload = 8;

// The exchange time limit of the process in milliseconds, 0 (the default)
// for none: every exchange gives it to its transaction.
extern std::atomic<uint32_t> g_exchange_timeout;
inline uint32_t exchange_timeout() {
    return g_exchange_timeout.load(std::memory_order_relaxed);
}
inline void set_exchange_timeout(uint32_t milliseconds) {
    g_exchange_timeout.store(milliseconds, std::memory_order_relaxed);
}

// The exchange without argument checks: the caller guarantees lengths of 0 or
// more and pointers to that many bytes. Payloads of up to 8 bytes travel in
// the 20-byte records on the stack; longer ones in one allocated block each.
// Answers shorter than the 12-byte header fail (1, no trace); an OK answer
// for the item asked is copied and zero-filled to out_length bytes. `pipe` is
// the library's handle field, read once, for the transaction, which runs
// within exchange_timeout().
inline ExchangeResult exchange(void* const& pipe, _Vexo_CONFIG_ID id, const void* in,
                               int32_t in_length, void* out, int32_t out_length,
                               _VEXO_CONFIG_DIR direction);

// The exchange with its argument checks, as the class's vexoAccess: 2 (with
// nothing sent) for a get without an output area or length, a put whose
// length has no input, an id of 47 or above (compared as signed), or a
// negative length or a length without its area; otherwise exchange().
uint32_t access(void* const& pipe, _Vexo_CONFIG_ID id, const void* in, int32_t in_length, void* out,
                int32_t out_length, _VEXO_CONFIG_DIR direction);

// The exchange with a payload above 8 bytes either way: one allocated block
// for each such payload, released before the trace of a failed transaction.
ExchangeResult exchange_blocks(void* const& pipe, _Vexo_CONFIG_ID id, const void* in, uint32_t n,
                               void* out, uint32_t m, _VEXO_CONFIG_DIR direction);

// Traces a failed transaction with its error number; the exchange fails with
// 7 when the transaction had no answer within the time limit, else 1. Notes
// the error as the thread's failed_transaction_error().
ExchangeResult transaction_failed(uint32_t error);

// An answer that fails the exchange, or is for another item: {status, not
// filled}. Notes 0 as the thread's failed_transaction_error().
ExchangeResult answer_failed(uint32_t status);

// A checked read's answer that lacked part of its payload: 1 (FAILED), with 0
// noted as the thread's failed_transaction_error().
uint32_t payload_fell_short();

// The calling thread's error number of the transaction of its latest exchange
// that failed, 0 when the agent answered that exchange. Right after an
// operation of the thread returned 1 or 7 it is that operation's: each of the
// exchange's failures notes it, and only they do.
uint32_t failed_transaction_error();

// The agent's answer of bytes_read bytes: its status, and for an OK answer
// for the item asked its payload copied into out, zero-filled to m bytes.
inline ExchangeResult take_answer(const unsigned char* response, uint32_t bytes_read,
                                  _Vexo_CONFIG_ID id, void* out, uint32_t m) {
    // Stale bytes of the receive buffer must never pass for the agent's answer.
    if (bytes_read < kHeaderSize) return answer_failed(VEXO_CONFIG_STATUS_FAILED);

    int32_t answered_id;
    uint32_t status;
    std::memcpy(&answered_id, response, sizeof answered_id);
    std::memcpy(&status, response + 4, sizeof status);
    if (status != VEXO_CONFIG_STATUS_OK || answered_id != id) return answer_failed(status);
    if (m == 0) return {status, false, 0};

    auto* output = static_cast<unsigned char*>(out);
    const uint32_t arrived = bytes_read - kHeaderSize;
    if (arrived >= m) {
        std::memcpy(output, response + kHeaderSize, m);
        return {status, true, m};
    }
    std::memcpy(output, response + kHeaderSize, arrived);
    std::memset(output + arrived, 0, m - arrived);
    return {status, true, arrived};
}

inline ExchangeResult exchange(void* const& pipe, _Vexo_CONFIG_ID id, const void* in,
                               int32_t in_length, void* out, int32_t out_length,
                               _VEXO_CONFIG_DIR direction) {
    const auto n = static_cast<uint32_t>(in_length);
    const auto m = static_cast<uint32_t>(out_length);
    if (n > kInlinePayload || m > kInlinePayload) {
        return exchange_blocks(pipe, id, in, n, out, m, direction);
    }
    _Vexo_CLIENT_DATA request{id, direction, in_length, {}};
    if (n > 0) std::memcpy(request.Data, in, n);
    _Vexo_SERVER_DATA response;
    uint32_t bytes_read = 0;
    const Platform& os = platform();
    if (!os.transact(load_pipe(pipe), &request, sizeof request, &response, sizeof response,
                     &bytes_read, exchange_timeout())) {
        return transaction_failed(os.last_error());
    }
    return take_answer(reinterpret_cast<const unsigned char*>(&response), bytes_read, id, out, m);
}

}  // namespace Vexo::detail
