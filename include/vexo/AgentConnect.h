/// @file
/// The client library of the Vexo agent service: one include for every
/// public name.
///
/// Connect with vexoConnect(), call any number of operations, and call
/// vexoDisconnect() once for every vexoConnect() that returned
/// VEXO_CONFIG_STATUS_OK. Every operation that talks to the agent sends
/// exactly one request over the agent's pipe and reads exactly one response;
/// none retries, and none checks for a connection: without one its
/// transaction fails. Calls from several threads are serialised by the caller.
/// An exchange waits for the agent without a time limit unless the program
/// sets one (vexoSetExchangeTimeout()).
///
/// Results: puts and the record and text operations return a
/// Vexo::VEXO_CONFIG_STATUS value. The library itself makes 0, 1 (the
/// transaction failed, traced on the debugger output channel; or an answer
/// shorter than its 12-byte header arrived, which is not traced), 2 (an
/// argument is missing), 4 and 5 (connect), 7 (no answer within the time
/// limit that the program set, traced as a failed transaction) and 10 (out of
/// memory); every other status is the agent's, passed through. Scalar getters
/// return the value, or a fixed failure value in band; the checked reads
/// (`<getter>Checked`) tell a reading from a failure. No exception leaves the
/// library.
///
/// The same operations in C: <vexo/vexo.h>, which a C++ file may include
/// too.
#pragma once

// An operation's comment here and its C function's in <vexo/vexo.h> agree word
// for word in their heads; tests/header_docs_in_step.py checks it.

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
#include <vexo/WideChar.h>
#include <vexo/vexo.h>

/// Every public name of the library but those at global scope: the item ids
/// and directions, the request and response records, VEXO_ERROR_CODE and the
/// software update record.
namespace Vexo {

namespace detail {
struct AgentConnectInternals;
}

/// The operations of the library: static members only, never instantiated.
class VEXO_API AgentConnect {
  public:
    /// @name Connection
    /// @{

    /// Opens the agent's pipe in message mode, or counts one more client
    /// when it is already open. Waits up to 2000 ms per attempt while every
    /// instance of the pipe is busy. A newly opened pipe whose agent runs
    /// under an account that is not trusted (by default the privileged
    /// accounts and the caller's own; the environment variable
    /// VEXO_AGENT_ACCOUNTS replaces them) is closed with nothing sent.
    /// @return 0; 4 when the pipe cannot be opened or its agent is not
    ///         trusted; 5 when message mode cannot be set (the handle is
    ///         kept, the count unchanged).
    static uint32_t vexoConnect();
    /// Counts one client off (wrapping below 0) and closes the pipe when the
    /// count reaches 0.
    /// @return always 0.
    static uint32_t vexoDisconnect();
    /// @return the number of clients connected and not yet disconnected.
    ///         No I/O, no trace.
    static uint32_t vexoGetNumberOfClients();
    /// An addition to the operations above, in C++ only: why the calling
    /// thread's latest vexoConnect() failed, as its trace told it, so that a
    /// program can name the reason without a connection attempt of its own
    /// (which, with other clients at work, may meet another state).
    /// @param pAccount when not null, receives the account of an agent that
    ///        was refused as not trusted, as the trace names it ("nobody
    ///        (uid 65534)"), NUL-terminated and cut to nAccountSize bytes;
    ///        an empty text for any other outcome.
    /// @param nAccountSize the room at pAccount, the NUL included.
    /// @return 0 after a connect that succeeded, or before the thread's
    ///         first; otherwise the error of the failed open (errno on Linux,
    ///         GetLastError() on Windows: 2 no endpoint, 111 nobody
    ///         listening, ...), 231 when every instance stayed busy through
    ///         the wait, the error of setting message mode, or, for an agent
    ///         that is not trusted, 13 on Linux and 5 on Windows with
    ///         pAccount naming it. No I/O, no trace.
    static uint32_t vexoGetConnectError(char* pAccount, uint32_t nAccountSize);

