#include "agent_link/exchange.h"

#include <cstring>
#include <memory>
#include <new>

#include "agent_link/trace.h"

namespace Vexo::detail {

std::atomic<uint32_t> g_exchange_timeout{0};

namespace {

constexpr uint32_t kRecordSize = kHeaderSize + kInlinePayload;

// The thread's failed_transaction_error(). Written only where an exchange
// fails, each failure overwriting it, never where one succeeds: an answered
// exchange pays nothing for it, not even a store (in a shared library a
// thread-local's address costs a call), and the value read right after a
// failure is that failure's. A reset on every answer, or a count of the
// thread's exchanges to match the value to its exchange, would cost every
// exchange instead.
thread_local uint32_t t_failed_transaction_error = 0;

uint32_t message_size(uint32_t payload) {
    // Short payloads still travel as a full record: 0 to 8 bytes give 20, while 9 give 21.
    return payload <= kInlinePayload ? kRecordSize : kHeaderSize + payload;
}

}  // namespace

ExchangeResult transaction_failed(uint32_t error) {
    t_failed_transaction_error = error;
    trace(messages::kTransactFailed, static_cast<int32_t>(error));
    const uint32_t status =
        error == kErrorTimedOut ? VEXO_CONFIG_STATUS_TIMEOUT : VEXO_CONFIG_STATUS_FAILED;
    return {status, false, 0};
}

ExchangeResult answer_failed(uint32_t status) {
    t_failed_transaction_error = 0;
    return {status, false, 0};
}

uint32_t payload_fell_short() {
    t_failed_transaction_error = 0;
    return VEXO_CONFIG_STATUS_FAILED;
}

uint32_t failed_transaction_error() {
    return t_failed_transaction_error;
}

ExchangeResult exchange_blocks(void* const& pipe, _Vexo_CONFIG_ID id, const void* in, uint32_t n,
                               void* out, uint32_t m, _VEXO_CONFIG_DIR direction) {
    _Vexo_CLIENT_DATA request_record{};
    _Vexo_SERVER_DATA response_record;
    std::unique_ptr<unsigned char[]> request_block;
    std::unique_ptr<unsigned char[]> response_block;

    unsigned char* request = reinterpret_cast<unsigned char*>(&request_record);
    if (n > kInlinePayload) {
        request_block.reset(new (std::nothrow) unsigned char[kHeaderSize + n]);
        if (!request_block) return {VEXO_CONFIG_STATUS_OUT_OF_MEMORY, false, 0};
        request = request_block.get();
    }
    unsigned char* response = reinterpret_cast<unsigned char*>(&response_record);
    if (m > kInlinePayload) {
        response_block.reset(new (std::nothrow) unsigned char[kHeaderSize + m]);
        if (!response_block) return {VEXO_CONFIG_STATUS_OUT_OF_MEMORY, false, 0};
        response = response_block.get();
    }

    const int32_t header[3] = {id, direction, static_cast<int32_t>(n)};
    std::memcpy(request, header, sizeof header);
    if (n > 0) std::memcpy(request + kHeaderSize, in, n);

    const Platform& os = platform();
    uint32_t bytes_read = 0;
    if (!os.transact(load_pipe(pipe), request, message_size(n), response, message_size(m),
                     &bytes_read, exchange_timeout())) {
        const uint32_t error = os.last_error();
        request_block.reset();
        response_block.reset();
        return transaction_failed(error);
    }
    return take_answer(response, bytes_read, id, out, m);
}

uint32_t access(void* const& pipe, _Vexo_CONFIG_ID id, const void* in, int32_t in_length, void* out,
                int32_t out_length, _VEXO_CONFIG_DIR direction) {
    if (direction == VEXO_CONFIG_DIR_GET) {
        if (out == nullptr || out_length == 0) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    } else if (in == nullptr && in_length != 0) {
        return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
    if (id >= VEXO_CONFIG_ID_COUNT) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    // Outside the contract: negative lengths, and a length without its area.
    if (in_length < 0 || out_length < 0 || (in == nullptr && in_length != 0) ||
        (out == nullptr && out_length != 0)) {
        // exchange() converts the lengths to unsigned, where -1 would become 4294967295 and count
        // as a long payload.
        return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
    return exchange(pipe, id, in, in_length, out, out_length, direction).status;
}

}  // namespace Vexo::detail
