/*
 * Builds a table of probes, each tying one public operation form to the item it names, the payload
 * it sends and a call with fixed arguments, and works out what a call must yield for a given raw
 * answer. A check brackets the call with the before and after of an AroundCall, then compares the
 * result and any output with an Expected and returns an empty string or the difference. Outputs
 * start from a known pattern, so a call that must leave them alone is caught writing. The table is
 * built once on first use and lives to the end of the process, and a selection by family points
 * into it. The allocation and text checks rely on the payload sizes and UTF-8 rules kept here.
 */
#include "tests/hardening/operation_probes.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "config_interface/catalogue.h"
#include "config_interface/internals.h"
#include "tests/support/platform_errors.h"
#include "vocabulary/text_codec.h"

namespace vexo_test {

using namespace Vexo;
using Internals = Vexo::detail::AgentConnectInternals;

// A put expects no payload back, so it yields 0. A get takes the size from the catalogue entry
// indexed by its item, so the item must be a valid index there.
int32_t Probe::answer_payload() const {
    return direction == VEXO_CONFIG_DIR_GET ? detail::kCatalogue[item].get_response : 0;
}

// Counts one block for a request payload over 8 bytes and one for an answer payload over 8 bytes.
// A scalar get sends nothing and expects a small answer, so it counts 0; a record put with 16
// bytes counts 1. The allocation test compares this with the number really made and fails each
// index below it in turn, so it must be exact.
int Probe::exchange_blocks() const {
    return (sent.size() > 8 ? 1 : 0) + (answer_payload() > 8 ? 1 : 0);
}

namespace {

// What an output holds before the call, so that a change shows.
constexpr uint8_t kPreset = 0x41;

// Fills the whole object, padding included, so that a byte comparison of two presets is equal. T
// must be a type that may be written bytewise; a 32-bit field then holds 0x41414141.
template <typename T>
T preset() {
    T value;
    std::memset(static_cast<void*>(&value), kPreset, sizeof value);
    return value;
}

// Copies sizeof(T) bytes whatever the size of the input, so the caller must pass at least that
// many.
template <typename T>
T from_bytes(const Bytes& bytes) {
    T value{};
    std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
    return value;
}

// The fields of each view, for comparison and for finding its texts.
auto fields(const VEXO_ERROR_DATA_CLR& v) {
    // std::tie holds references, not copies, so the view must outlive the tuple. A field missing
    // from the list is neither compared nor checked for its encoding.
    return std::tie(v.ErrorTimeStamp, v.ErrorCode);
}
auto fields(const VEXO_CYCLE_DATA_CLR& v) {
    return std::tie(v.SleepTimeStamp, v.WakeTimeStamp, v.WakeDuration, v.WakeReason, v.SleepReason,
                    v.IPConnectionSeconds, v.OutlookEmailReceived, v.OutlookEmailSent,
                    v.POP3PacketReceived, v.IMAPPacketReceived, v.MediaTrafficDetected,
                    v.HasNetworkConnection, v.HasInternetConnection, v.RadioStateOn,
                    v.SystemPowerStateBeforeWakeup, v.VEXOStateBeforeSuspend, v.NicSelectedForRW,
                    v.PowerSource, v.RemoteWakeEnabled, v.NetDetectEnabled, v.PerioidicWakeEnabled,
                    v.OverTemperatureDetected, v.BatteryLevel, v.SessionId, v.WakeRequestURI,
                    v.RegistrationServerName, v.KeepAliveServerName, v.TimeToRegisterSession,
                    v.PlatformWakeState, v.PlatformWakeSubstateLAN, v.PlatformWakeSubstateWLAN,
                    v.PlatformWakeSubstateOther, v.KARate);
}
auto fields(const VEXO_CUSTOMER_REPORT_METHOD_CLR& v) {
    return std::tie(v.ReportMethod, v.ReportMedia);
}
auto fields(const VEXO_NIGHTTIME_MODE_CLR& v) {
    return std::tie(v.EnableState, v.SleepDuration, v.DuskMinutes, v.DawnMinutes);
}
auto fields(const VEXO_WEEKEND_MODE_CLR& v) {
    return std::tie(v.EnableState, v.DaysSelected, v.SleepDuration);
}
auto fields(const VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& v) {
    return std::tie(v.VersionString, v.DownloadUrl);
}

// Looks at the std::string fields alone; a view without any, such as the weekend mode, passes.
template <typename View>
bool texts_are_utf8(const View& view) {
    bool valid = true;
    auto check = [&valid](const auto& field) {
        // The decay strips the const reference that the generic parameter adds; without it no
        // field would match std::string.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            valid = valid && is_valid_utf8(field);
        }
    };
    // The fold over the comma visits the fields in turn, and since valid is and-ed with its old
    // value, one bad text settles the result.
    std::apply([&](const auto&... field) { (check(field), ...); }, fields(view));
    return valid;
}

// Results are shown as unsigned numbers: a status of 0xFFFFFFFF reads as 4294967295.
std::string result_differs(uint64_t got, uint64_t want) {
    return "result " + std::to_string(got) + ", expected " + std::to_string(want);
}

// --- The families ---------------------------------------------------------

class ScalarPut : public Probe {
  public:
    // The call takes no arguments, so a put with a parameter fixes it inside a captureless lambda,
    // which converts to a function pointer. The sent bytes must encode that same argument, because
    // nothing here derives one from the other.
    ScalarPut(std::string name, _Vexo_CONFIG_ID item, Bytes sent, uint32_t (*call)())
        : Probe(std::move(name), Family::ScalarPut, item, VEXO_CONFIG_DIR_PUT, std::move(sent)),
          call_(call) {}