    /// Sets the time limit of every exchange of the process, from the next
    /// one on; 0, the default, for none. An exchange that has had no answer
    /// within the limit ends: operations that return a status return
    /// VEXO_CONFIG_STATUS_TIMEOUT (7), scalar getters their failure value,
    /// text object forms an empty text, traced as a failed transaction. An
    /// answer that comes later is never taken by a later exchange: the next
    /// exchange opens the pipe anew first. No I/O, no trace; any thread.
    /// @param nMilliseconds the limit in milliseconds, 0 for none.
    /// @return always 0.
    static uint32_t vexoSetExchangeTimeout(uint32_t nMilliseconds);
    /// @return the exchange time limit in force, in milliseconds; 0 for
    ///         none. No I/O, no trace.
    static uint32_t vexoGetExchangeTimeout();

    /// @}
    /// @name Setting puts
    /// Each sends one 20-byte request for its item and returns the agent's
    /// status, 1 when the transaction fails (traced) or the answer is shorter
    /// than its header (not traced). None allocates memory.
    /// @{

    static uint32_t vexoRestoreDefaults();  ///< Item 1, no payload: restores the defaults.
    static uint32_t vexoEnable();           ///< Item 2: sends 1, enabling the agent.
    static uint32_t vexoDisable();          ///< Item 2: sends 0, disabling the agent.
    /// Item 3: the day-time sleep duration in seconds.
    static uint32_t vexoSetDaytimeSleepDuration(uint32_t nSleepDurationSeconds);
    /// Item 4: the night-time sleep duration in seconds.
    static uint32_t vexoSetNighttimeSleepDuration(uint32_t nSleepDurationSeconds);
    static uint32_t vexoSetDuskMinutes(uint32_t nDuskMinutes);   ///< Item 5: dusk in minutes.
    static uint32_t vexoSetDawnMinutes(uint32_t dwDawnMinutes);  ///< Item 6: dawn in minutes.
    static uint32_t vexoEnableRemoteWake();                      ///< Item 10: sends 1.
    static uint32_t vexoDisableRemoteWake();                     ///< Item 10: sends 0.
    /// Item 11: sends 1 for any non-zero @p bHasPassword, else 0.
    static uint32_t vexoSetBiosOrDiskPasswordState(int32_t bHasPassword);
    /// Item 16: reports an external error; the code is sent unchanged.
    static uint32_t vexoSetExternalErrorCode(int32_t nErrorCode);
    /// Item 16: the same as the integer form.
    static uint32_t vexoSetExternalErrorCode(VEXO_ERROR_CODE nErrorCode);
    static uint32_t vexoEnableEnterpriseMode();    ///< Item 29: sends 1.
    static uint32_t vexoDisableEnterpriseMode();   ///< Item 29: sends 0.
    static uint32_t isvAppSyncStart();             ///< Item 31, no payload.
    static uint32_t isvAppSyncDone();              ///< Item 32, no payload.
    static uint32_t vexoEnableHibernateOption();   ///< Item 38: sends 0 (a "disabled" flag).
    static uint32_t vexoDisableHibernateOption();  ///< Item 38: sends 1.
    static uint32_t IgnoreSoftwareUpdate();        ///< Item 44, no payload.

    /// @}
    /// @name Setting getters
    /// Each returns the item's 4-byte value, or its failure value in band
    /// when the transaction fails or the agent answers with another status
    /// than OK. An OK answer for another item reads as 0.
    /// @{

