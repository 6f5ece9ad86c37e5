// The agent's account on POSIX: the uid of the process that made the
// listening socket listen, from the connected socket's peer credentials
// (SO_PEERCRED). Trusted by default: root and the caller's effective uid.
// VEXO_AGENT_ACCOUNTS names users or numeric uids; it is not read in a
// program that runs set-user-ID or set-group-ID (secure_getenv), so that
// whoever starts such a program cannot widen whom it trusts.
//
// Header-only, so that vexoctl judges an endpoint as the library does.
#pragma once

#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/agent_account.h"

namespace Vexo::detail {

// The uid of the process at the other end of a connected Unix-domain socket.
inline bool peer_uid(int fd, uid_t* uid) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials) {
        return false;
    }
    *uid = credentials.uid;
    return true;
}

// The uid one entry of VEXO_AGENT_ACCOUNTS names: a decimal uid, or that of
// a user name. False when it names no account.
inline bool listed_uid(const char* entry, uid_t* uid) {
    if (*entry == 0) return false;
    if (std::strspn(entry, "0123456789") == std::strlen(entry)) {
        unsigned long long number = 0;
        for (const char* digit = entry; *digit != 0; ++digit) {
            number = number * 10 + static_cast<unsigned>(*digit - '0');
            if (number > 0xFFFFFFFFull) return false;
        }
        *uid = static_cast<uid_t>(number);
        return true;
    }
    passwd record{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwnam_r(entry, &record, buffer, sizeof buffer, &found) != 0 || found == nullptr) {
        return false;
    }
    *uid = found->pw_uid;
    return true;
}

// Whether one entry of VEXO_AGENT_ACCOUNTS names the uid.
inline bool names_uid(const char* entry, uid_t uid) {
    uid_t listed = 0;
    return listed_uid(entry, &listed) && listed == uid;
}

inline bool trusted_uid(uid_t uid) {
    bool listed = false;
    if (for_each_listed_account(::secure_getenv(kAgentAccountsVariable), [&](const char* entry) {
            listed = listed || names_uid(entry, uid);
        })) {
        return listed;
    }
    return uid == 0 || uid == ::geteuid();
}

// "name (uid N)", or "uid N" for a uid without a user name.
inline void describe_uid(uid_t uid, char* text, size_t size) {
    passwd record{};
    passwd* found = nullptr;
    char buffer[4096];
    const unsigned number = static_cast<unsigned>(uid);
    if (::getpwuid_r(uid, &record, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        std::snprintf(text, size, "%s (uid %u)", found->pw_name, number);
    } else {
        std::snprintf(text, size, "uid %u", number);
    }
}

// Judges the agent at the other end of a connected socket. The account is
// named only when it is refused: the check of a trusted one costs one
// getsockopt.
inline void judge_agent_socket(int fd, AgentAccount* account) {
    uid_t uid = 0;
    if (!peer_uid(fd, &uid)) {
        account->trusted = false;
        std::snprintf(account->text, sizeof account->text, "unknown");
        return;
    }
    account->trusted = trusted_uid(uid);
    if (!account->trusted) describe_uid(uid, account->text, sizeof account->text);
}

}  // namespace Vexo::detail
