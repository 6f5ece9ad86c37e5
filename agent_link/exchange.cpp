/*
 * Carries a get or put of one config item to the agent as a single request message and brings back
 * a single response. The vexoGet forms and vexoPut feed vexoAccess, which checks the arguments and
 * hands the shared pipe handle to exchange. exchange builds the request, runs the transaction,
 * checks the answer and fills the caller's area. Nothing here opens the pipe, so vexoConnect has
 * to come first.
 */
#include "agent_link/exchange.h"

#include <cstring>
#include <memory>
#include <new>

#include <vexo/AgentConnect.h>

#include "agent_link/platform.h"
#include "agent_link/trace.h"

namespace Vexo {
namespace detail {

namespace {

constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kInlinePayload = 8;
constexpr uint32_t kRecordSize = kHeaderSize + kInlinePayload;

// Short payloads share one fixed size: 0 and 8 bytes both give 20, while 9 gives 21 and 100 gives
// 112.
uint32_t message_size(uint32_t payload) {
    return payload <= kInlinePayload ? kRecordSize : kHeaderSize + payload;
}

}  // namespace

ExchangeResult exchange(void* pipe, _Vexo_CONFIG_ID id, const void* in, int32_t in_length,
                        void* out, int32_t out_length, _VEXO_CONFIG_DIR direction) {
    const auto n = static_cast<uint32_t>(in_length);
    const auto m = static_cast<uint32_t>(out_length);

    // Zeroed because all 20 bytes are sent even for a shorter payload; with 4 payload bytes, the
    // last 4 would otherwise carry stack contents.
    _Vexo_CLIENT_DATA request_record{};
    _Vexo_SERVER_DATA response_record;
    std::unique_ptr<unsigned char[]> request_block;
    std::unique_ptr<unsigned char[]> response_block;

    unsigned char* request = reinterpret_cast<unsigned char*>(&request_record);
    if (n > kInlinePayload) {
        // The nothrow form turns a failed allocation into a status, so no exception leaves the
        // library here.
        request_block.reset(new (std::nothrow) unsigned char[kHeaderSize + n]);
        if (!request_block) return {VEXO_CONFIG_STATUS_OUT_OF_MEMORY, false};
        request = request_block.get();
    }
    unsigned char* response = reinterpret_cast<unsigned char*>(&response_record);
    if (m > kInlinePayload) {
        response_block.reset(new (std::nothrow) unsigned char[kHeaderSize + m]);
        if (!response_block) return {VEXO_CONFIG_STATUS_OUT_OF_MEMORY, false};
        response = response_block.get();
    }

    // Bytes 0, 4 and 8 hold the id, the direction and the payload length; the payload follows at
    // byte 12.
    const int32_t header[3] = {id, direction, in_length};
    std::memcpy(request, header, sizeof header);
    // in may be null when n is 0, and memcpy must not get a null pointer even for no bytes.
    if (n > 0) std::memcpy(request + kHeaderSize, in, n);

    const Platform& os = platform();
    uint32_t bytes_read = 0;
    if (!os.transact(pipe, request, message_size(n), response, message_size(m), &bytes_read)) {
        // Read first, since freeing the blocks or tracing could change the thread's error number.
        const uint32_t error = os.last_error();
        request_block.reset();
        response_block.reset();
        trace(messages::kTransactFailed, static_cast<int32_t>(error));
        return {VEXO_CONFIG_STATUS_FAILED, false};
    }

    // Stale bytes of the receive buffer must never pass for the agent's answer.
    if (bytes_read < kHeaderSize) return {VEXO_CONFIG_STATUS_FAILED, false};

    int32_t answered_id;
    uint32_t status;
    // The response has the id at byte 0 like the request, but the status at byte 4.
    std::memcpy(&answered_id, response, sizeof answered_id);
    std::memcpy(&status, response + 4, sizeof status);
    // With m of 0, as in a put, the function returns here and never touches out, which may then be
    // null.
    if (status != VEXO_CONFIG_STATUS_OK || answered_id != id || m == 0) return {status, false};

    // The header check above keeps the subtraction from wrapping. If m is 16 and 20 bytes came, 8
    // are copied and 8 zeroed; if m is 4, the 8 are cut to 4.
    const uint32_t arrived = bytes_read - kHeaderSize < m ? bytes_read - kHeaderSize : m;
    auto* output = static_cast<unsigned char*>(out);
    std::memcpy(output, response + kHeaderSize, arrived);
    std::memset(output + arrived, 0, m - arrived);
    return {status, true};
}

}  // namespace detail

// Establishes what exchange relies on. Lengths become unsigned there, so a -1 let through would
// turn into 4294967295.
uint32_t AgentConnect::vexoAccess(_Vexo_CONFIG_ID nConfigID, const void* pClientData,
                                  int32_t nClientDataLength, void* pServerData,
                                  int32_t nServerDataLength, _VEXO_CONFIG_DIR nDir) {
    // A get must have an output area, while its client data is optional.
    if (nDir == VEXO_CONFIG_DIR_GET) {
        if (pServerData == nullptr || nServerDataLength == 0) {
            return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
        }
    } else if (pClientData == nullptr && nClientDataLength != 0) {
        return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
    if (nConfigID >= VEXO_CONFIG_ID_COUNT) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    // Outside the contract: negative lengths, and a length without its area.
    if (nClientDataLength < 0 || nServerDataLength < 0 ||
        (pClientData == nullptr && nClientDataLength != 0) ||
        (pServerData == nullptr && nServerDataLength != 0)) {
        return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
    return detail::exchange(m_hPipe, nConfigID, pClientData, nClientDataLength, pServerData,
                            nServerDataLength, nDir)
        .status;
}

uint32_t AgentConnect::vexoGet(_Vexo_CONFIG_ID nConfigID, const void* pClientData,
                               int32_t nClientDataLength, void* pServerData,
                               int32_t nServerDataLength) {
    return vexoAccess(nConfigID, pClientData, nClientDataLength, pServerData, nServerDataLength,
                      VEXO_CONFIG_DIR_GET);
}

uint32_t AgentConnect::vexoGet(_Vexo_CONFIG_ID nConfigID, void* pServerData, int32_t nDataLength) {
    return vexoAccess(nConfigID, nullptr, 0, pServerData, nDataLength, VEXO_CONFIG_DIR_GET);
}

// The null output with length 0 passes the checks, and exchange still offers 20 bytes for the bare
// answer.
uint32_t AgentConnect::vexoPut(_Vexo_CONFIG_ID nConfigID, const void* pClientData,
                               int32_t nClientDataLength) {
    return vexoAccess(nConfigID, pClientData, nClientDataLength, nullptr, 0, VEXO_CONFIG_DIR_PUT);
}

}  // namespace Vexo
