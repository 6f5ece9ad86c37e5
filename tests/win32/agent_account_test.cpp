// Whom the library trusts on Windows: the fake agent serves the pipe from
// this process, so its account is the caller's own, trusted by default.
// VEXO_AGENT_ACCOUNTS decides once it names an account.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // the C++ runtime of mingw-w64 may have defined it
#define NOMINMAX
#endif
#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/agent_account_win32.h"
#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"

namespace vexo_test {
namespace {

using Vexo::detail::invalid_pipe_handle;
using Vexo::detail::is_open;

// This process's account in the forms VEXO_AGENT_ACCOUNTS takes.
struct OwnAccount {
    std::string sid;        // "S-1-5-21-..."
    std::string name;       // "user"
    std::string qualified;  // "HOST\user"
    std::string described;  // as the trace names it
};

// Fields whose lookup fails stay empty instead of raising an error; the test asserts the SID and
// the name before it relies on them.
OwnAccount own_account() {
    OwnAccount own;
    Vexo::detail::SidStorage sid;
    if (!Vexo::detail::own_user(&sid)) return own;
    char* text = nullptr;
    if (::ConvertSidToStringSidA(sid.get(), &text)) {
        // Copied first, because the system allocated the text and it has to be released with
        // LocalFree.
        own.sid = text;
        ::LocalFree(text);
    }
    char name[256];
    // In and out: the call reads the capacity here and writes back the length. A name that does
    // not fit makes the lookup fail and leaves both name forms empty.
    DWORD name_size = sizeof name;
    char domain[256];
    DWORD domain_size = sizeof domain;
    SID_NAME_USE use;
    if (::LookupAccountSidA(nullptr, sid.get(), name, &name_size, domain, &domain_size, &use)) {
        own.name = name;
        // Without a domain the plain name is used, which avoids a leading backslash.
        own.qualified = domain[0] != 0 ? std::string(domain) + "\\" + name : own.name;
    }
    char described[Vexo::detail::kAccountTextSize];
    // Uses the library's own description, so the expected refusal message matches the trace
    // whatever account runs the test.
    Vexo::detail::describe_sid(sid.get(), described, sizeof described);
    own.described = described;
    return own;
}

struct AccountsCase {
    const char* name;
    // A function rather than a string, because the setting depends on the account, which is looked
    // up only when the test runs.
    std::function<std::string(const OwnAccount&)> accounts;  // nullptr: unset
    bool trusted;
};
VEXO_NAMED_CASE(AccountsCase)

class AgentAccounts : public LibraryTest, public ::testing::WithParamInterface<AccountsCase> {
  protected:
    // The variable belongs to the whole process; left set, it would decide the trust of tests that
    // run later.
    void TearDown() override {
        ::SetEnvironmentVariableA("VEXO_AGENT_ACCOUNTS", nullptr);
        LibraryTest::TearDown();
    }
};

TEST_P(AgentAccounts, DecideWhetherTheOwnAccountIsTrusted) {
    const AccountsCase& c = GetParam();
    const OwnAccount own = own_account();
    // With an empty SID or name, the cases built from them would test a blank setting instead of
    // the account.
    ASSERT_FALSE(own.sid.empty());
    ASSERT_FALSE(own.name.empty());
    ::SetEnvironmentVariableA("VEXO_AGENT_ACCOUNTS",
                              c.accounts ? c.accounts(own).c_str() : nullptr);
    FakeAgent& agent = start_agent();
    if (c.trusted) {
        EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
        EXPECT_EQ(traces(), Messages{kConnectRequest});
        // One exchange shows that the connection is usable, not just reported as open.
        EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
        EXPECT_EQ(agent.requests().size(), 1u);
        return;
    }
    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Could not use pipe: the agent's account " +
                                                       own.described + " is not trusted.\n"}));
    // A refused connect must leave nothing behind: no pipe handle, no counted client and no
    // request sent to the agent.
    EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);
    EXPECT_TRUE(agent.requests().empty());
}

// The refused cases hold only while the tests run under an ordinary account: S-1-5-18, S-1-5-19
// and S-1-5-20 are LocalSystem, LocalService and NetworkService, and a process running as one of
// them would find itself listed. The last case shows that blanks around entries are ignored and
// that one match among several is enough.
INSTANTIATE_TEST_SUITE_P(
    Setting, AgentAccounts,
    ::testing::Values(
        AccountsCase{"Unset", nullptr, true},
        AccountsCase{"LocalSystemOnly", [](const OwnAccount&) { return "S-1-5-18"; }, false},
        AccountsCase{"OtherServiceAccounts", [](const OwnAccount&) { return "s-1-5-19, S-1-5-20"; },
                     false},
        AccountsCase{"AnAccountThatDoesNotExist",
                     [](const OwnAccount&) { return "no-such-account"; }, false},
        AccountsCase{"ItsSid", [](const OwnAccount& own) { return own.sid; }, true},
        AccountsCase{"ItsName", [](const OwnAccount& own) { return own.name; }, true},
        AccountsCase{"ItsQualifiedName", [](const OwnAccount& own) { return own.qualified; }, true},
        AccountsCase{"AmongOthersWithBlanks",
                     [](const OwnAccount& own) { return " S-1-5-18 , " + own.sid + " "; }, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vexo_test
