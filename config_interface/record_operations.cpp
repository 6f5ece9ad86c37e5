// Record transfers in record form and object form.
#include <vexo/AgentConnect.h>

#include "config_interface/operation_families.h"

namespace Vexo {

using namespace detail;

namespace {
// Passed as the last argument of get_view by the error, cycle and report getters. With it a null
// view ends the call with status 2 before a request goes out.
constexpr bool kViewRequired = true;
// With a null view the caller gets the agent's status, or 1 when the transaction fails, and not 2.
// Swapping the two flags would therefore change both the result and whether the pipe is used.
constexpr bool kViewOptional = false;  // the exchange happens without a view too
using UpdateDetail = _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE;
}  // namespace

// clang-format off
uint32_t AgentConnect::vexoGetLastError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_LAST_ERROR>(m_hPipe, pErrorData); }
// Object form: the record type is named in the call because the argument is a view and not the
// record that travels over the pipe. The two overloads both take a pointer, so a bare nullptr is
// ambiguous and does not compile; a null argument has to be a typed pointer.
uint32_t AgentConnect::vexoGetLastError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_LAST_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
// The eight pairs of error getters share _VEXO_ERROR_DATA, so the item id is what tells one entry
// of the history from another. A mixed-up id still compiles and asks for the wrong entry; keep the
// id the same in both overloads of a name.
uint32_t AgentConnect::vexoGetPreviousError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_PREVIOUS_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetPreviousError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_PREVIOUS_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
// m_hPipe is handed over as it stands at the time of the call. After the last client has
// disconnected it is null, and the call returns 1.
uint32_t AgentConnect::vexoGetLastNetDetectError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_LAST_ND_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetLastNetDetectError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_LAST_ND_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
uint32_t AgentConnect::vexoGetPreviousNetDetectError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_PREVIOUS_ND_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetPreviousNetDetectError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
uint32_t AgentConnect::vexoGetLastRemoteWakeError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_LAST_RW_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetLastRemoteWakeError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_LAST_RW_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
uint32_t AgentConnect::vexoGetPreviousRemoteWakeError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_PREVIOUS_RW_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetPreviousRemoteWakeError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
uint32_t AgentConnect::vexoGetLastPeriodicWakeError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_LAST_PW_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetLastPeriodicWakeError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_LAST_PW_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }
uint32_t AgentConnect::vexoGetPreviousPeriodicWakeError(_VEXO_ERROR_DATA* pErrorData) { return get_record<VEXO_CONFIG_ID_PREVIOUS_PW_ERROR>(m_hPipe, pErrorData); }
uint32_t AgentConnect::vexoGetPreviousPeriodicWakeError(VEXO_ERROR_DATA_CLR* pErrorData) { return get_view<VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired); }

// Check the status before reading the record. A caller that reuses one buffer for the last and the
// previous cycle would, when the second get fails, still find the last cycle in it and could take
// it for the previous one.
uint32_t AgentConnect::vexoGetLastCycle(_VEXO_CYCLE_DATA* pCycleData) { return get_record<VEXO_CONFIG_ID_LAST_CYCLE>(m_hPipe, pCycleData); }
uint32_t AgentConnect::vexoGetLastCycle(VEXO_CYCLE_DATA_CLR* pCycleData) { return get_view<VEXO_CONFIG_ID_LAST_CYCLE, _VEXO_CYCLE_DATA>(m_hPipe, pCycleData, kViewRequired); }
uint32_t AgentConnect::vexoGetPreviousCycle(_VEXO_CYCLE_DATA* pCycleData) { return get_record<VEXO_CONFIG_ID_PREVIOUS_CYCLE>(m_hPipe, pCycleData); }
uint32_t AgentConnect::vexoGetPreviousCycle(VEXO_CYCLE_DATA_CLR* pCycleData) { return get_view<VEXO_CONFIG_ID_PREVIOUS_CYCLE, _VEXO_CYCLE_DATA>(m_hPipe, pCycleData, kViewRequired); }

// Item 33 can be read but not written through this class: it has no matching put, unlike the two
// modes below.
uint32_t AgentConnect::vexoGetCustomerReportMechanism(_VEXO_CUSTOMER_REPORT_METHOD* pBugReportMethod) { return get_record<VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD>(m_hPipe, pBugReportMethod); }
uint32_t AgentConnect::vexoGetCustomerReportMechanism(VEXO_CUSTOMER_REPORT_METHOD_CLR* pBugReportMethod) { return get_view<VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD, _VEXO_CUSTOMER_REPORT_METHOD>(m_hPipe, pBugReportMethod, kViewRequired); }

