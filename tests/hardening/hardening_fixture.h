// What the hardening tests share: tests per operation family, a watchdog
// that turns a hang into a failure, and the expectation of a default answer.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/hardening/operation_probes.h"
#include "tests/support/library_fixture.h"

namespace vexo_test {

// What an operation yields for the fake agent's default answer: OK for the
// item with a zero payload of the size it expects.
inline Expected default_answer(const Probe& probe) {
    return Expected::answered(Bytes(static_cast<size_t>(probe.answer_payload()), 0));
}

// Ends the process with SIGALRM when the scope lasts longer than allowed.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) {
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
    }
    ~Watchdog() { ::alarm(0); }
};

class FamilyTest : public LibraryTest, public ::testing::WithParamInterface<Family> {
  protected:
    std::vector<const Probe*> probes() const { return probes_of(GetParam()); }
};

inline void PrintTo(Family family, std::ostream* out) {
    *out << family_name(family);
}

inline std::string family_test_name(const ::testing::TestParamInfo<Family>& info) {
    return family_name(info.param);
}

}  // namespace vexo_test
