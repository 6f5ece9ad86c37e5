// The client library of the Vexo agent service.
//
// Connect with vexoConnect, call any number of operations, and call
// vexoDisconnect once for every vexoConnect that returned
// VEXO_CONFIG_STATUS_OK. Every operation that talks to the agent sends exactly
// one request over the agent's pipe and reads exactly one response; none
// retries, and none checks for a connection: without one its transaction
// fails. Calls from several threads are serialised by the caller.
//
// Results: puts and the record and text operations return a
// VEXO_CONFIG_STATUS value. The library itself makes 0, 1 (the transaction
// failed), 2 (an argument is missing), 4 and 5 (connect) and 10 (out of
// memory); every other status is the agent's, passed through. Scalar getters
// return the value, or a fixed failure value in band.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/ConfigId.h>
#include <vexo/ConfigStatus.h>
#include <vexo/Enumerations.h>
#include <vexo/ExchangeRecords.h>
#include <vexo/Export.h>
#include <vexo/Guid.h>
#include <vexo/Records.h>
#include <vexo/Version.h>
#include <vexo/Views.h>

namespace Vexo {

namespace detail {
struct AgentConnectInternals;
}

class VEXO_API AgentConnect {
  public:
    // --- Connection -------------------------------------------------------

    // Opens the agent's pipe in message mode, or counts one more client when
    // it is open. Waits up to 2000 ms per attempt while every instance is
    // busy. Returns 0, 4 (the pipe could not be opened) or 5 (message mode
    // could not be set; the handle is kept).
    static uint32_t vexoConnect();
    // Counts one client off (wrapping below 0) and closes the pipe when the
    // count reaches 0. Always returns 0.
    static uint32_t vexoDisconnect();
    // The number of clients connected and not yet disconnected. No I/O.
    static uint32_t vexoGetNumberOfClients();

    // --- Setting puts: the agent's status, or 1 when the transaction fails --

    static uint32_t vexoRestoreDefaults();  // item 1, no payload
    static uint32_t vexoEnable();           // item 2, sends 1
    static uint32_t vexoDisable();          // item 2, sends 0
    static uint32_t vexoSetDaytimeSleepDuration(uint32_t nSleepDurationSeconds);    // item 3
    static uint32_t vexoSetNighttimeSleepDuration(uint32_t nSleepDurationSeconds);  // item 4
    static uint32_t vexoSetDuskMinutes(uint32_t nDuskMinutes);                      // item 5
    static uint32_t vexoSetDawnMinutes(uint32_t dwDawnMinutes);                     // item 6
    static uint32_t vexoEnableRemoteWake();   // item 10, sends 1
    static uint32_t vexoDisableRemoteWake();  // item 10, sends 0
    // Item 11: sends 1 for any non-zero bHasPassword, else 0.
    static uint32_t vexoSetBiosOrDiskPasswordState(int32_t bHasPassword);
    // Item 16: sends the code unchanged, named or not.
    static uint32_t vexoSetExternalErrorCode(int32_t nErrorCode);
    static uint32_t vexoSetExternalErrorCode(VEXO_ERROR_CODE nErrorCode);
    static uint32_t vexoEnableEnterpriseMode();    // item 29, sends 1
    static uint32_t vexoDisableEnterpriseMode();   // item 29, sends 0
    static uint32_t isvAppSyncStart();             // item 31, no payload
    static uint32_t isvAppSyncDone();              // item 32, no payload
    static uint32_t vexoEnableHibernateOption();   // item 38, sends 0
    static uint32_t vexoDisableHibernateOption();  // item 38, sends 1
    static uint32_t IgnoreSoftwareUpdate();        // item 44, no payload

    // --- Setting getters: the value, or the failure value noted -----------

