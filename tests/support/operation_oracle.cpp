/*
 * Builds one table of AgentConnect calls, each with the catalogue item it uses and the data that
 * goes with it, so that a test can walk through rows. The rows are grouped by shape: scalar writes
 * and reads, reads of records and views, texts, and writes of records and views. Small adapters
 * give calls of different types one signature per column. Callers reach the table through
 * operations(), which builds it once and then returns the same constant object.
 */
#include "tests/support/operation_oracle.h"

namespace vexo_test {

namespace {

using namespace Vexo;
using A = AgentConnect;

// Fills the scalar_gets column where enum reads hold their ERROR member. It can also be a real
// setting: the nighttime sleep duration row of scalar_puts sends 0xFFFFFFFF.
constexpr uint32_t kAllOnes = 0xFFFFFFFF;

// The text operations, called with the row's value.
uint32_t error_string(int32_t code, std::string* text) {
    // This form, the buffer form and the returning form are overloads, so a text row names
    // error_string three times and the type of each column picks one. A bare nullptr as second
    // argument would be ambiguous between the first two; a typed null pointer is not.
    return A::vexoGetErrorStringByCodeChecked(code, text);
}
uint32_t error_string(int32_t code, WideChar* buffer) {
    // No length goes with the buffer, so the caller must supply one large enough for the text.
    return A::vexoGetErrorStringByCode(code, buffer);
}
std::string error_string(int32_t code) {
    // Gives the text alone, with no status beside it. The cast is made in this form only; the two
    // above hand on the plain int32_t.
    return A::vexoGetErrorStringByCode(static_cast<VEXO_ERROR_CODE>(code));
}
// Rows keep the state as int32_t and the cast is made here, so that 7, which names no state, can
// be passed in the same way as STATE_S3.
uint32_t state_name(int32_t state, std::string* text) {
    return A::vexoGetNameStringOfVEXOStateChecked(static_cast<VEXO_STATES>(state), text);
}
uint32_t state_name(int32_t state, WideChar* buffer) {
    return A::vexoGetNameStringOfVEXOState(static_cast<VEXO_STATES>(state), buffer);
}
std::string state_name(int32_t state) {
    return A::vexoGetNameStringOfVEXOState(static_cast<VEXO_STATES>(state));
}
// There is no range check on the way: 12, which names no suspend reason, takes the same path as
// SUSPEND_THERMAL.
uint32_t suspend_reason_name(int32_t reason, std::string* text) {
    return A::vexoGetNameStringOfSuspendReasonChecked(static_cast<VEXO_SUSPEND_REASON>(reason),
                                                      text);
}
uint32_t suspend_reason_name(int32_t reason, WideChar* buffer) {
    return A::vexoGetNameStringOfSuspendReason(static_cast<VEXO_SUSPEND_REASON>(reason), buffer);
}
std::string suspend_reason_name(int32_t reason) {
    return A::vexoGetNameStringOfSuspendReason(static_cast<VEXO_SUSPEND_REASON>(reason));
}
// The unnamed row sends the largest int32_t, 0x7FFFFFFF, through this cast.
uint32_t wake_reason_name(int32_t reason, std::string* text) {
    return A::vexoGetNameStringOfWakeReasonChecked(static_cast<VEXO_WAKEUP_REASON>(reason), text);
}
uint32_t wake_reason_name(int32_t reason, WideChar* buffer) {
    return A::vexoGetNameStringOfWakeReason(static_cast<VEXO_WAKEUP_REASON>(reason), buffer);
}
std::string wake_reason_name(int32_t reason) {
    return A::vexoGetNameStringOfWakeReason(static_cast<VEXO_WAKEUP_REASON>(reason));
}

// A checked read of a value through its bits, whatever the output's type.
template <typename T, uint32_t (*Read)(T*)>
uint32_t through_bits(uint32_t* bits) {
    // Null goes straight to Read, so the caller sees how the operation itself treats a missing
    // output. Going on to read *bits would fail here first.
    if (bits == nullptr) return Read(nullptr);
    // Read starts from the caller's bits and not from zero. If it leaves its output alone, the old
    // bits come back: 0x12345678 in, 0x12345678 out.
    T value = static_cast<T>(*bits);
    // The copy back is made whatever the status, so a value written by a failing call shows too.
    // With T as int32_t, a result of -1 comes back as 0xFFFFFFFF.
    const uint32_t status = Read(&value);
    *bits = static_cast<uint32_t>(value);
    return status;
}

// Rows are filled by position, so entries must follow the member order of the row types. The
// operations are static: the lambdas need no object, and & gives a plain function pointer.
OperationOracle make_table() {
    // Each scalar write pairs an item with its payload; {} is an empty one, for commands without a
    // value such as vexoRestoreDefaults. An enable and its disable share an item and differ in the
    // number. The password state collapses to 0 or 1: 7 and -1 both give 1. External error codes
    // keep their bits: the int and enum overloads both give 1020, and -12345 gives 0xFFFFCFC7.
    // Suffixes keep names distinct where one operation has several rows.
    OperationOracle t;
    // clang-format off
    t.scalar_puts = {
        {"vexoRestoreDefaults", VEXO_CONFIG_ID_RESTORE_DEFAULTS, {}, [] { return A::vexoRestoreDefaults(); }},
        {"vexoEnable", VEXO_CONFIG_ID_ENABLE_STATE, le32(1), [] { return A::vexoEnable(); }},
        {"vexoDisable", VEXO_CONFIG_ID_ENABLE_STATE, le32(0), [] { return A::vexoDisable(); }},
        {"vexoSetDaytimeSleepDuration", VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, le32(900), [] { return A::vexoSetDaytimeSleepDuration(900); }},
        {"vexoSetNighttimeSleepDuration", VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, le32(0xFFFFFFFF), [] { return A::vexoSetNighttimeSleepDuration(0xFFFFFFFF); }},
        {"vexoSetDuskMinutes", VEXO_CONFIG_ID_DUSK_MINUTES, le32(1230), [] { return A::vexoSetDuskMinutes(1230); }},
        {"vexoSetDawnMinutes", VEXO_CONFIG_ID_DAWN_MINUTES, le32(420), [] { return A::vexoSetDawnMinutes(420); }},
        {"vexoEnableRemoteWake", VEXO_CONFIG_ID_REMOTE_WAKE_STATE, le32(1), [] { return A::vexoEnableRemoteWake(); }},
        {"vexoDisableRemoteWake", VEXO_CONFIG_ID_REMOTE_WAKE_STATE, le32(0), [] { return A::vexoDisableRemoteWake(); }},
        {"vexoSetBiosOrDiskPasswordState_7", VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, le32(1), [] { return A::vexoSetBiosOrDiskPasswordState(7); }},
        {"vexoSetBiosOrDiskPasswordState_minus1", VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, le32(1), [] { return A::vexoSetBiosOrDiskPasswordState(-1); }},
        {"vexoSetBiosOrDiskPasswordState_0", VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, le32(0), [] { return A::vexoSetBiosOrDiskPasswordState(0); }},
        {"vexoSetExternalErrorCode_int", VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, le32(1020), [] { return A::vexoSetExternalErrorCode(int32_t{1020}); }},
        {"vexoSetExternalErrorCode_enum", VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, le32(1020), [] { return A::vexoSetExternalErrorCode(PW_ERROR_BATTERY_LOW); }},
        {"vexoSetExternalErrorCode_unnamed", VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, le32(static_cast<uint32_t>(-12345)), [] { return A::vexoSetExternalErrorCode(int32_t{-12345}); }},
        {"vexoEnableEnterpriseMode", VEXO_CONFIG_ID_ENTERPRISE_MODE, le32(1), [] { return A::vexoEnableEnterpriseMode(); }},
        {"vexoDisableEnterpriseMode", VEXO_CONFIG_ID_ENTERPRISE_MODE, le32(0), [] { return A::vexoDisableEnterpriseMode(); }},
        {"isvAppSyncStart", VEXO_CONFIG_ID_ISV_APP_SYNC_START, {}, [] { return A::isvAppSyncStart(); }},
        {"isvAppSyncDone", VEXO_CONFIG_ID_ISV_APP_SYNC_DONE, {}, [] { return A::isvAppSyncDone(); }},
        // The hibernate item holds a "disabled" flag: enabling writes 0.
        {"vexoEnableHibernateOption", VEXO_CONFIG_ID_HIBERNATE_OPTION, le32(0), [] { return A::vexoEnableHibernateOption(); }},
        {"vexoDisableHibernateOption", VEXO_CONFIG_ID_HIBERNATE_OPTION, le32(1), [] { return A::vexoDisableHibernateOption(); }},
        {"IgnoreSoftwareUpdate", VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE, {}, [] { return A::IgnoreSoftwareUpdate(); }},
    };

    // The number after the call follows the type read: kAllOnes for uint32_t, the ERROR member for
    // an enum, 0 for int32_t. The casts and through_bits bring all three to uint32_t, so that they
    // fit one row type. The first template argument must match the checked call's output type
    // exactly, since pointers to these types do not convert to each other. The hibernate row alone
    // sets the flag; it reads the item whose 1 means disabled.
    t.scalar_gets = {
        {"vexoGetEnableState", VEXO_CONFIG_ID_ENABLE_STATE, [] { return A::vexoGetEnableState(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetEnableStateChecked>},
        {"vexoGetDaytimeSleepDuration", VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, [] { return A::vexoGetDaytimeSleepDuration(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetDaytimeSleepDurationChecked>},
        {"vexoGetNighttimeSleepDuration", VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, [] { return A::vexoGetNighttimeSleepDuration(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetNighttimeSleepDurationChecked>},
        {"vexoGetDuskMinutes", VEXO_CONFIG_ID_DUSK_MINUTES, [] { return A::vexoGetDuskMinutes(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetDuskMinutesChecked>},
        {"vexoGetDawnMinutes", VEXO_CONFIG_ID_DAWN_MINUTES, [] { return A::vexoGetDawnMinutes(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetDawnMinutesChecked>},
        {"vexoGetNumberOfCycles", VEXO_CONFIG_ID_NUMBER_OF_CYCLES, [] { return A::vexoGetNumberOfCycles(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetNumberOfCyclesChecked>},
        {"vexoGetRemoteWakeState", VEXO_CONFIG_ID_REMOTE_WAKE_STATE, [] { return A::vexoGetRemoteWakeState(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetRemoteWakeStateChecked>},
        {"vexoGetBiosOrDiskPasswordState", VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, [] { return A::vexoGetBiosOrDiskPasswordState(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetBiosOrDiskPasswordStateChecked>},
        {"vexoGetPlatformRemoteWakeOnS4Capability", VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY, [] { return A::vexoGetPlatformRemoteWakeOnS4Capability(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetPlatformRemoteWakeOnS4CapabilityChecked>},
        {"GetFeatureAvailability", VEXO_CONFIG_ID_FEATURE_AVAILABILITY, [] { return static_cast<uint32_t>(A::GetFeatureAvailability()); }, E_VEXO_FEATURE_AVAILABLE_ERROR, false, through_bits<FeatureAvailability, &A::GetFeatureAvailabilityChecked>},
        {"GetFeatureCapability", VEXO_CONFIG_ID_FEATURE_CAPABILITY, [] { return static_cast<uint32_t>(A::GetFeatureCapability()); }, E_VEXO_FEATURE_CAPABLE_ERROR, false, through_bits<FeatureCapability, &A::GetFeatureCapabilityChecked>},
        {"vexoGetNumberOfErrors", VEXO_CONFIG_ID_NUMBER_OF_ERRORS, [] { return A::vexoGetNumberOfErrors(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetNumberOfErrorsChecked>},
        {"vexoGetEnterpriseMode", VEXO_CONFIG_ID_ENTERPRISE_MODE, [] { return A::vexoGetEnterpriseMode(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetEnterpriseModeChecked>},
        {"vexoGetOutlookConnectTime", VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME, [] { return A::vexoGetOutlookConnectTime(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetOutlookConnectTimeChecked>},
        {"isvGetAppLaunchCondition", VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION, [] { return static_cast<uint32_t>(A::isvGetAppLaunchCondition()); }, E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR, false, through_bits<IsvAppLaunchCondition, &A::isvGetAppLaunchConditionChecked>},
        {"isSystemHibernatePolicyDisabled", VEXO_CONFIG_ID_HIBERNATE_OPTION, [] { return static_cast<uint32_t>(A::isSystemHibernatePolicyDisabled()); }, 0, true, through_bits<int32_t, &A::isSystemHibernatePolicyDisabledChecked>},
        {"vexoGetCheckUpdateState", VEXO_CONFIG_ID_CHECK_UPDATE_STATE, [] { return A::vexoGetCheckUpdateState(); }, kAllOnes, false, through_bits<uint32_t, &A::vexoGetCheckUpdateStateChecked>},
        {"GetSoftwareUpdateStatus", VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS, [] { return static_cast<uint32_t>(A::GetSoftwareUpdateStatus()); }, 0, false, through_bits<int32_t, &A::GetSoftwareUpdateStatusChecked>},
        {"GetHibernateTimeoutValue", VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE, [] { return A::GetHibernateTimeoutValue(); }, kAllOnes, false, through_bits<uint32_t, &A::GetHibernateTimeoutValueChecked>},
        {"IsWakeFromS4Supported", VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED, [] { return static_cast<uint32_t>(A::IsWakeFromS4Supported()); }, 0, false, through_bits<int32_t, &A::IsWakeFromS4SupportedChecked>},
    };

    // A name given twice is a pair of overloads, and the pointer type of each column decides which
    // one is taken. The unchecked pair comes before the flag, the checked pair after it.
    t.error_gets = {
        {"vexoGetLastError", VEXO_CONFIG_ID_LAST_ERROR, &A::vexoGetLastError, &A::vexoGetLastError, false, &A::vexoGetLastErrorChecked, &A::vexoGetLastErrorChecked},
        {"vexoGetPreviousError", VEXO_CONFIG_ID_PREVIOUS_ERROR, &A::vexoGetPreviousError, &A::vexoGetPreviousError, false, &A::vexoGetPreviousErrorChecked, &A::vexoGetPreviousErrorChecked},
        {"vexoGetLastNetDetectError", VEXO_CONFIG_ID_LAST_ND_ERROR, &A::vexoGetLastNetDetectError, &A::vexoGetLastNetDetectError, false, &A::vexoGetLastNetDetectErrorChecked, &A::vexoGetLastNetDetectErrorChecked},
        {"vexoGetPreviousNetDetectError", VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, &A::vexoGetPreviousNetDetectError, &A::vexoGetPreviousNetDetectError, false, &A::vexoGetPreviousNetDetectErrorChecked, &A::vexoGetPreviousNetDetectErrorChecked},
        {"vexoGetLastRemoteWakeError", VEXO_CONFIG_ID_LAST_RW_ERROR, &A::vexoGetLastRemoteWakeError, &A::vexoGetLastRemoteWakeError, false, &A::vexoGetLastRemoteWakeErrorChecked, &A::vexoGetLastRemoteWakeErrorChecked},
        {"vexoGetPreviousRemoteWakeError", VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, &A::vexoGetPreviousRemoteWakeError, &A::vexoGetPreviousRemoteWakeError, false, &A::vexoGetPreviousRemoteWakeErrorChecked, &A::vexoGetPreviousRemoteWakeErrorChecked},
        {"vexoGetLastPeriodicWakeError", VEXO_CONFIG_ID_LAST_PW_ERROR, &A::vexoGetLastPeriodicWakeError, &A::vexoGetLastPeriodicWakeError, false, &A::vexoGetLastPeriodicWakeErrorChecked, &A::vexoGetLastPeriodicWakeErrorChecked},
        {"vexoGetPreviousPeriodicWakeError", VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, &A::vexoGetPreviousPeriodicWakeError, &A::vexoGetPreviousPeriodicWakeError, false, &A::vexoGetPreviousPeriodicWakeErrorChecked, &A::vexoGetPreviousPeriodicWakeErrorChecked},
    };
    // Cycle reads fill other output types than error reads, so their function pointers need a
    // table of their own.
    t.cycle_gets = {
        {"vexoGetLastCycle", VEXO_CONFIG_ID_LAST_CYCLE, &A::vexoGetLastCycle, &A::vexoGetLastCycle, false, &A::vexoGetLastCycleChecked, &A::vexoGetLastCycleChecked},
        {"vexoGetPreviousCycle", VEXO_CONFIG_ID_PREVIOUS_CYCLE, &A::vexoGetPreviousCycle, &A::vexoGetPreviousCycle, false, &A::vexoGetPreviousCycleChecked, &A::vexoGetPreviousCycleChecked},
    };
    t.report_method_gets = {
        {"vexoGetCustomerReportMechanism", VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD, &A::vexoGetCustomerReportMechanism, &A::vexoGetCustomerReportMechanism, false, &A::vexoGetCustomerReportMechanismChecked, &A::vexoGetCustomerReportMechanismChecked},
    };
    // The flag is true here and in the weekend and software update rows, and false in the error,
    // cycle and report rows. ConfigureNighttimeMode below uses the same item, so the item alone
    // does not tell a read from a write.
    t.nighttime_mode_gets = {
        {"GetNighttimeMode", VEXO_CONFIG_ID_NIGHTTIME_MODE, &A::GetNighttimeMode, &A::GetNighttimeMode, true, &A::GetNighttimeModeChecked, &A::GetNighttimeModeChecked},
    };
    t.weekend_mode_gets = {
        {"GetWeekendMode", VEXO_CONFIG_ID_WEEKEND_MODE, &A::GetWeekendMode, &A::GetWeekendMode, true, &A::GetWeekendModeChecked, &A::GetWeekendModeChecked},
    };
    // The detail has an item of its own, apart from the number that GetSoftwareUpdateStatus reads.
    t.software_update_gets = {
        {"GetSoftwareUpdateDetail", VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL, &A::GetSoftwareUpdateDetail, &A::GetSoftwareUpdateDetail, true, &A::GetSoftwareUpdateDetailChecked, &A::GetSoftwareUpdateDetailChecked},
    };

    // A named value and one that names no member, which must not matter.
    t.text_gets = {
        {"vexoGetErrorStringByCode", VEXO_CONFIG_ID_ERROR_STRING, PW_ERROR_LAST_ERROR_CODE, error_string, error_string, error_string},
        {"vexoGetErrorStringByCode_unnamed", VEXO_CONFIG_ID_ERROR_STRING, -3, error_string, error_string, error_string},
        {"vexoGetNameStringOfVEXOState", VEXO_CONFIG_ID_STATE_NAME_STRING, STATE_S3, state_name, state_name, state_name},
        {"vexoGetNameStringOfVEXOState_unnamed", VEXO_CONFIG_ID_STATE_NAME_STRING, 7, state_name, state_name, state_name},
        {"vexoGetNameStringOfSuspendReason", VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING, SUSPEND_THERMAL, suspend_reason_name, suspend_reason_name, suspend_reason_name},
        {"vexoGetNameStringOfSuspendReason_unnamed", VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING, 12, suspend_reason_name, suspend_reason_name, suspend_reason_name},
        {"vexoGetNameStringOfWakeReason", VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, WAKEUP_NETDETECT, wake_reason_name, wake_reason_name, wake_reason_name},
        {"vexoGetNameStringOfWakeReason_unnamed", VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, 0x7FFFFFFF, wake_reason_name, wake_reason_name, wake_reason_name},
    };

    // Records with their reserved bytes set, and views whose conversion differs from them.
    t.outlook_update_puts = {
        {"vexoSetOutlookUpdateStatus", VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS,
         {1, 2, 3, 0xFFFFFFFF, 1, 0, {0x5A, 0xA5}}, [](const _Vexo_OUTLOOK_UPDATE_DATA& r) { return A::vexoSetOutlookUpdateStatus(&r); },
         {7, 6, 5, 4, true, true}, [](const VEXO_OUTLOOK_UPDATE_DATA_CLR& v) { return A::vexoSetOutlookUpdateStatus(&v); }},
    };
    // Record and view differ in their values, 3600 against 1800 for instance, so sending one for
    // the other gives different bytes. The record's first field is 2, which a trip through bool
    // would turn into 1. The record is passed by reference and the view by pointer, whereas the
    // Outlook row passes both by pointer.
    t.nighttime_mode_puts = {
        {"ConfigureNighttimeMode", VEXO_CONFIG_ID_NIGHTTIME_MODE,
         {2, {9, 9, 9}, 3600, 1140, 420}, [](const _VEXO_NIGHTTIME_MODE& r) { return A::ConfigureNighttimeMode(r); },
         {true, 1800, 1200, 360}, [](const VEXO_NIGHTTIME_MODE_CLR& v) { return A::ConfigureNighttimeMode(&v); }},
    };
    // The view ends in 0xFFFFFFFF, the largest 32-bit value, so a conversion that narrowed this
    // field would lose bits. The 7s fill the record's reserved bytes, as the 9s do above.
    t.weekend_mode_puts = {
        {"ConfigureWeekendMode", VEXO_CONFIG_ID_WEEKEND_MODE,
         {1, {7, 7, 7}, 0x41, 7200}, [](const _VEXO_WEEKEND_MODE& r) { return A::ConfigureWeekendMode(r); },
         {true, E_VEXO_WEEKDAY_INVALID, 0xFFFFFFFF}, [](const VEXO_WEEKEND_MODE_CLR& v) { return A::ConfigureWeekendMode(&v); }},
    };
    // clang-format on
    return t;
}

}  // namespace

const OperationOracle& operations() {
    // Built on the first call; concurrent first calls wait for that one build. A call made while
    // other static objects are still being set up therefore gets a complete table, which a
    // namespace-scope object could not promise across source files.
    static const OperationOracle table = make_table();
    return table;
}

}  // namespace vexo_test
