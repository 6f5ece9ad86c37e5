// The agent's texts for codes, states and reasons, and the library's version.
#include <vexo/AgentConnect.h>

#include <vexo/Version.h>

#include "config_interface/operation_families.h"

namespace Vexo {

using namespace detail;

namespace {
// Lives as long as the library is loaded, which is what lets vexoGetVersion return a pointer into
// it.
constexpr char kVersion[] = VEXO_VERSION_STRING;
}

// clang-format off
std::string AgentConnect::vexoGetErrorStringByCode(VEXO_ERROR_CODE nErrorCode) { return get_text<VEXO_CONFIG_ID_ERROR_STRING>(m_hPipe, nErrorCode); }
// Takes a plain int32_t, so a code without an enumerator can be looked up too; the object form
// takes the enumeration.
uint32_t AgentConnect::vexoGetErrorStringByCode(int32_t nErrorCode, WideChar* pErrorString) { return get_text<VEXO_CONFIG_ID_ERROR_STRING>(m_hPipe, nErrorCode, pErrorString); }
// The status is lost in this form. To learn why a text came back empty, call the overload with a
// buffer, which returns it.
std::string AgentConnect::vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState) { return get_text<VEXO_CONFIG_ID_STATE_NAME_STRING>(m_hPipe, nVEXOState); }
uint32_t AgentConnect::vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState, WideChar* pNameString) { return get_text<VEXO_CONFIG_ID_STATE_NAME_STRING>(m_hPipe, nVEXOState, pNameString); }
std::string AgentConnect::vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason) { return get_text<VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING>(m_hPipe, nSuspendReason); }
uint32_t AgentConnect::vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason, WideChar* pNameString) { return get_text<VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING>(m_hPipe, nSuspendReason, pNameString); }
std::string AgentConnect::vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason) { return get_text<VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING>(m_hPipe, nWakeReason); }
// The reason goes out as the request's payload and the text comes back in the same exchange, so no
// earlier call has to select it.
uint32_t AgentConnect::vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason, WideChar* pNameString) { return get_text<VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING>(m_hPipe, nWakeReason, pNameString); }
// clang-format on

const char* AgentConnect::vexoGetVersion() {
    // Works without a connection, as the pipe is not used. The caller must not free the pointer.
    return kVersion;
}
std::string AgentConnect::vexoGetVersionClr() {
    // Builds a new string on each call, which the caller owns and may change.
    return kVersion;
}

}  // namespace Vexo
