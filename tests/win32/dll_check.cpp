// Checks the DLL as a program that links it sees it: its name and version
// resource, its C exports (exactly the operation table's C functions), and
// one connect, exchange and disconnect through its C++ and through its C
// exports against the fake agent, with the trace read from the debugger
// output channel.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <vexo/AgentConnect.h>
#include <vexo/Version.h>
#include <vexo/vexo.h>

#include "config_interface/operation_table.h"
#include "tests/support/fake_agent.h"
#include "tests/support/trace_monitor.h"

namespace {

// Failed checks so far. A failure is counted and the run goes on, so one run can report several
// broken expectations; main turns the count into the exit code.
int g_failures = 0;

void check(bool passed, const char* what) {
    if (!passed) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++g_failures;
    }
}

// The module that holds AgentConnect's code.
HMODULE library_module() {
    // FROM_ADDRESS makes the call take its second argument as an address inside the wanted module
    // instead of a name. UNCHANGED_REFCOUNT leaves the reference count alone, so no FreeLibrary is
    // owed. The handle stays null if the lookup fails.
    HMODULE module = nullptr;
    ::GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&Vexo::AgentConnect::vexoGetVersion), &module);
    return module;
}

std::string module_path(HMODULE module) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}

void check_name() {
    HMODULE module = library_module();
    // GetModuleHandleA(nullptr) is the test program itself, so AgentConnect code linked statically
    // into it fails here.
    check(module != nullptr && module != ::GetModuleHandleA(nullptr),
          "AgentConnect comes from a DLL");
    const std::string path = module_path(module);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // kept as the name.
    const std::string name = path.substr(path.find_last_of("\\/") + 1);
    check(name == "vexo_agent_connect.dll", "the DLL is vexo_agent_connect.dll");
}

// The names in the DLL's export directory.
std::set<std::string> exported_names(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> result;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        result.insert(reinterpret_cast<const char*>(base + names[i]));
    }
    return result;
}

#define VEXO_C_FUNCTION_NAME(Operation, c_name, ...) "vexo_" #c_name,
#define VEXO_C_ADDITION_NAME(c_name) "vexo_" #c_name,
const std::set<std::string> kCFunctions = {VEXO_ALL_OPERATIONS(VEXO_C_FUNCTION_NAME)
                                               VEXO_BINDING_ADDITIONS(VEXO_C_ADDITION_NAME)};

void check_c_exports() {
    HMODULE module = library_module();
    const std::set<std::string> exported = exported_names(module);
    std::set<std::string> c_exports;
    // C++ exports carry mangled names that do not begin with vexo_, so they drop out here. rfind
    // with position 0 tests the start of the name and nothing later.
    std::copy_if(exported.begin(), exported.end(), std::inserter(c_exports, c_exports.end()),
                 [](const std::string& name) { return name.rfind("vexo_", 0) == 0; });
    // The two loops compare the sets in both directions: this one finds table functions the DLL
    // lacks, the next one finds C exports the table does not list.
    for (const std::string& name : kCFunctions) {
        const bool found = c_exports.count(name) == 1 && ::GetProcAddress(module, name.c_str());
        check(found, ("the DLL exports " + name).c_str());
    }
    for (const std::string& name : c_exports) {
        check(kCFunctions.count(name) == 1, ("no C export beyond the table: " + name).c_str());
    }
}

void check_version_resource() {
    HMODULE module = library_module();
    const std::string path = module_path(module);
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource. The check then fails on the empty
    // buffer, and the return below keeps the queries off it.
    std::vector<char> info(::GetFileVersionInfoSizeA(path.c_str(), &ignored));
    check(!info.empty() &&
              ::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()),
          "the DLL has a version resource");
    if (info.empty()) return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // Each half packs two 16-bit numbers, the first in the high word: 5,0 gives 0x00050000 and
    // 10,2719 gives 0x000A0A9F.
    const DWORD high = (VEXO_VERSION_MAJOR << 16) | VEXO_VERSION_MINOR;
    const DWORD low = (VEXO_VERSION_PATCH << 16) | VEXO_VERSION_BUILD;
    // The query returns a pointer into info, which has to outlive it. The && order keeps fixed
    // from being read when the query fails.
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
    // The payload is little-endian: 0x2C, 0x01 is 0x012C, the 300 expected below.
    agent.script({vexo_test::Reply::ok(VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, {0x2C, 0x01, 0, 0})});

    check(AgentConnect::vexoConnect() == Vexo::VEXO_CONFIG_STATUS_OK, "connect");
    check(AgentConnect::vexoGetDaytimeSleepDuration() == 300, "get through the exports");
    check(AgentConnect::vexoDisconnect() == Vexo::VEXO_CONFIG_STATUS_OK, "disconnect");
    // Connecting and disconnecting send no request, so the get accounts for the single one.
    check(agent.requests().size() == 1, "one request");
    check(monitor.take() == std::vector<std::string>{"Received request to connect to Vexo agent "
                                                     "service.\n",
                                                     "No more client, so close the pipe.\n"},
          "the trace");
}

void check_one_c_exchange() {
    vexo_test::TraceMonitor monitor;
    vexo_test::FakeAgent agent;
    // 0xCE, 0x04 is 0x04CE, the 1230 expected below.
    agent.script({vexo_test::Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, {0xCE, 0x04, 0, 0})});

    // Starts at a value other than the answer, so an OK that leaves the output unwritten still
    // fails.
    uint32_t minutes = 0;
    check(vexo_connect() == Vexo::VEXO_CONFIG_STATUS_OK, "vexo_connect");
    check(vexo_get_dusk_minutes(&minutes) == Vexo::VEXO_CONFIG_STATUS_OK && minutes == 1230,
          "vexo_get_dusk_minutes through the exports");
    check(vexo_disconnect() == Vexo::VEXO_CONFIG_STATUS_OK, "vexo_disconnect");
    check(agent.requests().size() == 1, "one request from C");
    check(std::strcmp(vexo_get_version(), VEXO_VERSION_STRING) == 0, "vexo_get_version");
}

}  // namespace

int main() {
    check_name();
    check_c_exports();
    check_version_resource();
    check_one_exchange();
    check_one_c_exchange();
    if (g_failures == 0) std::puts("the DLL works");
    return g_failures == 0 ? 0 : 1;
}
