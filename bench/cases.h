// The exchanges the benchmarks measure. Each case pairs one library call
// with its raw twin: the bare SOCK_SEQPACKET send and receive of the request
// the test suite's operation table gives for the operation, on the same
// endpoint, or the bare connect and close.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/AgentConnect.h>

namespace vexo_bench {

enum class Twin {
    RoundTrip,     // one request of request_size bytes, one receive of capacity bytes
    ConnectClose,  // socket, connect, close
};

// The group of a case, which picks the targets the report holds it to.
enum class Group { Setting, RecordOrText, Connection };
const char* group_name(Group group);

struct Case {
    const char* name;
    Group group;
    bool (*library_call)();  // true when the agent's canned answer came back
    Twin twin;
    // A round trip's request and the receive's capacity, as for the operation.
    _Vexo_CONFIG_ID item;
    _VEXO_CONFIG_DIR direction;
    int32_t payload_length;  // request payload: 0 or the 4 bytes of payload
    uint32_t payload;
    uint32_t capacity;  // bytes the receive offers
    // Heap allocations one call may make: its request and receive blocks
    // (payloads above 8 bytes), plus the strings an object form returns
    // (those of the canned answers outgrow the small-string buffer); -1 for
    // connect and disconnect, which is no exchange.
    int allowed_allocations;
};

// The agent's socket.
const std::string& endpoint();

// Every case, in report order, and the one of a name (null if none).
const Case* cases_begin();
const Case* cases_end();
const Case* find_case(const char* name);

// The library's connection for a round-trip case; none for the others.
bool library_setup(const Case& c);
void library_teardown(const Case& c);

// The raw twin: *fd connected to the endpoint for a round trip (-1 for the
// other twin), and one call of the twin on it.
bool raw_setup(const Case& c, int* fd);
bool raw_call(const Case& c, int fd);
void raw_teardown(int fd);

}  // namespace vexo_bench
