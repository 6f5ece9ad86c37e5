// The class's state, its connection and exchange operations, and its
// private conversions: each forwards to the layer that does the work.
#include <vexo/AgentConnect.h>

#include "agent_link/connection.h"
#include "agent_link/exchange.h"
#include "vocabulary/conversions.h"

namespace Vexo {

// Keeps the process's one pipe handle and client count, and passes their addresses to the
// connection layer, so all callers share a single connection. Gets and puts funnel through
// vexoAccess, which lends the handle field by reference; the exchange loads it once, at its
// transaction. Connect before exchanging, and serialise connects with disconnects, because the
// count has no lock of its own.
void* AgentConnect::m_hPipe = nullptr;
uint32_t AgentConnect::m_dwNumClients = 0;

// clang-format off
uint32_t AgentConnect::vexoConnect() { return detail::connect({&m_hPipe, &m_dwNumClients}); }
uint32_t AgentConnect::vexoDisconnect() { return detail::disconnect({&m_hPipe, &m_dwNumClients}); }
// A result of 0 does not prove the pipe closed: a connect that returned 5 keeps the handle without
// counting the client.
uint32_t AgentConnect::vexoGetNumberOfClients() { return m_dwNumClients; }
// Call it on the thread whose connect failed, before that thread connects again.
uint32_t AgentConnect::vexoGetConnectError(char* pAccount, uint32_t nAccountSize) { return detail::connect_error(pAccount, nAccountSize); }
// Applies to exchanges of the whole process that read the limit afterwards; a transaction already
// under way keeps the one it was given.
uint32_t AgentConnect::vexoSetExchangeTimeout(uint32_t nMilliseconds) { detail::set_exchange_timeout(nMilliseconds); return VEXO_CONFIG_STATUS_OK; }
uint32_t AgentConnect::vexoGetExchangeTimeout() { return detail::exchange_timeout(); }

// Payloads of up to 8 bytes both ways stay on the stack; a 12-byte one needs an allocated block,
// so the call can also return 10.
uint32_t AgentConnect::vexoAccess(_Vexo_CONFIG_ID nConfigID, const void* pClientData, int32_t nClientDataLength, void* pServerData, int32_t nServerDataLength, _VEXO_CONFIG_DIR nDir) { return detail::access(m_hPipe, nConfigID, pClientData, nClientDataLength, pServerData, nServerDataLength, nDir); }
uint32_t AgentConnect::vexoGet(_Vexo_CONFIG_ID nConfigID, const void* pClientData, int32_t nClientDataLength, void* pServerData, int32_t nServerDataLength) { return vexoAccess(nConfigID, pClientData, nClientDataLength, pServerData, nServerDataLength, VEXO_CONFIG_DIR_GET); }
// Null with length 0 passes the checks, as a get must only supply its output area.
uint32_t AgentConnect::vexoGet(_Vexo_CONFIG_ID nConfigID, void* pServerData, int32_t nDataLength) { return vexoAccess(nConfigID, nullptr, 0, pServerData, nDataLength, VEXO_CONFIG_DIR_GET); }
// A null pointer with length 0 sends an action; null with length 4 returns 2 and sends nothing.
uint32_t AgentConnect::vexoPut(_Vexo_CONFIG_ID nConfigID, const void* pClientData, int32_t nClientDataLength) { return vexoAccess(nConfigID, pClientData, nClientDataLength, nullptr, 0, VEXO_CONFIG_DIR_PUT); }

// The destination comes first here, but last from CopyManagedToUnmanagedOutlookData on. A null on
// either side leaves the destination untouched.
void AgentConnect::CopyUnmangedToManagedErrorData(VEXO_ERROR_DATA_CLR* pErrorDataClr, const _VEXO_ERROR_DATA* pErrorData) { if (pErrorDataClr && pErrorData) detail::to_view(*pErrorData, *pErrorDataClr); }
// The record carries no KARate, so that field of the view never comes from the agent.
void AgentConnect::CopyUnmangedToManagedCycleData(VEXO_CYCLE_DATA_CLR* pCycleDataClr, const _VEXO_CYCLE_DATA* pCycleData) { if (pCycleDataClr && pCycleData) detail::to_view(*pCycleData, *pCycleDataClr); }
void AgentConnect::CopyUnmangedToManagedCustomerReportMethodData(VEXO_CUSTOMER_REPORT_METHOD_CLR* pCustomerReportMethodClr, const _VEXO_CUSTOMER_REPORT_METHOD* pCustomerReportMethod) { if (pCustomerReportMethodClr && pCustomerReportMethod) detail::to_view(*pCustomerReportMethod, *pCustomerReportMethodClr); }
// Fills the caller's record as it stands, whereas put_view starts from a zeroed one.
void AgentConnect::CopyManagedToUnmanagedOutlookData(const VEXO_OUTLOOK_UPDATE_DATA_CLR* pOutlookClr, _Vexo_OUTLOOK_UPDATE_DATA* pOutlookData) { if (pOutlookClr && pOutlookData) detail::to_record(*pOutlookClr, *pOutlookData); }
void AgentConnect::ConvertUnmanagedNightModeToManaged(const _VEXO_NIGHTTIME_MODE* pNightModeNative, VEXO_NIGHTTIME_MODE_CLR* pNightModeClr) { if (pNightModeNative && pNightModeClr) detail::to_view(*pNightModeNative, *pNightModeClr); }
void AgentConnect::ConvertUnmanagedWeekendModeToManaged(const _VEXO_WEEKEND_MODE* pWeekendModeNative, VEXO_WEEKEND_MODE_CLR* pWeekendModeClr) { if (pWeekendModeNative && pWeekendModeClr) detail::to_view(*pWeekendModeNative, *pWeekendModeClr); }
void AgentConnect::ConvertManagedNightModeToUnmanaged(const VEXO_NIGHTTIME_MODE_CLR* pNightModeClr, _VEXO_NIGHTTIME_MODE* pNightModeNative) { if (pNightModeClr && pNightModeNative) detail::to_record(*pNightModeClr, *pNightModeNative); }
void AgentConnect::ConvertManagedWeekendModeToUnmanaged(const VEXO_WEEKEND_MODE_CLR* pWeekendModeClr, _VEXO_WEEKEND_MODE* pWeekendModeNative) { if (pWeekendModeClr && pWeekendModeNative) detail::to_record(*pWeekendModeClr, *pWeekendModeNative); }
// clang-format on

}  // namespace Vexo