    static uint32_t vexoGetEnableState();                       // item 2, 0xFFFFFFFF
    static uint32_t vexoGetDaytimeSleepDuration();              // item 3, seconds, 0xFFFFFFFF
    static uint32_t vexoGetNighttimeSleepDuration();            // item 4, seconds, 0xFFFFFFFF
    static uint32_t vexoGetDuskMinutes();                       // item 5, 0xFFFFFFFF
    static uint32_t vexoGetDawnMinutes();                       // item 6, 0xFFFFFFFF
    static uint32_t vexoGetNumberOfCycles();                    // item 9, 0xFFFFFFFF
    static uint32_t vexoGetRemoteWakeState();                   // item 10, 0xFFFFFFFF
    static uint32_t vexoGetBiosOrDiskPasswordState();           // item 11, 0xFFFFFFFF
    static uint32_t vexoGetPlatformRemoteWakeOnS4Capability();  // item 12, 0xFFFFFFFF
    static FeatureAvailability GetFeatureAvailability();  // item 13, E_VEXO_FEATURE_AVAILABLE_ERROR
    static FeatureCapability GetFeatureCapability();      // item 14, E_VEXO_FEATURE_CAPABLE_ERROR
    static uint32_t vexoGetNumberOfErrors();              // item 17, 0xFFFFFFFF
    static uint32_t vexoGetEnterpriseMode();              // item 29, 0xFFFFFFFF
    static uint32_t vexoGetOutlookConnectTime();          // item 30, 0xFFFFFFFF
    // Item 34, E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR on failure.
    static IsvAppLaunchCondition isvGetAppLaunchCondition();
    // Item 38: 1 when the agent reports a non-zero value, 0 otherwise and on failure.
    static int32_t isSystemHibernatePolicyDisabled();
    static uint32_t vexoGetCheckUpdateState();   // item 39, 0xFFFFFFFF
    static int32_t GetSoftwareUpdateStatus();    // item 42, 0
    static uint32_t GetHibernateTimeoutValue();  // item 45, 0xFFFFFFFF
    static int32_t IsWakeFromS4Supported();      // item 46, 0

    // --- Record operations ------------------------------------------------
    // Record forms fill or send the caller's record byte for byte; object
    // forms convert to or from a view. An absent argument returns 2 with
    // nothing sent, except for the object forms of GetNighttimeMode,
    // GetWeekendMode and GetSoftwareUpdateDetail, which still exchange. A
    // failed get leaves the record or view untouched.

    // Item 15: reports the mail client's state.
    static uint32_t vexoSetOutlookUpdateStatus(const _Vexo_OUTLOOK_UPDATE_DATA* pOutlookStatus);
    static uint32_t vexoSetOutlookUpdateStatus(const VEXO_OUTLOOK_UPDATE_DATA_CLR* outlookData);

    // Items 19 to 26: the error history.
    static uint32_t vexoGetLastError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetLastError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetPreviousError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetPreviousError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetLastNetDetectError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetLastNetDetectError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetPreviousNetDetectError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetPreviousNetDetectError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetLastRemoteWakeError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetLastRemoteWakeError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetPreviousRemoteWakeError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetPreviousRemoteWakeError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetLastPeriodicWakeError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetLastPeriodicWakeError(VEXO_ERROR_DATA_CLR* pErrorData);
    static uint32_t vexoGetPreviousPeriodicWakeError(_VEXO_ERROR_DATA* pErrorData);
    static uint32_t vexoGetPreviousPeriodicWakeError(VEXO_ERROR_DATA_CLR* pErrorData);

    // Items 27 and 28: the last and the previous sleep/wake cycle.
    static uint32_t vexoGetLastCycle(_VEXO_CYCLE_DATA* pCycleData);
    static uint32_t vexoGetLastCycle(VEXO_CYCLE_DATA_CLR* pCycleData);
    static uint32_t vexoGetPreviousCycle(_VEXO_CYCLE_DATA* pCycleData);
    static uint32_t vexoGetPreviousCycle(VEXO_CYCLE_DATA_CLR* pCycleData);

    // Item 33: how a customer reports a problem.
    static uint32_t vexoGetCustomerReportMechanism(_VEXO_CUSTOMER_REPORT_METHOD* pBugReportMethod);
    static uint32_t vexoGetCustomerReportMechanism(
        VEXO_CUSTOMER_REPORT_METHOD_CLR* pBugReportMethod);

    // Item 40: night-time mode.
    static uint32_t ConfigureNighttimeMode(_VEXO_NIGHTTIME_MODE theNighttimeMode);
    static uint32_t ConfigureNighttimeMode(const VEXO_NIGHTTIME_MODE_CLR* theNighttimeMode);
    static uint32_t GetNighttimeMode(_VEXO_NIGHTTIME_MODE* pNighttimeMode);
    static uint32_t GetNighttimeMode(VEXO_NIGHTTIME_MODE_CLR* pNighttimeMode);

    // Item 41: weekend mode.
    static uint32_t ConfigureWeekendMode(_VEXO_WEEKEND_MODE theWeekendMode);
    static uint32_t ConfigureWeekendMode(const VEXO_WEEKEND_MODE_CLR* theWeekendMode);
    static uint32_t GetWeekendMode(_VEXO_WEEKEND_MODE* pWeekendMode);
    static uint32_t GetWeekendMode(VEXO_WEEKEND_MODE_CLR* pWeekendMode);