    // A put has no output, so the status decides alone. The comparison comes after around.after(),
    // which keeps the allocations of a difference message out of what the bracket counts.
    std::string check(const Expected& expected, AroundCall& around) const override {
        around.before();
        const uint32_t status = call_();
        around.after();
        return status == expected.status ? "" : result_differs(status, expected.status);
    }

  protected:
    // Lets a derived probe carry another family while keeping the same call and check.
    ScalarPut(std::string name, Family family, _Vexo_CONFIG_ID item, Bytes sent, uint32_t (*call)())
        : Probe(std::move(name), family, item, VEXO_CONFIG_DIR_PUT, std::move(sent)), call_(call) {}

  private:
    uint32_t (*call_)();
};

// Record puts in both forms: only the record on the wire differs.
class RecordPut : public ScalarPut {
  public:
    // The family comes from the caller because this one class serves both RecordPut and ViewPut.
    // The record becomes the sent payload, from which exchange_blocks() sees whether the request
    // needs a block.
    RecordPut(std::string name, Family family, _Vexo_CONFIG_ID item, Bytes record,
              uint32_t (*call)())
        : ScalarPut(std::move(name), family, item, std::move(record), call) {}
};

template <typename Result>
class ScalarGet : public Probe {
  public:
    // A boolean getter reports 1 for any non-zero value.
    ScalarGet(std::string name, _Vexo_CONFIG_ID item, Result (*call)(), Result failure,
              bool boolean = false)
        : Probe(std::move(name), Family::ScalarGet, item, VEXO_CONFIG_DIR_GET, {}),
          call_(call),
          failure_(failure),
          boolean_(boolean) {}

    // The getter has no separate status: its return value is either the answered number or the
    // failure value of that operation. Where that failure value is 0, as for
    // GetSoftwareUpdateStatus, a failure and an answered 0 look the same.
    std::string check(const Expected& expected, AroundCall& around) const override {
        around.before();
        const Result result = call_();
        around.after();
        Result want = failure_;
        if (expected.status == VEXO_CONFIG_STATUS_OK) {
            // An OK status without a payload expects 0, not the failure value.
            const uint32_t value = expected.filled ? read_le32(expected.payload, 0) : 0;
            // An answered 5 is expected as 5 from a plain getter and as 1 from a boolean one.
            want = boolean_ ? static_cast<Result>(value != 0) : static_cast<Result>(value);
        }
        // Going through uint32_t lets enums and signed results share one message format.
        return result == want
                   ? ""
                   : result_differs(static_cast<uint32_t>(result), static_cast<uint32_t>(want));
    }

  private:
    Result (*call_)();
    Result failure_;
    bool boolean_;
};

template <typename Record>
class RecordGet : public Probe {
  public:
    // The record pointer type in the call picks the record overload when the operation's address
    // is taken.
    RecordGet(std::string name, _Vexo_CONFIG_ID item, uint32_t (*call)(Record*))
        : Probe(std::move(name), Family::RecordGet, item, VEXO_CONFIG_DIR_GET, {}), call_(call) {}

    // A wrong status is reported first; the record is examined only when the status is as
    // expected.
    std::string check(const Expected& expected, AroundCall& around) const override {
        Record record = preset<Record>();
        around.before();
        const uint32_t status = call_(&record);
        around.after();
        if (status != expected.status) return result_differs(status, expected.status);
        // Without a payload the record must still hold the preset in each byte, so even a partly
        // written record is noticed.
        const Bytes want = expected.filled ? expected.payload : bytes_of(preset<Record>());
        // Bytes are compared, not fields: reserved bytes and padding must match the answer too,
        // and a payload of another length than the record counts as different.
        if (bytes_of(record) != want) {
            return expected.filled ? "record differs from the answer" : "record was touched";
        }
        return "";
    }

  private:
    uint32_t (*call_)(Record*);
};

template <typename Record, typename View>
class ViewGet : public Probe {
  public:
    using Convert = void (*)(View*, const Record*);

    // Without a view (with_view false) the call passes none.
    ViewGet(std::string name, _Vexo_CONFIG_ID item, uint32_t (*call)(View*), Convert convert,
            bool with_view = true)
        : Probe(std::move(name), Family::ViewGet, item, VEXO_CONFIG_DIR_GET, {}),
          call_(call),
          convert_(convert),
          with_view_(with_view) {}

