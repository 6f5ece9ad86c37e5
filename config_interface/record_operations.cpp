// Record transfers in record form and object form.
#include <vexo/AgentConnect.h>

#include "config_interface/operation_families.h"

namespace Vexo {

using namespace detail;

namespace {
constexpr bool kViewRequired = true;
constexpr bool kViewOptional = false;
}  // namespace

#define VEXO_ERROR_GETTER(Operation, Id)                                          \
    uint32_t AgentConnect::Operation(_VEXO_ERROR_DATA* pErrorData) {              \
        return get_record<Id>(m_hPipe, pErrorData);                               \
    }                                                                             \
    uint32_t AgentConnect::Operation(VEXO_ERROR_DATA_CLR* pErrorData) {           \
        return get_view<Id, _VEXO_ERROR_DATA>(m_hPipe, pErrorData, kViewRequired, \
                                              &CopyUnmangedToManagedErrorData);   \
    }

VEXO_ERROR_GETTER(vexoGetLastError, VEXO_CONFIG_ID_LAST_ERROR)
VEXO_ERROR_GETTER(vexoGetPreviousError, VEXO_CONFIG_ID_PREVIOUS_ERROR)
VEXO_ERROR_GETTER(vexoGetLastNetDetectError, VEXO_CONFIG_ID_LAST_ND_ERROR)
VEXO_ERROR_GETTER(vexoGetPreviousNetDetectError, VEXO_CONFIG_ID_PREVIOUS_ND_ERROR)
VEXO_ERROR_GETTER(vexoGetLastRemoteWakeError, VEXO_CONFIG_ID_LAST_RW_ERROR)
VEXO_ERROR_GETTER(vexoGetPreviousRemoteWakeError, VEXO_CONFIG_ID_PREVIOUS_RW_ERROR)
VEXO_ERROR_GETTER(vexoGetLastPeriodicWakeError, VEXO_CONFIG_ID_LAST_PW_ERROR)
VEXO_ERROR_GETTER(vexoGetPreviousPeriodicWakeError, VEXO_CONFIG_ID_PREVIOUS_PW_ERROR)
#undef VEXO_ERROR_GETTER

uint32_t AgentConnect::vexoGetLastCycle(_VEXO_CYCLE_DATA* pCycleData) {
    return get_record<VEXO_CONFIG_ID_LAST_CYCLE>(m_hPipe, pCycleData);
}
uint32_t AgentConnect::vexoGetLastCycle(VEXO_CYCLE_DATA_CLR* pCycleData) {
    return get_view<VEXO_CONFIG_ID_LAST_CYCLE, _VEXO_CYCLE_DATA>(m_hPipe, pCycleData, kViewRequired,
                                                                 &CopyUnmangedToManagedCycleData);
}
uint32_t AgentConnect::vexoGetPreviousCycle(_VEXO_CYCLE_DATA* pCycleData) {
    return get_record<VEXO_CONFIG_ID_PREVIOUS_CYCLE>(m_hPipe, pCycleData);
}
uint32_t AgentConnect::vexoGetPreviousCycle(VEXO_CYCLE_DATA_CLR* pCycleData) {
    return get_view<VEXO_CONFIG_ID_PREVIOUS_CYCLE, _VEXO_CYCLE_DATA>(
        m_hPipe, pCycleData, kViewRequired, &CopyUnmangedToManagedCycleData);
}

uint32_t AgentConnect::vexoGetCustomerReportMechanism(
    _VEXO_CUSTOMER_REPORT_METHOD* pBugReportMethod) {
    return get_record<VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD>(m_hPipe, pBugReportMethod);
}
uint32_t AgentConnect::vexoGetCustomerReportMechanism(
    VEXO_CUSTOMER_REPORT_METHOD_CLR* pBugReportMethod) {
    return get_view<VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD, _VEXO_CUSTOMER_REPORT_METHOD>(
        m_hPipe, pBugReportMethod, kViewRequired, &CopyUnmangedToManagedCustomerReportMethodData);
}

uint32_t AgentConnect::GetNighttimeMode(_VEXO_NIGHTTIME_MODE* pNighttimeMode) {
    return get_record<VEXO_CONFIG_ID_NIGHTTIME_MODE>(m_hPipe, pNighttimeMode);
}
uint32_t AgentConnect::GetNighttimeMode(VEXO_NIGHTTIME_MODE_CLR* pNighttimeMode) {
    return get_view<VEXO_CONFIG_ID_NIGHTTIME_MODE, _VEXO_NIGHTTIME_MODE>(
        m_hPipe, pNighttimeMode, kViewOptional,
        [](VEXO_NIGHTTIME_MODE_CLR* view, const _VEXO_NIGHTTIME_MODE* record) {
            ConvertUnmanagedNightModeToManaged(record, view);
        });
}

uint32_t AgentConnect::GetWeekendMode(_VEXO_WEEKEND_MODE* pWeekendMode) {
    return get_record<VEXO_CONFIG_ID_WEEKEND_MODE>(m_hPipe, pWeekendMode);
}
uint32_t AgentConnect::GetWeekendMode(VEXO_WEEKEND_MODE_CLR* pWeekendMode) {
    return get_view<VEXO_CONFIG_ID_WEEKEND_MODE, _VEXO_WEEKEND_MODE>(
        m_hPipe, pWeekendMode, kViewOptional,
        [](VEXO_WEEKEND_MODE_CLR* view, const _VEXO_WEEKEND_MODE* record) {
            ConvertUnmanagedWeekendModeToManaged(record, view);
        });
}

uint32_t AgentConnect::GetSoftwareUpdateDetail(
    _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE* pSoftwareUpdateDetail) {
    return get_record<VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL>(m_hPipe, pSoftwareUpdateDetail);
}
uint32_t AgentConnect::GetSoftwareUpdateDetail(
    VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* pSoftwareUpdateDetail) {
    return get_view<VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL,
                    _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE>(
        m_hPipe, pSoftwareUpdateDetail, kViewOptional,
        [](VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* view,
           const _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE* record) {
            view->VersionString = decode_8bit_field(record->VersionString);
            view->DownloadUrl = decode_8bit_field(record->DownloadUrl);
        });
}

uint32_t AgentConnect::vexoSetOutlookUpdateStatus(const _Vexo_OUTLOOK_UPDATE_DATA* pOutlookStatus) {
    if (pOutlookStatus == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    return put_record<VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS>(m_hPipe, *pOutlookStatus);
}
uint32_t AgentConnect::vexoSetOutlookUpdateStatus(const VEXO_OUTLOOK_UPDATE_DATA_CLR* outlookData) {
    return put_view<VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS, _Vexo_OUTLOOK_UPDATE_DATA>(
        m_hPipe, outlookData, &CopyManagedToUnmanagedOutlookData);
}

uint32_t AgentConnect::ConfigureNighttimeMode(_VEXO_NIGHTTIME_MODE theNighttimeMode) {
    return put_record<VEXO_CONFIG_ID_NIGHTTIME_MODE>(m_hPipe, theNighttimeMode);
}
uint32_t AgentConnect::ConfigureNighttimeMode(const VEXO_NIGHTTIME_MODE_CLR* theNighttimeMode) {
    return put_view<VEXO_CONFIG_ID_NIGHTTIME_MODE, _VEXO_NIGHTTIME_MODE>(
        m_hPipe, theNighttimeMode, &ConvertManagedNightModeToUnmanaged);
}

uint32_t AgentConnect::ConfigureWeekendMode(_VEXO_WEEKEND_MODE theWeekendMode) {
    return put_record<VEXO_CONFIG_ID_WEEKEND_MODE>(m_hPipe, theWeekendMode);
}
uint32_t AgentConnect::ConfigureWeekendMode(const VEXO_WEEKEND_MODE_CLR* theWeekendMode) {
    return put_view<VEXO_CONFIG_ID_WEEKEND_MODE, _VEXO_WEEKEND_MODE>(
        m_hPipe, theWeekendMode, &ConvertManagedWeekendModeToUnmanaged);
}

}  // namespace Vexo