    static uint32_t vexoGetEnableState();           ///< Item 2; 0xFFFFFFFF on failure.
    static uint32_t vexoGetDaytimeSleepDuration();  ///< Item 3, seconds; 0xFFFFFFFF on failure.
    /// Item 4, seconds; 0xFFFFFFFF on failure.
    static uint32_t vexoGetNighttimeSleepDuration();
    static uint32_t vexoGetDuskMinutes();              ///< Item 5, minutes; 0xFFFFFFFF on failure.
    static uint32_t vexoGetDawnMinutes();              ///< Item 6, minutes; 0xFFFFFFFF on failure.
    static uint32_t vexoGetNumberOfCycles();           ///< Item 9; 0xFFFFFFFF on failure.
    static uint32_t vexoGetRemoteWakeState();          ///< Item 10; 0xFFFFFFFF on failure.
    static uint32_t vexoGetBiosOrDiskPasswordState();  ///< Item 11; 0xFFFFFFFF on failure.
    /// Item 12; 0xFFFFFFFF on failure.
    static uint32_t vexoGetPlatformRemoteWakeOnS4Capability();
    /// Item 13: FeatureAvailability bits; E_VEXO_FEATURE_AVAILABLE_ERROR alone on failure.
    static FeatureAvailability GetFeatureAvailability();
    /// Item 14: FeatureCapability bits; E_VEXO_FEATURE_CAPABLE_ERROR alone on failure.
    static FeatureCapability GetFeatureCapability();
    static uint32_t vexoGetNumberOfErrors();      ///< Item 17; 0xFFFFFFFF on failure.
    static uint32_t vexoGetEnterpriseMode();      ///< Item 29; 0xFFFFFFFF on failure.
    static uint32_t vexoGetOutlookConnectTime();  ///< Item 30; 0xFFFFFFFF on failure.
    /// Item 34: IsvAppLaunchCondition bits; E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR
    /// alone on failure.
    static IsvAppLaunchCondition isvGetAppLaunchCondition();
    /// Item 38: 1 when the agent reports any non-zero value, else 0; 0 on
    /// failure too.
    static int32_t isSystemHibernatePolicyDisabled();
    static uint32_t vexoGetCheckUpdateState();   ///< Item 39; 0xFFFFFFFF on failure.
    static int32_t GetSoftwareUpdateStatus();    ///< Item 42; 0 on failure.
    static uint32_t GetHibernateTimeoutValue();  ///< Item 45; 0xFFFFFFFF on failure.
    static int32_t IsWakeFromS4Supported();      ///< Item 46; 0 on failure.

    /// @}
    /// @name Record operations
    /// Record forms fill or send the caller's record byte for byte; object
    /// forms convert to or from a view. Each returns the agent's status, 1
    /// when the transaction fails, 2 for an absent argument (nothing sent;
    /// the object forms of GetNighttimeMode(), GetWeekendMode() and
    /// GetSoftwareUpdateDetail() still exchange and store nothing), 10 when
    /// no memory is left. A get that does not succeed leaves the record or
    /// view as it was.
    /// @{

    /// Item 15: reports the mail client's state (32-byte request).
    static uint32_t vexoSetOutlookUpdateStatus(const _Vexo_OUTLOOK_UPDATE_DATA* pOutlookStatus);
    /// Item 15, object form.
    static uint32_t vexoSetOutlookUpdateStatus(const VEXO_OUTLOOK_UPDATE_DATA_CLR* outlookData);

