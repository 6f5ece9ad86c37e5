// The exchanges the benchmarks measure. Each case pairs one library call
// with its raw twin: the bare exchange of the request the test suite's
// operation oracle gives for the operation, on the same endpoint (a
// SOCK_SEQPACKET send and receive on POSIX, one TransactNamedPipe on
// Windows), or the bare connect and close.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/AgentConnect.h>

namespace vexo_bench {

enum class Twin {
    RoundTrip,     // one request of 20 bytes, one receive of capacity bytes
    ConnectClose,  // open a connection to the endpoint, close it
};

// The group of a case, which picks the targets the report holds it to.
enum class Group { Setting, LimitedSetting, RecordOrText, Connection };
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
    // The library's exchange time limit while the case runs; 0 for none.
    uint32_t time_limit_ms;
};

// Every case, in report order, and the one of a name (null if none).
const Case* cases_begin();
const Case* cases_end();
const Case* find_case(const char* name);

// The library's connection for a round-trip case, none for the others, and
// the case's time limit.
bool library_setup(const Case& c);
void library_teardown(const Case& c);

// A raw twin's connection: a socket on POSIX, a pipe handle on Windows.
using RawConnection = std::intptr_t;
inline constexpr RawConnection kNoRawConnection = -1;

// The agent's endpoint: its socket's path on POSIX, its pipe's on Windows.
const std::string& endpoint();

// The raw twin (raw_twin_posix.cpp, raw_twin_win32.cpp): *connection open to
// the endpoint for a round trip (kNoRawConnection for the other twin), and
// one call of the twin on it.
bool raw_setup(const Case& c, RawConnection* connection);
bool raw_call(const Case& c, RawConnection connection);
void raw_teardown(RawConnection connection);

}  // namespace vexo_bench
