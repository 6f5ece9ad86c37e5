// The agent's account on Windows: the user of the pipe's server process
// (GetNamedPipeServerProcessId, its token) and the owner of the pipe object.
// Either may be all a client can read: a service's token is closed to
// ordinary users, and the owner is the creator's, or the Administrators
// group for an elevated creator. The agent is trusted when one of them is a
// trusted account. Trusted by default: LocalSystem, LocalService,
// NetworkService, the Administrators group and the caller's own user.
// VEXO_AGENT_ACCOUNTS names accounts ("HOST\user", "user") or SIDs
// ("S-1-5-18").
//
// Header-only, so that vexoctl judges a pipe as the library does.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <cstdio>

#include "platform/agent_account.h"

namespace Vexo::detail {

// A SID in storage of its own.
struct SidStorage {
    alignas(8) BYTE bytes[SECURITY_MAX_SID_SIZE] = {};
    PSID get() { return bytes; }
    bool set(PSID sid) { return sid != nullptr && ::CopySid(sizeof bytes, bytes, sid) != 0; }
};

// The user of a token.
inline bool token_user(HANDLE token, SidStorage* sid) {
    alignas(8) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD length = 0;
    if (!::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length)) return false;
    return sid->set(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

// The user the pipe's server process runs as.
inline bool server_process_user(HANDLE pipe, SidStorage* sid) {
    ULONG process_id = 0;
    if (!::GetNamedPipeServerProcessId(pipe, &process_id)) return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process == nullptr) return false;
    HANDLE token = nullptr;
    const bool opened = ::OpenProcessToken(process, TOKEN_QUERY, &token) != 0;
    ::CloseHandle(process);
    if (!opened) return false;
    const bool read = token_user(token, sid);
    ::CloseHandle(token);
    return read;
}

// The owner of the pipe object.
inline bool pipe_owner(HANDLE pipe, SidStorage* sid) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool copied = sid->set(owner);
    ::LocalFree(descriptor);
    return copied;
}

// The caller's own user: that of its process.
inline bool own_user(SidStorage* sid) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const bool read = token_user(token, sid);
    ::CloseHandle(token);
    return read;
}

// The SID one entry of VEXO_AGENT_ACCOUNTS names: a SID in its text form, or
// that of an account name. False when it names no account.
inline bool listed_sid(const wchar_t* entry, SidStorage* listed) {
    if (*entry == 0) return false;
    if ((entry[0] == L'S' || entry[0] == L's') && entry[1] == L'-') {
        PSID converted = nullptr;
        if (!::ConvertStringSidToSidW(entry, &converted)) return false;
        const bool copied = listed->set(converted);
        ::LocalFree(converted);
        return copied;
    }
    DWORD sid_size = sizeof listed->bytes;
    wchar_t domain[256];
    DWORD domain_size = sizeof domain / sizeof domain[0];
    SID_NAME_USE use;
    return ::LookupAccountNameW(nullptr, entry, listed->get(), &sid_size, domain, &domain_size,
                                &use) != 0;
}

// Whether one entry of VEXO_AGENT_ACCOUNTS names the SID.
inline bool names_sid(const wchar_t* entry, PSID sid) {
    SidStorage listed;
    return listed_sid(entry, &listed) && ::EqualSid(listed.get(), sid);
}

inline bool trusted_by_default(PSID sid) {
    if (::IsWellKnownSid(sid, WinLocalSystemSid) || ::IsWellKnownSid(sid, WinLocalServiceSid) ||
        ::IsWellKnownSid(sid, WinNetworkServiceSid) ||
        ::IsWellKnownSid(sid, WinBuiltinAdministratorsSid)) {
        return true;
    }
    SidStorage own;
    return own_user(&own) && ::EqualSid(own.get(), sid);
}

// VEXO_AGENT_ACCOUNTS, at most 4095 characters; a longer value names no
// account the library can read, so it trusts none.
struct AccountList {
    wchar_t text[4096] = {};
    bool set = false;
    bool too_long = false;

    AccountList() {
        const DWORD length =
            ::GetEnvironmentVariableW(L"VEXO_AGENT_ACCOUNTS", text, sizeof text / sizeof text[0]);
        set = length != 0;
        too_long = length >= sizeof text / sizeof text[0];
    }

    // Whether the list decides (it names an account), and then its verdict.
    bool decides(PSID sid, bool* trusted) const {
        if (!set) return false;
        if (too_long) {
            *trusted = false;
            return true;
        }
        bool listed = false;
        if (!for_each_listed_account(static_cast<const wchar_t*>(text), [&](const wchar_t* entry) {
                listed = listed || names_sid(entry, sid);
            })) {
            return false;
        }
        *trusted = listed;
        return true;
    }
};

inline bool trusted_sid(const AccountList& list, PSID sid) {
    bool trusted = false;
    return list.decides(sid, &trusted) ? trusted : trusted_by_default(sid);
}

// "HOST\user (S-1-5-21-...)", or the SID alone when it names no account.
inline void describe_sid(PSID sid, char* text, size_t size) {
    char* sid_text = nullptr;
    if (!::ConvertSidToStringSidA(sid, &sid_text)) {
        std::snprintf(text, size, "unknown");
        return;
    }
    char name[256];
    DWORD name_size = sizeof name;
    char domain[256];
    DWORD domain_size = sizeof domain;
    SID_NAME_USE use;
    if (::LookupAccountSidA(nullptr, sid, name, &name_size, domain, &domain_size, &use)) {
        if (domain[0] != 0) {
            std::snprintf(text, size, "%s\\%s (%s)", domain, name, sid_text);
        } else {
            std::snprintf(text, size, "%s (%s)", name, sid_text);
        }
    } else {
        std::snprintf(text, size, "%s", sid_text);
    }
    ::LocalFree(sid_text);
}

// Judges the agent at the other end of an open pipe. A refused agent is
// named by its process's user, or by the pipe's owner where the user could
// not be read.
inline void judge_agent_pipe(HANDLE pipe, AgentAccount* account) {
    SidStorage user, owner;
    const bool has_user = server_process_user(pipe, &user);
    const bool has_owner = pipe_owner(pipe, &owner);
    account->trusted = false;
    if (!has_user && !has_owner) {
        std::snprintf(account->text, sizeof account->text, "unknown");
        return;
    }
    const AccountList list;
    account->trusted = (has_user && trusted_sid(list, user.get())) ||
                       (has_owner && trusted_sid(list, owner.get()));
    if (!account->trusted) {
        describe_sid(has_user ? user.get() : owner.get(), account->text, sizeof account->text);
    }
}

}  // namespace Vexo::detail