    /// Item 19: the last error.
    static uint32_t vexoGetLastError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 19, object form.
    static uint32_t vexoGetLastError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 20: the error before the last.
    static uint32_t vexoGetPreviousError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 20, object form.
    static uint32_t vexoGetPreviousError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 21: the last net detect error.
    static uint32_t vexoGetLastNetDetectError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 21, object form.
    static uint32_t vexoGetLastNetDetectError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 22: the net detect error before the last.
    static uint32_t vexoGetPreviousNetDetectError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 22, object form.
    static uint32_t vexoGetPreviousNetDetectError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 23: the last remote wake error.
    static uint32_t vexoGetLastRemoteWakeError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 23, object form.
    static uint32_t vexoGetLastRemoteWakeError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 24: the remote wake error before the last.
    static uint32_t vexoGetPreviousRemoteWakeError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 24, object form.
    static uint32_t vexoGetPreviousRemoteWakeError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 25: the last periodic wake error.
    static uint32_t vexoGetLastPeriodicWakeError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 25, object form.
    static uint32_t vexoGetLastPeriodicWakeError(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 26: the periodic wake error before the last.
    static uint32_t vexoGetPreviousPeriodicWakeError(_VEXO_ERROR_DATA* pErrorData);
    /// Item 26, object form.
    static uint32_t vexoGetPreviousPeriodicWakeError(VEXO_ERROR_DATA_CLR* pErrorData);

    /// Item 27: the last sleep/wake cycle.
    static uint32_t vexoGetLastCycle(_VEXO_CYCLE_DATA* pCycleData);
    /// Item 27, object form; KARate is left as the caller set it.
    static uint32_t vexoGetLastCycle(VEXO_CYCLE_DATA_CLR* pCycleData);
    /// Item 28: the cycle before the last.
    static uint32_t vexoGetPreviousCycle(_VEXO_CYCLE_DATA* pCycleData);
    /// Item 28, object form; KARate is left as the caller set it.
    static uint32_t vexoGetPreviousCycle(VEXO_CYCLE_DATA_CLR* pCycleData);

    /// Item 33: how a customer reports a problem.
    static uint32_t vexoGetCustomerReportMechanism(_VEXO_CUSTOMER_REPORT_METHOD* pBugReportMethod);
    /// Item 33, object form.
    static uint32_t vexoGetCustomerReportMechanism(
        VEXO_CUSTOMER_REPORT_METHOD_CLR* pBugReportMethod);

    /// Item 40: sets night-time mode (28-byte request).
    static uint32_t ConfigureNighttimeMode(_VEXO_NIGHTTIME_MODE theNighttimeMode);
    /// Item 40, object form.
    static uint32_t ConfigureNighttimeMode(const VEXO_NIGHTTIME_MODE_CLR* theNighttimeMode);
    /// Item 40: the night-time mode settings.
    static uint32_t GetNighttimeMode(_VEXO_NIGHTTIME_MODE* pNighttimeMode);
    /// Item 40, object form; a null view still exchanges.
    static uint32_t GetNighttimeMode(VEXO_NIGHTTIME_MODE_CLR* pNighttimeMode);

    /// Item 41: sets weekend mode (24-byte request).
    static uint32_t ConfigureWeekendMode(_VEXO_WEEKEND_MODE theWeekendMode);
    /// Item 41, object form.
    static uint32_t ConfigureWeekendMode(const VEXO_WEEKEND_MODE_CLR* theWeekendMode);
    /// Item 41: the weekend mode settings.
    static uint32_t GetWeekendMode(_VEXO_WEEKEND_MODE* pWeekendMode);
    /// Item 41, object form; a null view still exchanges.
    static uint32_t GetWeekendMode(VEXO_WEEKEND_MODE_CLR* pWeekendMode);

    /// Item 43: the software update that the agent offers.
    static uint32_t GetSoftwareUpdateDetail(
        _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE* pSoftwareUpdateDetail);
    /// Item 43, object form; a null view still exchanges.
    static uint32_t GetSoftwareUpdateDetail(
        VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* pSoftwareUpdateDetail);

    /// @}
    /// @name Texts and version
    /// Object forms return the agent's text as UTF-8, empty on any failure.
    /// Record forms write the whole 4084-byte answer (2042 wide characters)
    /// into the caller's buffer, which must hold that many, and return the
    /// agent's status, 1 when the transaction fails, 2 for a null buffer.
    /// @{

    /// Item 18: the agent's text for an error code.
    static std::string vexoGetErrorStringByCode(VEXO_ERROR_CODE nErrorCode);
    /// Item 18, record form.
    static uint32_t vexoGetErrorStringByCode(int32_t nErrorCode, WideChar* pErrorString);
    /// Item 35: the agent's name of a state.
    static std::string vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState);
    /// Item 35, record form.
    static uint32_t vexoGetNameStringOfVEXOState(VEXO_STATES nVEXOState, WideChar* pNameString);
    /// Item 36: the agent's name of a suspend reason.
    static std::string vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason);
    /// Item 36, record form.
    static uint32_t vexoGetNameStringOfSuspendReason(VEXO_SUSPEND_REASON nSuspendReason,
                                                     WideChar* pNameString);
    /// Item 37: the agent's name of a wake reason.
    static std::string vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason);
    /// Item 37, record form.
    static uint32_t vexoGetNameStringOfWakeReason(VEXO_WAKEUP_REASON nWakeReason,
                                                  WideChar* pNameString);

    /// @return the library's version, "5.0.10.2719": the same constant on
    ///         every call, valid while the library is loaded. Needs no agent.
    static const char* vexoGetVersion();
    /// @return the library's version as a new text. Needs no agent.
    static std::string vexoGetVersionClr();

    /// @}
    /// @name Checked reads
    /// Every get once more, as `<getter>Checked`: the same request, a status
    /// as result, and the output written only when that status is 0 (OK).
    /// 0 means the transaction succeeded and the agent answered OK for the
    /// item asked with the item's whole payload (a text may end after its
    /// NUL). An OK answer for another item, or one without the whole
    /// payload, returns 1 (VEXO_CONFIG_STATUS_FAILED), as does a failed
    /// transaction (traced, as every exchange); an exchange without an answer
    /// within the time limit returns 7 (traced too); any other status of the
    /// agent is returned as it came. A null output returns 2 and sends nothing, in
    /// every form. A view or a text that cannot be allocated returns 10. On
    /// every status but 0 the output is left as it was.
    /// @{

    static uint32_t vexoGetEnableStateChecked(uint32_t* pEnableState);  ///< Item 2.
    /// Item 3, seconds.
    static uint32_t vexoGetDaytimeSleepDurationChecked(uint32_t* pSleepDurationSeconds);
    /// Item 4, seconds.
    static uint32_t vexoGetNighttimeSleepDurationChecked(uint32_t* pSleepDurationSeconds);
    static uint32_t vexoGetDuskMinutesChecked(uint32_t* pDuskMinutes);        ///< Item 5, minutes.
    static uint32_t vexoGetDawnMinutesChecked(uint32_t* pDawnMinutes);        ///< Item 6, minutes.
    static uint32_t vexoGetNumberOfCyclesChecked(uint32_t* pNumberOfCycles);  ///< Item 9.
    static uint32_t vexoGetRemoteWakeStateChecked(uint32_t* pRemoteWakeState);  ///< Item 10.
    /// Item 11.
    static uint32_t vexoGetBiosOrDiskPasswordStateChecked(uint32_t* pPasswordState);
    /// Item 12.
    static uint32_t vexoGetPlatformRemoteWakeOnS4CapabilityChecked(uint32_t* pCapability);
    /// Item 13: FeatureAvailability bits.
    static uint32_t GetFeatureAvailabilityChecked(FeatureAvailability* pAvailability);
    /// Item 14: FeatureCapability bits.
    static uint32_t GetFeatureCapabilityChecked(FeatureCapability* pCapability);
    static uint32_t vexoGetNumberOfErrorsChecked(uint32_t* pNumberOfErrors);   ///< Item 17.
    static uint32_t vexoGetEnterpriseModeChecked(uint32_t* pEnterpriseMode);   ///< Item 29.
    static uint32_t vexoGetOutlookConnectTimeChecked(uint32_t* pConnectTime);  ///< Item 30.
    /// Item 34: IsvAppLaunchCondition bits.
    static uint32_t isvGetAppLaunchConditionChecked(IsvAppLaunchCondition* pLaunchCondition);
    /// Item 38: 1 when the agent reports any non-zero value, else 0.
    static uint32_t isSystemHibernatePolicyDisabledChecked(int32_t* pDisabled);
    static uint32_t vexoGetCheckUpdateStateChecked(uint32_t* pUpdateState);  ///< Item 39.
    static uint32_t GetSoftwareUpdateStatusChecked(int32_t* pUpdateStatus);  ///< Item 42.
    static uint32_t GetHibernateTimeoutValueChecked(uint32_t* pTimeout);     ///< Item 45.
    static uint32_t IsWakeFromS4SupportedChecked(int32_t* pSupported);       ///< Item 46.

    /// Item 19: the last error.
    static uint32_t vexoGetLastErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 19, into a view.
    static uint32_t vexoGetLastErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 20: the error before the last.
    static uint32_t vexoGetPreviousErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 20, into a view.
    static uint32_t vexoGetPreviousErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 21: the last net detect error.
    static uint32_t vexoGetLastNetDetectErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 21, into a view.
    static uint32_t vexoGetLastNetDetectErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 22: the net detect error before the last.
    static uint32_t vexoGetPreviousNetDetectErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 22, into a view.
    static uint32_t vexoGetPreviousNetDetectErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 23: the last remote wake error.
    static uint32_t vexoGetLastRemoteWakeErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 23, into a view.
    static uint32_t vexoGetLastRemoteWakeErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 24: the remote wake error before the last.
    static uint32_t vexoGetPreviousRemoteWakeErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 24, into a view.
    static uint32_t vexoGetPreviousRemoteWakeErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 25: the last periodic wake error.
    static uint32_t vexoGetLastPeriodicWakeErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 25, into a view.
    static uint32_t vexoGetLastPeriodicWakeErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 26: the periodic wake error before the last.
    static uint32_t vexoGetPreviousPeriodicWakeErrorChecked(_VEXO_ERROR_DATA* pErrorData);
    /// Item 26, into a view.
    static uint32_t vexoGetPreviousPeriodicWakeErrorChecked(VEXO_ERROR_DATA_CLR* pErrorData);
    /// Item 27: the last sleep/wake cycle.
    static uint32_t vexoGetLastCycleChecked(_VEXO_CYCLE_DATA* pCycleData);
    /// Item 27, into a view; KARate is left as the caller set it.
    static uint32_t vexoGetLastCycleChecked(VEXO_CYCLE_DATA_CLR* pCycleData);
    /// Item 28: the cycle before the last.
    static uint32_t vexoGetPreviousCycleChecked(_VEXO_CYCLE_DATA* pCycleData);
    /// Item 28, into a view; KARate is left as the caller set it.
    static uint32_t vexoGetPreviousCycleChecked(VEXO_CYCLE_DATA_CLR* pCycleData);
    /// Item 33: how a customer reports a problem.
    static uint32_t vexoGetCustomerReportMechanismChecked(
        _VEXO_CUSTOMER_REPORT_METHOD* pBugReportMethod);
    /// Item 33, into a view.
    static uint32_t vexoGetCustomerReportMechanismChecked(
        VEXO_CUSTOMER_REPORT_METHOD_CLR* pBugReportMethod);
    /// Item 40: the night-time mode settings.
    static uint32_t GetNighttimeModeChecked(_VEXO_NIGHTTIME_MODE* pNighttimeMode);
    /// Item 40, into a view.
    static uint32_t GetNighttimeModeChecked(VEXO_NIGHTTIME_MODE_CLR* pNighttimeMode);
    /// Item 41: the weekend mode settings.
    static uint32_t GetWeekendModeChecked(_VEXO_WEEKEND_MODE* pWeekendMode);
    /// Item 41, into a view.
    static uint32_t GetWeekendModeChecked(VEXO_WEEKEND_MODE_CLR* pWeekendMode);
    /// Item 43: the software update that the agent offers.
    static uint32_t GetSoftwareUpdateDetailChecked(
        _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE* pSoftwareUpdateDetail);
    /// Item 43, into a view.
    static uint32_t GetSoftwareUpdateDetailChecked(
        VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* pSoftwareUpdateDetail);

    /// Item 18: the agent's text for an error code; as UTF-8.
    static uint32_t vexoGetErrorStringByCodeChecked(int32_t nErrorCode, std::string* pErrorString);
    /// Item 35: the agent's name of a state; as UTF-8.
    static uint32_t vexoGetNameStringOfVEXOStateChecked(VEXO_STATES nVEXOState,
                                                        std::string* pNameString);
    /// Item 36: the agent's name of a suspend reason; as UTF-8.
    static uint32_t vexoGetNameStringOfSuspendReasonChecked(VEXO_SUSPEND_REASON nSuspendReason,
                                                            std::string* pNameString);
    /// Item 37: the agent's name of a wake reason; as UTF-8.
    static uint32_t vexoGetNameStringOfWakeReasonChecked(VEXO_WAKEUP_REASON nWakeReason,
                                                         std::string* pNameString);

    /// @}

  private:
    AgentConnect() {}
    friend struct detail::AgentConnectInternals;

    // The exchange: one request, one response. Checks its arguments (2),
    // allocates blocks for payloads above 8 bytes (10 when that fails),
    // returns 1 after the failure trace when the transaction fails, 1
    // without a trace when the answer is shorter than its header, else the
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
