// What the hardening tests share: tests per operation family and a watchdog
// that turns a hang into a failure.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/library_fixture.h"
#include "tests/support/operation_probes.h"

namespace vexo_test {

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
