// The list of VEXO_AGENT_ACCOUNTS as every platform reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/agent_account.h"
#include "tests/support/named_case.h"

namespace vexo_test {
namespace {

using Vexo::detail::for_each_listed_account;
using Vexo::detail::kAccountTextSize;

// One list text with the result and the entries expected from it, in list order.
struct ListCase {
    const char* name;
    std::string list;
    bool names_accounts;  // else the default list holds
    std::vector<std::string> entries;
};
VEXO_NAMED_CASE(ListCase)

class AccountList : public ::testing::TestWithParam<ListCase> {};

// The callback copies each entry into a string, so the comparison does not depend on how long the
// entry pointer stays valid. Both checks are EXPECT, so a wrong result still shows the entries.
TEST_P(AccountList, NamesTheEntriesWithoutBlanks) {
    const ListCase& c = GetParam();
    std::vector<std::string> entries;
    EXPECT_EQ(for_each_listed_account(c.list.c_str(),
                                      [&](const char* entry) { entries.emplace_back(entry); }),
              c.names_accounts);
    EXPECT_EQ(entries, c.entries);
}

// In SeveralWithBlanks the blanks and tabs around entries go and the gap in ",," gives no entry,
// but the blank inside "user name" stays. TooLong expects an empty entry in place of the long one,
// then root.
INSTANTIATE_TEST_SUITE_P(
    Lists, AccountList,
    ::testing::Values(
        ListCase{"Empty", "", false, {}}, ListCase{"OnlyCommasAndBlanks", " ,\t, ", false, {}},
        ListCase{"One", "nobody", true, {"nobody"}},
        ListCase{"SeveralWithBlanks",
                 " root ,\t1000,S-1-5-18 ,, HOST\\user name ",
                 true,
                 {"root", "1000", "S-1-5-18", "HOST\\user name"}},
        // An entry too long to hold names no account, but the list still decides.
        ListCase{"TooLong", std::string(kAccountTextSize, 'x') + ",root", true, {"", "root"}}),
    [](const auto& info) { return info.param.name; });

TEST(AccountListUnset, KeepsTheDefault) {
    // The cast gives the null pointer a character type, which a bare nullptr lacks. The callback
    // fails the test if it is called at all.
    EXPECT_FALSE(for_each_listed_account(static_cast<const char*>(nullptr), [](const char*) {
        ADD_FAILURE() << "an unset list names nothing";
    }));
}

// Wide entries are trimmed by the same rule.
TEST(AccountListWide, ReadsWideTextsAlike) {
    std::vector<std::wstring> entries;
    EXPECT_TRUE(for_each_listed_account(
        L" S-1-5-18 , user ", [&](const wchar_t* entry) { entries.emplace_back(entry); }));
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"S-1-5-18", L"user"}));
}

}  // namespace
}  // namespace vexo_test
