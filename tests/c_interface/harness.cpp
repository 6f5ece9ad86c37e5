// Runs the C test cases as tests of their own, each with the library
// unconnected, a fresh fake agent on the endpoint and a trace monitor, and
// gives their C bodies the harness of harness.h.
#include "tests/c_interface/harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/library_fixture.h"

namespace vexo_test {
namespace {

class CFunctions;
// The harness functions called from C have no fixture argument and find the running test here. It
// is set only between SetUp and TearDown, so they must not be called outside a test.
CFunctions* g_test = nullptr;

// Copies the data, so the caller may reuse its buffer. Size 0 is handled first because the C tests
// then pass NULL.
Bytes bytes(const void* data, size_t size) {
    const auto* begin = static_cast<const uint8_t*>(data);
    return size == 0 ? Bytes{} : Bytes(begin, begin + size);
}

class CFunctions : public LibraryTest, public ::testing::WithParamInterface<size_t> {
  public:
    void SetUp() override {
        LibraryTest::SetUp();
        agent_ = std::make_unique<FakeAgent>();
        g_test = this;
    }
    void TearDown() override {
        // Cleared before anything is torn down; the agent is destroyed last, after the library's
        // own tear-down.
        g_test = nullptr;
        LibraryTest::TearDown();
        agent_.reset();
    }

    FakeAgent& agent() { return *agent_; }
    bool agent_running() const { return agent_ != nullptr; }
    void stop_agent() { agent_.reset(); }
    // Reading the traces consumes them, whether or not they match, and both their number and order
    // count.
    bool traced_exactly(const Messages& expected) { return traces() == expected; }
    void forget_traces() { traces(); }

  private:
    std::unique_ptr<FakeAgent> agent_;
};

// Copies the name out of the static buffer of c_test_name, then replaces characters that
// GoogleTest does not accept in a test name.
std::string test_name(const ::testing::TestParamInfo<size_t>& info) {
    std::string name = c_test_name(info.param);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

TEST_P(CFunctions, Run) {
    c_test_run(GetParam());
}

// The count is needed before any test runs. The C tables have constant initialisers, so they are
// ready by then.
INSTANTIATE_TEST_SUITE_P(Every, CFunctions, ::testing::Range<size_t>(0, c_test_count()), test_name);

}  // namespace
}  // namespace vexo_test

using vexo_test::Bytes;
using vexo_test::g_test;
using vexo_test::Reply;

extern "C" {

void harness_answer(int32_t item, uint32_t status, const void* payload, size_t size) {
    g_test->agent().script({Reply::answer(item, status, vexo_test::bytes(payload, size))});
}

void harness_answer_bytes(const void* bytes, size_t size) {
    // Nothing is added to the bytes, so an answer can be shorter than a header.
    g_test->agent().script({Reply::raw(vexo_test::bytes(bytes, size))});
}

void harness_close_instead(void) {
    g_test->agent().script({Reply::close()});
}

void harness_stop_agent(void) {
    g_test->stop_agent();
}

size_t harness_requests(void) {
    // Without an agent there is no list to ask, and the result is 0 even if requests were received
    // earlier.
    return g_test->agent_running() ? g_test->agent().requests().size() : 0;
}

int harness_last_request_is(int32_t item, int32_t direction, const void* payload, size_t size) {
    if (!g_test->agent_running()) return 0;
    const std::vector<Bytes> sent = g_test->agent().requests();
    // Compares the whole request, so a missing or an extra byte fails too.
    return !sent.empty() && sent.back() == vexo_test::request_bytes(
                                               item, direction, vexo_test::bytes(payload, size));
}

int harness_traced_nothing(void) {
    return g_test->traced_exactly({});
}

int harness_traced_agent_gone(void) {
    return g_test->traced_exactly({vexo_test::transact_failed(vexo_test::kErrorAgentGone)});
}

int harness_traced_no_connection(void) {
    return g_test->traced_exactly({vexo_test::transact_failed(vexo_test::kErrorInvalidHandle)});
}

int harness_traced_answer_too_long(void) {
    return g_test->traced_exactly({vexo_test::transact_failed(vexo_test::kErrorAnswerTooLong)});
}

void harness_forget_traces(void) {
    g_test->forget_traces();
}

void harness_check(int passed, const char* expression, const char* file, int line) {
    // A non-fatal failure at the line of the C source: the test body goes on, and later checks are
    // still reported.
    if (!passed) ADD_FAILURE_AT(file, line) << "CHECK(" << expression << ")";
}

}  // extern "C"
