// Whom the library trusts at the other end of the pipe. Before the first
// exchange on a newly opened pipe the connection asks the platform for the
// account the agent's end runs under (agent_account_posix.h,
// agent_account_win32.h) and closes the pipe when that account is not
// trusted. Trusted by default: the platform's privileged accounts and the
// caller's own. VEXO_AGENT_ACCOUNTS, read at each check, replaces that list
// with the accounts it names, separated by commas.
#pragma once

#include <cstddef>

namespace Vexo::detail {

inline constexpr char kAgentAccountsVariable[] = "VEXO_AGENT_ACCOUNTS";

// Room for the text that names an account, its terminating NUL included.
constexpr size_t kAccountTextSize = 512;

// The platform's verdict on the agent's account.
struct AgentAccount {
    bool trusted = false;
    // The account as the trace names it: "nobody (uid 65534)",
    // "HOST\user (S-1-5-21-...)"; "unknown" when it could not be read.
    char text[kAccountTextSize] = "unknown";
};

// Calls visit(entry) with each account a list names, as a NUL-terminated
// text without the blanks around it; an entry longer than the room for it
// is passed as an empty text, which names no account. Returns false when the
// list is null or names no account at all (empty, or only commas and
// blanks): then the default list holds.
template <class Char, class Visit>
bool for_each_listed_account(const Char* list, Visit visit) {
    if (list == nullptr) return false;
    bool named = false;
    const Char* cursor = list;
    for (;;) {
        while (*cursor == ' ' || *cursor == '\t') ++cursor;
        const Char* start = cursor;
        while (*cursor != 0 && *cursor != ',') ++cursor;
        const Char* end = cursor;
        while (end > start && (end[-1] == ' ' || end[-1] == '\t')) --end;
        if (end > start) {
            named = true;
            Char entry[kAccountTextSize];
            const size_t length = static_cast<size_t>(end - start);
            size_t kept = 0;
            if (length < kAccountTextSize) {
                for (; kept < length; ++kept) entry[kept] = start[kept];
            }
            entry[kept] = 0;
            visit(static_cast<const Char*>(entry));
        }
        if (*cursor == 0) return named;
        ++cursor;
    }
}

}  // namespace Vexo::detail