    // Judges the view against the conversion of the answered record, done here with convert_. The
    // record itself never comes out of the call, so only the converted fields can be compared.
    std::string check(const Expected& expected, AroundCall& around) const override {
        View before;
        const Record preset_record = preset<Record>();
        // The starting view is a converted preset record, which gives its fields known values. It
        // must itself hold valid UTF-8, because the last step checks the texts even when the view
        // had to stay untouched.
        convert_(&before, &preset_record);
        View view = before;
        around.before();
        // A null view still expects the status of the exchange; only the storing falls away.
        const uint32_t status = call_(with_view_ ? &view : nullptr);
        around.after();
        if (status != expected.status) return result_differs(status, expected.status);
        View want = before;  // without a view, nothing is stored anywhere
        if (expected.filled && with_view_) {
            const Record answered = from_bytes<Record>(expected.payload);
            convert_(&want, &answered);
        }
        // Fields are compared through the tuples because a view can hold std::string members,
        // whose raw bytes say nothing about equality.
        if (fields(view) != fields(want)) {
            return expected.filled ? "view differs from the converted answer" : "view was touched";
        }
        // The expected view comes from convert_ as well, so matching fields do not show that a
        // text is well encoded; that is checked on its own.
        return texts_are_utf8(view) ? "" : "a view text is not valid UTF-8";
    }

  private:
    uint32_t (*call_)(View*);
    Convert convert_;
    bool with_view_;
};

// The catalogue's text size is in bytes, the caller's buffer is in units.
constexpr size_t kTextUnits = detail::kTextBytes / sizeof(WideChar);

class TextGet : public Probe {
  public:
    // Unlike the other gets, a text get sends a payload: the code to be named, as four
    // little-endian bytes. A value of -3 goes out as FD FF FF FF.
    TextGet(std::string name, _Vexo_CONFIG_ID item, int32_t value, uint32_t (*call)(WideChar*))
        : Probe(std::move(name), Family::TextGet, item, VEXO_CONFIG_DIR_GET,
                le32(static_cast<uint32_t>(value))),
          call_(call) {}

    // Compares the full text buffer, including what follows the terminating NUL. An answer shorter
    // than the buffer is padded with zeros by outcome_of_answer(), so the tail must be zero as
    // well.
    std::string check(const Expected& expected, AroundCall& around) const override {
        // Multiplying 0x41 by 0x101 gives 0x4141, the preset byte in both halves of a 16-bit unit.
        std::vector<WideChar> buffer(kTextUnits, static_cast<WideChar>(kPreset * 0x101));
        // The copy is made ahead of around.before(), so its allocation is not counted as one of
        // the call.
        const std::vector<WideChar> before = buffer;
        around.before();
        const uint32_t status = call_(buffer.data());
        around.after();
        if (status != expected.status) return result_differs(status, expected.status);
        Bytes got(detail::kTextBytes);
        std::memcpy(got.data(), buffer.data(), got.size());
        Bytes want(detail::kTextBytes);
        std::memcpy(want.data(), before.data(), want.size());
        // Without a payload the expected bytes remain those from before the call.
        if (expected.filled) want = expected.payload;
        if (got != want)
            return expected.filled ? "buffer differs from the answer" : "buffer touched";
        return "";
    }