// The record form returns 2 for a null pointer, while the object form of the same name goes on to
// the exchange. The two overloads differ in this case only by the type of the null pointer.
uint32_t AgentConnect::GetNighttimeMode(_VEXO_NIGHTTIME_MODE* pNighttimeMode) { return get_record<VEXO_CONFIG_ID_NIGHTTIME_MODE>(m_hPipe, pNighttimeMode); }
// Status 0 with a null view says that the agent answered, not that data was delivered, since there
// is nowhere to put it.
uint32_t AgentConnect::GetNighttimeMode(VEXO_NIGHTTIME_MODE_CLR* pNighttimeMode) { return get_view<VEXO_CONFIG_ID_NIGHTTIME_MODE, _VEXO_NIGHTTIME_MODE>(m_hPipe, pNighttimeMode, kViewOptional); }
uint32_t AgentConnect::GetWeekendMode(_VEXO_WEEKEND_MODE* pWeekendMode) { return get_record<VEXO_CONFIG_ID_WEEKEND_MODE>(m_hPipe, pWeekendMode); }
uint32_t AgentConnect::GetWeekendMode(VEXO_WEEKEND_MODE_CLR* pWeekendMode) { return get_view<VEXO_CONFIG_ID_WEEKEND_MODE, _VEXO_WEEKEND_MODE>(m_hPipe, pWeekendMode, kViewOptional); }
// UpdateDetail is only an alias, so this definition still matches the declaration in the class,
// which spells the long type name.
uint32_t AgentConnect::GetSoftwareUpdateDetail(UpdateDetail* pSoftwareUpdateDetail) { return get_record<VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL>(m_hPipe, pSoftwareUpdateDetail); }
uint32_t AgentConnect::GetSoftwareUpdateDetail(VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* pSoftwareUpdateDetail) { return get_view<VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL, UpdateDetail>(m_hPipe, pSoftwareUpdateDetail, kViewOptional); }

// The null test has to come before put_record, because forming its argument already dereferences
// the pointer. A null pointer gives 2 and nothing is sent.
uint32_t AgentConnect::vexoSetOutlookUpdateStatus(const _Vexo_OUTLOOK_UPDATE_DATA* pOutlookStatus) { return pOutlookStatus == nullptr ? uint32_t{VEXO_CONFIG_STATUS_INVALID_PARAMETER} : put_record<VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS>(m_hPipe, *pOutlookStatus); }
// There is no required/optional flag as in get_view: a put without a view has nothing to send, so
// null gives 2.
uint32_t AgentConnect::vexoSetOutlookUpdateStatus(const VEXO_OUTLOOK_UPDATE_DATA_CLR* outlookData) { return put_view<VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS, _Vexo_OUTLOOK_UPDATE_DATA>(m_hPipe, outlookData); }
// The record is passed by value, so there is no null case to handle. It is sent whole, including
// fields the caller did not set; to change one field, fill the record with GetNighttimeMode first,
// check the status, then alter it and send it back.
uint32_t AgentConnect::ConfigureNighttimeMode(_VEXO_NIGHTTIME_MODE theNighttimeMode) { return put_record<VEXO_CONFIG_ID_NIGHTTIME_MODE>(m_hPipe, theNighttimeMode); }
uint32_t AgentConnect::ConfigureNighttimeMode(const VEXO_NIGHTTIME_MODE_CLR* theNighttimeMode) { return put_view<VEXO_CONFIG_ID_NIGHTTIME_MODE, _VEXO_NIGHTTIME_MODE>(m_hPipe, theNighttimeMode); }
// Weekend mode is an item of its own. Setting both modes takes two exchanges, and the second can
// fail after the first was accepted, so check each status.
uint32_t AgentConnect::ConfigureWeekendMode(_VEXO_WEEKEND_MODE theWeekendMode) { return put_record<VEXO_CONFIG_ID_WEEKEND_MODE>(m_hPipe, theWeekendMode); }
uint32_t AgentConnect::ConfigureWeekendMode(const VEXO_WEEKEND_MODE_CLR* theWeekendMode) { return put_view<VEXO_CONFIG_ID_WEEKEND_MODE, _VEXO_WEEKEND_MODE>(m_hPipe, theWeekendMode); }
// clang-format on

}  // namespace Vexo