    // Item 43: the offered software update.
    static uint32_t GetSoftwareUpdateDetail(
        _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE* pSoftwareUpdateDetail);
    static uint32_t GetSoftwareUpdateDetail(
        VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* pSoftwareUpdateDetail);

    // --- Texts and version ------------------------------------------------
    // Object forms return the agent's text as UTF-8, empty on any failure.
    // Record forms write the 4084-byte answer (2042 wide characters) into the
    // caller's buffer, which must hold that many; a null buffer returns 2.

    static std::string vexoGetErrorStringByCode(VEXO_ERROR_CODE nErrorCode);  // item 18
    static uint32_t vexoGetErrorStringByCode(int32_t nErrorCode, WideChar* pErrorString);
    static std::string vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState);  // item 35
    static uint32_t vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState, WideChar* pNameString);
    static std::string vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason);  // 36
    static uint32_t vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason,
                                                     WideChar* pNameString);
    static std::string vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason);  // item 37
    static uint32_t vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason,
                                                  WideChar* pNameString);

    // The library's version, "5.0.10.2719"; the same constant on every call.
    static const char* vexoGetVersion();
    static std::string vexoGetVersionClr();

  private:
    AgentConnect() {}
    friend struct detail::AgentConnectInternals;

    // The exchange: one request, one response. Checks its arguments (2),
    // allocates blocks for payloads above 8 bytes (10 when that fails),
    // returns 1 after the failure trace when the transaction fails, else the
    // agent's status. Output is copied only for an OK answer for the item
    // asked.
    static uint32_t vexoAccess(_Vexo_CONFIG_ID nConfigID, const void* pClientData,
                               int32_t nClientDataLength, void* pServerData,
                               int32_t nServerDataLength, _VEXO_CONFIG_DIR nDir);
    static uint32_t vexoGet(_Vexo_CONFIG_ID nConfigID, const void* pClientData,
                            int32_t nClientDataLength, void* pServerData,
                            int32_t nServerDataLength);
    static uint32_t vexoGet(_Vexo_CONFIG_ID nConfigID, void* pServerData, int32_t nDataLength);
    static uint32_t vexoPut(_Vexo_CONFIG_ID nConfigID, const void* pClientData,
                            int32_t nClientDataLength);

    // Conversions; each does nothing when either argument is absent.
    static void CopyUnmangedToManagedErrorData(VEXO_ERROR_DATA_CLR* pErrorDataClr,
                                               const _VEXO_ERROR_DATA* pErrorData);
    static void CopyUnmangedToManagedCycleData(VEXO_CYCLE_DATA_CLR* pCycleDataClr,
                                               const _VEXO_CYCLE_DATA* pCycleData);
    static void CopyUnmangedToManagedCustomerReportMethodData(
        VEXO_CUSTOMER_REPORT_METHOD_CLR* pCustomerReportMethodClr,
        const _VEXO_CUSTOMER_REPORT_METHOD* pCustomerReportMethod);
    static void CopyManagedToUnmanagedOutlookData(const VEXO_OUTLOOK_UPDATE_DATA_CLR* pOutlookClr,
                                                  _Vexo_OUTLOOK_UPDATE_DATA* pOutlookData);
    static void ConvertUnmanagedNightModeToManaged(const _VEXO_NIGHTTIME_MODE* pNightModeNative,
                                                   VEXO_NIGHTTIME_MODE_CLR* pNightModeClr);
    static void ConvertUnmanagedWeekendModeToManaged(const _VEXO_WEEKEND_MODE* pWeekendModeNative,
                                                     VEXO_WEEKEND_MODE_CLR* pWeekendModeClr);
    static void ConvertManagedNightModeToUnmanaged(const VEXO_NIGHTTIME_MODE_CLR* pNightModeClr,
                                                   _VEXO_NIGHTTIME_MODE* pNightModeNative);
    static void ConvertManagedWeekendModeToUnmanaged(const VEXO_WEEKEND_MODE_CLR* pWeekendModeClr,
                                                     _VEXO_WEEKEND_MODE* pWeekendModeNative);

    // The pipe handle: null (closed), all bits set (the last open failed) or
    // an open connection; and the number of connected clients.
    static void* m_hPipe;
    static uint32_t m_dwNumClients;
};

}  // namespace Vexo