  private:
    uint32_t (*call_)(WideChar*);
};

// UTF-16 up to the first NUL, as code points; an unpaired surrogate is U+FFFD.
std::u32string code_points_of_utf16(const Bytes& payload) {
    std::u32string out;
    // An odd last byte is dropped, since it forms no whole unit.
    const size_t units = payload.size() / 2;
    // Joins two bytes with the low one first: 34 12 becomes 0x1234. The shift binds tighter than
    // the or, so only the high byte moves.
    auto unit = [&](size_t i) -> char32_t { return payload[2 * i] | payload[2 * i + 1] << 8; };
    for (size_t i = 0; i < units && unit(i) != 0; ++i) {
        const char32_t u = unit(i);
        // A high surrogate counts as a pair only if a unit follows and that unit is a low
        // surrogate; the size test comes first so that the last unit is not read past.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            // Each half gives ten bits above 0x10000. D83D DE00 yields 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            out += 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            // Steps over the low half, which would otherwise be seen again as an unpaired
            // surrogate.
            ++i;
        } else {
            out += (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : u;
        }
    }
    return out;
}

// Code points of valid UTF-8.
std::u32string code_points_of_utf8(const std::string& text) {
    // Does not check bounds or continuation bytes, so the text must have passed is_valid_utf8()
    // first. Unlike the UTF-16 reader it goes on past a NUL, so a text with a NUL inside differs
    // from the expected one.
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shifted mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // Each continuation byte adds six bits. E2 82 AC goes from 2 to 0x82 to 0x20AC.
        for (size_t k = 1; k < length; ++k) c = c << 6 | (text[i + k] & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

class TextObjectGet : public Probe {
  public:
    // The value is sent as in the buffer form, so both forms of one operation expect the same
    // request payload.
    TextObjectGet(std::string name, _Vexo_CONFIG_ID item, int32_t value, std::string (*call)())
        : Probe(std::move(name), Family::TextObjectGet, item, VEXO_CONFIG_DIR_GET,
                le32(static_cast<uint32_t>(value))),
          call_(call) {}

    // The call returns a text and no status, so any failure is expected as an empty text.
    // Comparing code points keeps the check free of the encodings on either side.
    std::string check(const Expected& expected, AroundCall& around) const override {
        around.before();
        const std::string text = call_();
        around.after();
        // This must come before the decoding below, which relies on well-formed input.
        if (!is_valid_utf8(text)) return "text is not valid UTF-8";
        const std::u32string want = expected.status == VEXO_CONFIG_STATUS_OK && expected.filled
                                        ? code_points_of_utf16(expected.payload)
                                        : std::u32string();
        return code_points_of_utf8(text) == want ? "" : "text differs from the answer";
    }

  private:
    std::string (*call_)();
};

// --- The table ------------------------------------------------------------

using Probes = std::vector<std::unique_ptr<Probe>>;

// Lists name, item, request payload and call. The payloads are written out by hand, so they state
// the expected encoding independently of the library.
void add_scalar_puts(Probes& p) {
    auto put = [&p](const char* name, _Vexo_CONFIG_ID item, Bytes sent, uint32_t (*call)()) {
        p.push_back(std::make_unique<ScalarPut>(name, item, std::move(sent), call));
    };
    put("vexoRestoreDefaults", VEXO_CONFIG_ID_RESTORE_DEFAULTS, {},
        &AgentConnect::vexoRestoreDefaults);
    put("vexoEnable", VEXO_CONFIG_ID_ENABLE_STATE, le32(1), &AgentConnect::vexoEnable);
    put("vexoDisable", VEXO_CONFIG_ID_ENABLE_STATE, le32(0), &AgentConnect::vexoDisable);
    put("vexoSetDaytimeSleepDuration", VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, le32(3600),
        [] { return AgentConnect::vexoSetDaytimeSleepDuration(3600); });
    // Covers the largest unsigned value.
    put("vexoSetNighttimeSleepDuration", VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, le32(0xFFFFFFFF),
        [] { return AgentConnect::vexoSetNighttimeSleepDuration(0xFFFFFFFF); });
    put("vexoSetDuskMinutes", VEXO_CONFIG_ID_DUSK_MINUTES, le32(1140),
        [] { return AgentConnect::vexoSetDuskMinutes(1140); });
    put("vexoSetDawnMinutes", VEXO_CONFIG_ID_DAWN_MINUTES, le32(420),
        [] { return AgentConnect::vexoSetDawnMinutes(420); });
    put("vexoEnableRemoteWake", VEXO_CONFIG_ID_REMOTE_WAKE_STATE, le32(1),
        &AgentConnect::vexoEnableRemoteWake);
    put("vexoDisableRemoteWake", VEXO_CONFIG_ID_REMOTE_WAKE_STATE, le32(0),
        &AgentConnect::vexoDisableRemoteWake);
    // The argument is -7 but the payload is 1: a non-zero state is expected to be sent as 1.
    put("vexoSetBiosOrDiskPasswordState", VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, le32(1),
        [] { return AgentConnect::vexoSetBiosOrDiskPasswordState(-7); });
    // The typed argument selects the integer overload, and -5 is expected in two's complement,
    // 0xFFFFFFFB. The next entry selects the enum overload.
    put("vexoSetExternalErrorCode(int)", VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, le32(0xFFFFFFFB),
        [] { return AgentConnect::vexoSetExternalErrorCode(int32_t{-5}); });
    put("vexoSetExternalErrorCode(enum)", VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, le32(1001),
        [] { return AgentConnect::vexoSetExternalErrorCode(PW_ERROR_OUTLOOK_SYNC_ERROR); });
    put("vexoEnableEnterpriseMode", VEXO_CONFIG_ID_ENTERPRISE_MODE, le32(1),
        &AgentConnect::vexoEnableEnterpriseMode);
    put("vexoDisableEnterpriseMode", VEXO_CONFIG_ID_ENTERPRISE_MODE, le32(0),
        &AgentConnect::vexoDisableEnterpriseMode);
    put("isvAppSyncStart", VEXO_CONFIG_ID_ISV_APP_SYNC_START, {}, &AgentConnect::isvAppSyncStart);
    put("isvAppSyncDone", VEXO_CONFIG_ID_ISV_APP_SYNC_DONE, {}, &AgentConnect::isvAppSyncDone);
    // The item works in reverse: enabling sends 0 and disabling sends 1. This agrees with
    // isSystemHibernatePolicyDisabled, which reads the same item and reports 1 for a non-zero
    // value.
    put("vexoEnableHibernateOption", VEXO_CONFIG_ID_HIBERNATE_OPTION, le32(0),
        &AgentConnect::vexoEnableHibernateOption);
    put("vexoDisableHibernateOption", VEXO_CONFIG_ID_HIBERNATE_OPTION, le32(1),
        &AgentConnect::vexoDisableHibernateOption);
    put("IgnoreSoftwareUpdate", VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE, {},
        &AgentConnect::IgnoreSoftwareUpdate);
}

// The failure value does double duty: it is what a failed getter must return, and its type becomes
// the Result of the probe.
void add_scalar_gets(Probes& p) {
    constexpr uint32_t kAllOnes = 0xFFFFFFFF;
    // Because Result is taken from the failure argument, that argument must have the getter's
    // exact return type; otherwise the function pointer does not fit and the entry does not
    // compile.
    auto get = [&p](const char* name, _Vexo_CONFIG_ID item, auto call, auto failure) {
        using Result = decltype(failure);
        p.push_back(std::make_unique<ScalarGet<Result>>(name, item, call, failure));
    };
    get("vexoGetEnableState", VEXO_CONFIG_ID_ENABLE_STATE, &AgentConnect::vexoGetEnableState,
        kAllOnes);
    get("vexoGetDaytimeSleepDuration", VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION,
        &AgentConnect::vexoGetDaytimeSleepDuration, kAllOnes);
    get("vexoGetNighttimeSleepDuration", VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION,
        &AgentConnect::vexoGetNighttimeSleepDuration, kAllOnes);
    get("vexoGetDuskMinutes", VEXO_CONFIG_ID_DUSK_MINUTES, &AgentConnect::vexoGetDuskMinutes,
        kAllOnes);
    get("vexoGetDawnMinutes", VEXO_CONFIG_ID_DAWN_MINUTES, &AgentConnect::vexoGetDawnMinutes,
        kAllOnes);
    get("vexoGetNumberOfCycles", VEXO_CONFIG_ID_NUMBER_OF_CYCLES,
        &AgentConnect::vexoGetNumberOfCycles, kAllOnes);
    get("vexoGetRemoteWakeState", VEXO_CONFIG_ID_REMOTE_WAKE_STATE,
        &AgentConnect::vexoGetRemoteWakeState, kAllOnes);
    get("vexoGetBiosOrDiskPasswordState", VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE,
        &AgentConnect::vexoGetBiosOrDiskPasswordState, kAllOnes);
    get("vexoGetPlatformRemoteWakeOnS4Capability", VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY,
        &AgentConnect::vexoGetPlatformRemoteWakeOnS4Capability, kAllOnes);
    get("GetFeatureAvailability", VEXO_CONFIG_ID_FEATURE_AVAILABILITY,
        &AgentConnect::GetFeatureAvailability, E_VEXO_FEATURE_AVAILABLE_ERROR);
    get("GetFeatureCapability", VEXO_CONFIG_ID_FEATURE_CAPABILITY,
        &AgentConnect::GetFeatureCapability, E_VEXO_FEATURE_CAPABLE_ERROR);
    get("vexoGetNumberOfErrors", VEXO_CONFIG_ID_NUMBER_OF_ERRORS,
        &AgentConnect::vexoGetNumberOfErrors, kAllOnes);
    get("vexoGetEnterpriseMode", VEXO_CONFIG_ID_ENTERPRISE_MODE,
        &AgentConnect::vexoGetEnterpriseMode, kAllOnes);
    get("vexoGetOutlookConnectTime", VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME,
        &AgentConnect::vexoGetOutlookConnectTime, kAllOnes);
    get("isvGetAppLaunchCondition", VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION,
        &AgentConnect::isvGetAppLaunchCondition, E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR);
    get("vexoGetCheckUpdateState", VEXO_CONFIG_ID_CHECK_UPDATE_STATE,
        &AgentConnect::vexoGetCheckUpdateState, kAllOnes);
    get("GetSoftwareUpdateStatus", VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS,
        &AgentConnect::GetSoftwareUpdateStatus, int32_t{0});
    get("GetHibernateTimeoutValue", VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE,
        &AgentConnect::GetHibernateTimeoutValue, kAllOnes);
    get("IsWakeFromS4Supported", VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED,
        &AgentConnect::IsWakeFromS4Supported, int32_t{0});
    // Built without the helper because it needs the boolean flag. Its failure value is 0, so a
    // failed exchange reads like an answered 0.
    p.push_back(std::make_unique<ScalarGet<int32_t>>(
        "isSystemHibernatePolicyDisabled", VEXO_CONFIG_ID_HIBERNATE_OPTION,
        &AgentConnect::isSystemHibernatePolicyDisabled, 0, true));
}

// Adds one probe for each form of an operation. Record and View are spelled out by the callers so
// that the address of an overloaded operation resolves to the right form for each parameter.
template <typename Record, typename View>
void add_record_get(Probes& p, const std::string& name, _Vexo_CONFIG_ID item,
                    uint32_t (*record_form)(Record*), uint32_t (*object_form)(View*),
                    void (*convert)(View*, const Record*), bool exchanges_without_view = false) {
    p.push_back(std::make_unique<RecordGet<Record>>(name + "(record)", item, record_form));
    p.push_back(
        std::make_unique<ViewGet<Record, View>>(name + "(view)", item, object_form, convert));
    // The third probe passes a null view. It belongs only to operations that still carry out the
    // exchange then, since its check expects the status of the answer.
    if (exchanges_without_view) {
        p.push_back(std::make_unique<ViewGet<Record, View>>(name + "(no view)", item, object_form,
                                                            convert, false));
    }
}

void add_record_gets(Probes& p) {
    using A = AgentConnect;
    using Error = _VEXO_ERROR_DATA;
    using ErrorView = VEXO_ERROR_DATA_CLR;
    // The error operations share one record and view type, so one converter serves them all.
    const auto error = &Internals::CopyUnmangedToManagedErrorData;
    add_record_get<Error, ErrorView>(p, "vexoGetLastError", VEXO_CONFIG_ID_LAST_ERROR,
                                     &A::vexoGetLastError, &A::vexoGetLastError, error);
    add_record_get<Error, ErrorView>(p, "vexoGetPreviousError", VEXO_CONFIG_ID_PREVIOUS_ERROR,
                                     &A::vexoGetPreviousError, &A::vexoGetPreviousError, error);
    add_record_get<Error, ErrorView>(p, "vexoGetLastNetDetectError", VEXO_CONFIG_ID_LAST_ND_ERROR,
                                     &A::vexoGetLastNetDetectError, &A::vexoGetLastNetDetectError,
                                     error);
    add_record_get<Error, ErrorView>(
        p, "vexoGetPreviousNetDetectError", VEXO_CONFIG_ID_PREVIOUS_ND_ERROR,
        &A::vexoGetPreviousNetDetectError, &A::vexoGetPreviousNetDetectError, error);
    add_record_get<Error, ErrorView>(p, "vexoGetLastRemoteWakeError", VEXO_CONFIG_ID_LAST_RW_ERROR,
                                     &A::vexoGetLastRemoteWakeError, &A::vexoGetLastRemoteWakeError,
                                     error);
    add_record_get<Error, ErrorView>(
        p, "vexoGetPreviousRemoteWakeError", VEXO_CONFIG_ID_PREVIOUS_RW_ERROR,
        &A::vexoGetPreviousRemoteWakeError, &A::vexoGetPreviousRemoteWakeError, error);
    add_record_get<Error, ErrorView>(p, "vexoGetLastPeriodicWakeError",
                                     VEXO_CONFIG_ID_LAST_PW_ERROR, &A::vexoGetLastPeriodicWakeError,
                                     &A::vexoGetLastPeriodicWakeError, error);
    add_record_get<Error, ErrorView>(
        p, "vexoGetPreviousPeriodicWakeError", VEXO_CONFIG_ID_PREVIOUS_PW_ERROR,
        &A::vexoGetPreviousPeriodicWakeError, &A::vexoGetPreviousPeriodicWakeError, error);

    using Cycle = _VEXO_CYCLE_DATA;
    using CycleView = VEXO_CYCLE_DATA_CLR;
    const auto cycle = &Internals::CopyUnmangedToManagedCycleData;
    add_record_get<Cycle, CycleView>(p, "vexoGetLastCycle", VEXO_CONFIG_ID_LAST_CYCLE,
                                     &A::vexoGetLastCycle, &A::vexoGetLastCycle, cycle);
    add_record_get<Cycle, CycleView>(p, "vexoGetPreviousCycle", VEXO_CONFIG_ID_PREVIOUS_CYCLE,
                                     &A::vexoGetPreviousCycle, &A::vexoGetPreviousCycle, cycle);

    add_record_get<_VEXO_CUSTOMER_REPORT_METHOD, VEXO_CUSTOMER_REPORT_METHOD_CLR>(
        p, "vexoGetCustomerReportMechanism", VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD,
        &A::vexoGetCustomerReportMechanism, &A::vexoGetCustomerReportMechanism,
        &Internals::CopyUnmangedToManagedCustomerReportMethodData);

    // Names the bare true at the end of the argument lists below.
    constexpr bool kExchangesWithoutView = true;
    add_record_get<_VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_CLR>(
        p, "GetNighttimeMode", VEXO_CONFIG_ID_NIGHTTIME_MODE, &A::GetNighttimeMode,
        &A::GetNighttimeMode,
        [](VEXO_NIGHTTIME_MODE_CLR* view, const _VEXO_NIGHTTIME_MODE* record) {
            // This converter takes the record first, whereas the probe calls with the view first;
            // the lambda swaps them.
            Internals::ConvertUnmanagedNightModeToManaged(record, view);
        },
        kExchangesWithoutView);
    add_record_get<_VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_CLR>(
        p, "GetWeekendMode", VEXO_CONFIG_ID_WEEKEND_MODE, &A::GetWeekendMode, &A::GetWeekendMode,
        [](VEXO_WEEKEND_MODE_CLR* view, const _VEXO_WEEKEND_MODE* record) {
            Internals::ConvertUnmanagedWeekendModeToManaged(record, view);
        },
        kExchangesWithoutView);
    add_record_get<_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE,
                   VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>(
        p, "GetSoftwareUpdateDetail", VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL,
        &A::GetSoftwareUpdateDetail, &A::GetSoftwareUpdateDetail,
        [](VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR* view,
           const _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE* record) {
            // The expected view is put together here from the two text fields with the 8-bit
            // decoder.
            view->VersionString = detail::decode_8bit_field(record->VersionString);
            view->DownloadUrl = detail::decode_8bit_field(record->DownloadUrl);
        },
        kExchangesWithoutView);
}

// The values the text probes ask for; none names a member, which must not matter.
constexpr int32_t kErrorCode = -3;
// These constants live at namespace scope so that the lambdas below can use them without a capture
// and still convert to function pointers.
constexpr int32_t kState = 7;
constexpr int32_t kSuspendReason = 12;
constexpr int32_t kWakeReason = 0x7FFFFFFF;

// Each value is given twice, once for the expected request and once inside the two lambdas; the
// two must stay the same.
void add_text_gets(Probes& p) {
    using A = AgentConnect;
    // One call adds two probes for the same item and value: one fills a caller's buffer, the other
    // returns a text.
    auto text = [&p](const char* name, _Vexo_CONFIG_ID item, int32_t value,
                     uint32_t (*record_form)(WideChar*), std::string (*object_form)()) {
        p.push_back(
            std::make_unique<TextGet>(std::string(name) + "(buffer)", item, value, record_form));
        p.push_back(std::make_unique<TextObjectGet>(std::string(name) + "(text)", item, value,
                                                    object_form));
    };
    text(
        "vexoGetErrorStringByCode", VEXO_CONFIG_ID_ERROR_STRING, kErrorCode,
        [](WideChar* b) { return A::vexoGetErrorStringByCode(kErrorCode, b); },
        [] { return A::vexoGetErrorStringByCode(static_cast<VEXO_ERROR_CODE>(kErrorCode)); });
    // The casts bring a plain number into the parameter's enum type; the request must carry that
    // number unchanged.
    text(
        "vexoGetNameStringOfVEXOState", VEXO_CONFIG_ID_STATE_NAME_STRING, kState,
        [](WideChar* b) {
            return A::vexoGetNameStringOfVEXOState(static_cast<VEXO_STATES>(kState), b);
        },
        [] { return A::vexoGetNameStringOfVEXOState(static_cast<VEXO_STATES>(kState)); });
    text(
        "vexoGetNameStringOfSuspendReason", VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING,
        kSuspendReason,
        [](WideChar* b) {
            return A::vexoGetNameStringOfSuspendReason(
                static_cast<VEXO_SUSPEND_REASON>(kSuspendReason), b);
        },
        [] {
            return A::vexoGetNameStringOfSuspendReason(
                static_cast<VEXO_SUSPEND_REASON>(kSuspendReason));
        });
    text(
        "vexoGetNameStringOfWakeReason", VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, kWakeReason,
        [](WideChar* b) {
            return A::vexoGetNameStringOfWakeReason(static_cast<VEXO_WAKEUP_REASON>(kWakeReason),
                                                    b);
        },
        [] {
            return A::vexoGetNameStringOfWakeReason(static_cast<VEXO_WAKEUP_REASON>(kWakeReason));
        });
}

// The records the puts send, and the views that convert to the same fields.
const _Vexo_OUTLOOK_UPDATE_DATA kOutlook = {1, 2, 3, 0xFFFFFFFF, 1, 0, {0x5A, 0xA5}};
// Holds other values than the record above, so the two forms of the put send different payloads.
const VEXO_OUTLOOK_UPDATE_DATA_CLR kOutlookView = {7, 6, 5, 4, true, true};
// The three nines sit in a member of their own, and the record form expects them on the wire as
// they stand.
const _VEXO_NIGHTTIME_MODE kNight = {2, {9, 9, 9}, 3600, 1140, 420};
const VEXO_NIGHTTIME_MODE_CLR kNightView = {true, 1800, 1200, 360};
const _VEXO_WEEKEND_MODE kWeekend = {1, {7, 7, 7}, 0x41, 7200};
// The expected payload for this view comes from the library's own converter, not from bytes
// written here.
const VEXO_WEEKEND_MODE_CLR kWeekendView = {true, E_VEXO_WEEKDAY_INVALID, 0xFFFFFFFF};

// The record a view put sends: the conversion into a zeroed record.
template <typename Record, typename View>
Bytes converted(const View& view, void (*convert)(const View*, Record*)) {
    // Members the converter does not set stay zero, which keeps the expected payload the same from
    // run to run.
    Record record{};
    convert(&view, &record);
    return bytes_of(record);
}

// For the record form the expected payload is the raw bytes of the constant; for the view form it
// is the converter's result. The constants have static storage, so the captureless lambdas may
// refer to them whenever the probe is run.
void add_record_puts(Probes& p) {
    using A = AgentConnect;
    auto put = [&p](const char* name, Family family, _Vexo_CONFIG_ID item, Bytes record,
                    uint32_t (*call)()) {
        p.push_back(std::make_unique<RecordPut>(name, family, item, std::move(record), call));
    };
    put("vexoSetOutlookUpdateStatus(record)", Family::RecordPut,
        VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS, bytes_of(kOutlook),
        [] { return A::vexoSetOutlookUpdateStatus(&kOutlook); });
    put("vexoSetOutlookUpdateStatus(view)", Family::ViewPut, VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS,
        converted(kOutlookView, &Internals::CopyManagedToUnmanagedOutlookData),
        [] { return A::vexoSetOutlookUpdateStatus(&kOutlookView); });
    put("ConfigureNighttimeMode(record)", Family::RecordPut, VEXO_CONFIG_ID_NIGHTTIME_MODE,
        bytes_of(kNight), [] { return A::ConfigureNighttimeMode(kNight); });
    put("ConfigureNighttimeMode(view)", Family::ViewPut, VEXO_CONFIG_ID_NIGHTTIME_MODE,
        converted(kNightView, &Internals::ConvertManagedNightModeToUnmanaged),
        [] { return A::ConfigureNighttimeMode(&kNightView); });
    put("ConfigureWeekendMode(record)", Family::RecordPut, VEXO_CONFIG_ID_WEEKEND_MODE,
        bytes_of(kWeekend), [] { return A::ConfigureWeekendMode(kWeekend); });
    put("ConfigureWeekendMode(view)", Family::ViewPut, VEXO_CONFIG_ID_WEEKEND_MODE,
        converted(kWeekendView, &Internals::ConvertManagedWeekendModeToUnmanaged),
        [] { return A::ConfigureWeekendMode(&kWeekendView); });
}

// The order is visible to callers that take the first probe, as the descriptor test does:
// vexoRestoreDefaults, a put with an empty payload and no blocks.
Probes make_probes() {
    Probes probes;
    add_scalar_puts(probes);
    add_scalar_gets(probes);
    add_record_gets(probes);
    add_text_gets(probes);
    add_record_puts(probes);
    return probes;
}

}  // namespace

// The static local is built once, on the first call, even if threads race for it. The returned
// reference and the probes behind it stay valid until the program ends.
const std::vector<std::unique_ptr<Probe>>& all_probes() {
    static const Probes probes = make_probes();
    return probes;
}

// Returns plain pointers that the table still owns, in table order. A family without probes gives
// an empty list.
std::vector<const Probe*> probes_of(Family family) {
    std::vector<const Probe*> members;
    for (const auto& probe : all_probes()) {
        if (probe->family == family) members.push_back(probe.get());
    }
    return members;
}

// The names become test name suffixes, so they must stay distinct and free of blanks and
// punctuation. There is no default case, which lets a compiler warn about an enumerator that has
// been left out.
const char* family_name(Family family) {
    switch (family) {
        case Family::ScalarPut:
            return "ScalarPut";
        case Family::ScalarGet:
            return "ScalarGet";
        case Family::RecordGet:
            return "RecordGet";
        case Family::ViewGet:
            return "ViewGet";
        case Family::TextGet:
            return "TextGet";
        case Family::TextObjectGet:
            return "TextObjectGet";
        case Family::RecordPut:
            return "RecordPut";
        case Family::ViewPut:
            return "ViewPut";
    }
    return "?";
}

// Turns the raw bytes of an answer into the expected result and the platform error that goes with
// it, 0 meaning none. The tests run from the size inwards: nothing is read from the header until
// at least 12 bytes are known to be there.
AnswerOutcome outcome_of_answer(const Probe& probe, const Bytes& answer) {
    constexpr size_t kHeader = 12;
    const auto expected_size = static_cast<size_t>(probe.answer_payload());
    // Small payloads share a fixed room of 20 bytes, the header plus 8; larger ones get exactly
    // their size. A 4-byte item thus accepts 20 bytes and refuses 21, while a 16-byte item refuses
    // anything above 28.
    const size_t capacity = expected_size <= 8 ? 20 : kHeader + expected_size;
    if (answer.empty()) return {Expected::failure(VEXO_CONFIG_STATUS_FAILED), kErrorAgentGone};
    if (answer.size() > capacity) {
        return {Expected::failure(VEXO_CONFIG_STATUS_FAILED), kErrorAnswerTooLong};
    }
    // From 1 to 11 bytes the answer has no complete header: the call fails, but without a platform
    // error.
    if (answer.size() < kHeader) return {Expected::failure(VEXO_CONFIG_STATUS_FAILED), 0};
    const uint32_t status = read_le32(answer, 4);
    const auto answered_item = static_cast<int32_t>(read_le32(answer, 0));
    // The status is passed on as it came, even if it is OK. An OK answer naming another item
    // therefore expects an OK status with no payload, and for a put, which expects no payload, the
    // status settles the outcome.
    if (status != VEXO_CONFIG_STATUS_OK || answered_item != probe.item || expected_size == 0) {
        return {Expected::failure(status), 0};
    }
    // Surplus bytes within the capacity are cut off: of 20 bytes for a 4-byte item, the last 4 are
    // ignored.
    Bytes payload(answer.begin() + kHeader,
                  answer.begin() + static_cast<std::ptrdiff_t>(
                                       std::min(answer.size(), kHeader + expected_size)));
    // A short payload is filled up with zeros: 34 12 for a 4-byte item becomes 34 12 00 00, read
    // as 0x1234. A bare header with an OK status gives a payload of zeros.
    payload.resize(expected_size, 0);
    return {Expected::answered(std::move(payload)), 0};
}

// Decodes strictly and stops at the first fault. An empty text is valid, and a NUL byte counts as
// an ordinary character.
bool is_valid_utf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        size_t length;
        char32_t c;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07;
        } else {
            // Reached by a stray continuation byte, 0x80 to 0xBF, and by 0xF8 and above, which
            // start no sequence.
            return false;
        }
        // Rejects a sequence cut off by the end of the text before the loop reads its remaining
        // bytes.
        if (i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            c = c << 6 | (bytes[i + k] & 0x3F);
        }
        // Indexed by sequence length, giving the smallest code point that needs so many bytes;
        // index 0 is never used. C0 80 decodes to 0, below 0x80, and is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Also refuses encoded surrogates and values past the end of Unicode, such as F4 90 80 80,
        // which decodes to 0x110000.
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace vexo_test
