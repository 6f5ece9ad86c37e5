// Checks the DLL as a program that links it sees it: its version resource,
// and one connect, exchange and disconnect through its exports against the
// fake agent, with the trace read from the debugger output channel.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <vexo/AgentConnect.h>
#include <vexo/Version.h>

#include "tests/support/fake_agent.h"
#include "tests/support/trace_monitor.h"

namespace {

int g_failures = 0;

void check(bool passed, const char* what) {
    if (!passed) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++g_failures;
    }
}

// The module that holds AgentConnect's code.
HMODULE library_module() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&Vexo::AgentConnect::vexoGetVersion), &module);
    return module;
}

void check_version_resource() {
    HMODULE module = library_module();
    check(module != nullptr && module != ::GetModuleHandleA(nullptr),
          "AgentConnect comes from a DLL");
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    DWORD ignored = 0;
    std::vector<char> info(::GetFileVersionInfoSizeA(path, &ignored));
    check(!info.empty() &&
              ::GetFileVersionInfoA(path, 0, static_cast<DWORD>(info.size()), info.data()),
          "the DLL has a version resource");
    if (info.empty()) return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const DWORD high = (VEXO_VERSION_MAJOR << 16) | VEXO_VERSION_MINOR;
    const DWORD low = (VEXO_VERSION_PATCH << 16) | VEXO_VERSION_BUILD;
    check(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low &&
              fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
          "FileVersion and ProductVersion are 5,0,10,2719");
    char* text = nullptr;
    check(::VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion",
                           reinterpret_cast<void**>(&text), &length) &&
              std::strcmp(text, Vexo::AgentConnect::vexoGetVersion()) == 0,
          "the FileVersion text is the library's version");
}

void check_one_exchange() {
    using Vexo::AgentConnect;
    vexo_test::TraceMonitor monitor;
    vexo_test::FakeAgent agent;
    agent.script({vexo_test::Reply::ok(VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, {0x2C, 0x01, 0, 0})});

    check(AgentConnect::vexoConnect() == Vexo::VEXO_CONFIG_STATUS_OK, "connect");
    check(AgentConnect::vexoGetDaytimeSleepDuration() == 300, "get through the exports");
    check(AgentConnect::vexoDisconnect() == Vexo::VEXO_CONFIG_STATUS_OK, "disconnect");
    check(agent.requests().size() == 1, "one request");
    check(monitor.take() == std::vector<std::string>{"Received request to connect to Vexo agent "
                                                     "service.\n",
                                                     "No more client, so close the pipe.\n"},
          "the trace");
}

}  // namespace

int main() {
    check_version_resource();
    check_one_exchange();
    if (g_failures == 0) std::puts("the DLL works");
    return g_failures == 0 ? 0 : 1;
}
