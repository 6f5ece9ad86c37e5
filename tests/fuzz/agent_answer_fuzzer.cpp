// The agent's answer as fuzzer input, for every operation. The first byte
// picks the operation from the probe table; the remaining bytes are the raw
// answer message that an agent thread sends back over the real endpoint.
// Beyond "no crash", every input checks that the operation's result and
// output are those its contract gives for that answer (a failed get leaves
// the caller's record or view untouched, a getter returns its failure value
// on non-OK, texts are valid UTF-8), that exactly the expected request was
// sent, that only a failed transaction traces, and that no descriptor is
// left behind. Leaks are LeakSanitizer's to find.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <vexo/AgentConnect.h>

#include "tests/fuzz/answer_agent.h"
#include "tests/hardening/process_resources.h"
#include "tests/support/operation_probes.h"
#include "tests/support/trace_monitor.h"

namespace {

using vexo_test::Bytes;

struct Harness {
    vexo_fuzz::AnswerAgent agent;
    vexo_test::TraceMonitor trace;
    size_t descriptors = 0;  // at the first count
    unsigned long runs = 0;
    unsigned long next_count = 1024;
};

Harness* harness = nullptr;

[[noreturn]] void finding(const vexo_test::Probe& probe, const std::string& what) {
    std::fprintf(stderr, "\n*** %s: %s\n", probe.name.c_str(), what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness = new Harness;  // lives as long as the process
    if (Vexo::AgentConnect::vexoConnect() != Vexo::VEXO_CONFIG_STATUS_OK) {
        std::fprintf(stderr, "cannot connect to the agent thread\n");
        std::abort();
    }
    harness->trace.take();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return -1;
    const auto& probes = vexo_test::all_probes();
    const vexo_test::Probe& probe = *probes[data[0] % probes.size()];
    const Bytes answer(data + 1, data + size);
    const vexo_test::AnswerOutcome outcome = vexo_test::outcome_of_answer(probe, answer);

    harness->agent.set_answer(answer);
    const std::string complaint = probe.check(outcome.expected);
    if (!complaint.empty()) finding(probe, complaint);

    Bytes request;
    if (harness->agent.take_requests(&request) != 1 || request != probe.request()) {
        finding(probe, "the request sent is not the operation's one request");
    }
    const std::vector<std::string> traces = harness->trace.take();
    const std::vector<std::string> expected_traces =
        outcome.traced_error == 0
            ? std::vector<std::string>{}
            : std::vector<std::string>{"TransactNamedPipe failed, error = " +
                                       std::to_string(outcome.traced_error) + "."};
    if (traces != expected_traces) {
        finding(probe, "traced " + std::to_string(traces.size()) + " message(s), expected " +
                           std::to_string(expected_traces.size()) +
                           (traces.empty() ? "" : ": " + traces.front()));
    }
    // Counted every 1024 inputs from the 1024th on, when libFuzzer has read
    // the corpus, after an exchange that the transport completed: an answer
    // that breaks the connection makes the next exchange open a new one, and
    // until an exchange has been answered over it the agent thread may still
    // hold the old one or not yet have accepted the new.
    if (++harness->runs >= harness->next_count && outcome.traced_error == 0) {
        harness->next_count = harness->runs + 1024;
        const size_t descriptors = vexo_test::open_descriptors().size();
        if (harness->descriptors == 0) harness->descriptors = descriptors;
        if (descriptors != harness->descriptors) {
            for (int fd : vexo_test::open_descriptors()) {
                std::fprintf(stderr, "fd %d: %s\n", fd, vexo_test::descriptor_target(fd).c_str());
            }
            finding(probe, "open descriptors: " + std::to_string(descriptors) + ", at first " +
                               std::to_string(harness->descriptors));
        }
    }
    return 0;
}
