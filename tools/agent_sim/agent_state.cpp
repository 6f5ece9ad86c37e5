/*
 * Builds the state an agent starts from, and later updates its error history and works out its
 * available features. initial_state expands short rows into full cycle and error records dated
 * back from the `now` it is given, so one `now` gives one state. record_error keeps that history
 * newest first and bounded, while feature_availability only reads settings and platform facts. The
 * code takes no lock and reads no clock: callers pass the time and must keep two threads from
 * changing one state at once.
 */
#include "tools/agent_sim/agent_state.h"

#include <cstring>

namespace vexo_sim {

using namespace Vexo;

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Width is deduced from the array, so the limit follows the field. A longer text is cut: a field
// of 8 keeps 7 characters. strncpy writes no terminator when it cuts, hence the explicit one.
template <size_t Width>
void copy_text(char (&field)[Width], const char* text) {
    std::strncpy(field, text, Width - 1);
    field[Width - 1] = '\0';
}

// What differs between the sample cycles; make_cycle derives or fixes the rest. The rows in
// initial_state fill it by position, so reordering fields means reordering the rows.
struct CycleSketch {
    int64_t slept;
    int64_t woke;
    int32_t awake_seconds;
    VEXO_WAKEUP_REASON wake_reason;
    VEXO_SUSPEND_REASON sleep_reason;
    VEXO_STATES state_before_suspend;
    RemoteWakeNicSelection nic;
    SystemPowerSource power;
    int32_t battery_level;
    int32_t mails_received;
    int32_t mails_sent;
    uint8_t session;  // last byte of the session GUID
};

_VEXO_CYCLE_DATA make_cycle(const CycleSketch& sketch) {
    _VEXO_CYCLE_DATA cycle{};
    cycle.SleepTimeStamp = sketch.slept;
    cycle.WakeTimeStamp = sketch.woke;
    cycle.WakeDuration = sketch.awake_seconds;
    cycle.WakeReason = sketch.wake_reason;
    cycle.SleepReason = sketch.sleep_reason;
    // Follows the waking time: 95 seconds awake give 86 connected. A sketch awake for less than 9
    // seconds would give a negative value.
    cycle.IPConnectionSeconds = sketch.awake_seconds - 9;
    cycle.OutlookEmailReceived = sketch.mails_received;
    cycle.OutlookEmailSent = sketch.mails_sent;
    cycle.POP3PacketReceived = 0;
    // Grows with the mail, so the counters agree: 3 mails received give 40 + 51 = 91, none gives
    // 40.
    cycle.IMAPPacketReceived = 40 + 17 * sketch.mails_received;
    cycle.MediaTrafficDetected = 0;
    cycle.HasNetworkConnection = 1;
    cycle.HasInternetConnection = 1;
    cycle.RadioStateOn = sketch.nic == E_VEXO_RW_NIC_SELECT_WLAN ? 1 : 0;
    cycle.SystemPowerStateBeforeWakeup = 3;  // S3
    cycle.VEXOStateBeforeSuspend = sketch.state_before_suspend;
    cycle.NicSelectedForRW = sketch.nic;
    cycle.PowerSource = sketch.power;
    cycle.RemoteWakeEnabled = sketch.nic != E_VEXO_RW_NIC_SELECT_NONE ? 1 : 0;
    cycle.NetDetectEnabled = 1;
    cycle.PerioidicWakeEnabled = 1;
    cycle.OverTemperatureDetected = 0;
    cycle.BatteryLevel = sketch.battery_level;
    cycle.SessionId = Guid{
        0x5e55c0de, 0x7a1e, 0x4c3b, {0x9d, 0x21, 0x6f, 0x0e, 0x88, 0x14, 0x02, sketch.session}};
    copy_text(cycle.WakeRequestURI, "https://rw.example.com/vexo/wake");
    copy_text(cycle.RegistrationServerName, "registration.example.com");
    copy_text(cycle.KeepAliveServerName, "keepalive.example.com");
    cycle.TimeToRegisterSession = 4;
    cycle.PlatformWakeState = 1;
    cycle.PlatformWakeSubstateLAN = sketch.nic == E_VEXO_RW_NIC_SELECT_LAN ? 2 : 0;
    cycle.PlatformWakeSubstateWLAN = sketch.nic == E_VEXO_RW_NIC_SELECT_WLAN ? 2 : 0;
    cycle.PlatformWakeSubstateOther = 0;
    const int32_t keep_alive_rate = 30;  // the 32-bit field after the record's last named one
    std::memcpy(cycle.Reserved1, &keep_alive_rate, sizeof keep_alive_rate);
    return cycle;
}

}  // namespace

AgentState initial_state(int64_t now) {
    AgentState state;
    // Newest first, as AgentState::cycles requires, since push_back keeps the row order. The
    // second row sleeps 5 hours before `now` and wakes 4 h 45 min before it, so it slept 15
    // minutes.
    const CycleSketch cycles[] = {
        {now - 3 * kHour, now - 2 * kHour, 95, WAKEUP_RTC_TIMER, SUSPEND_MAX_WAKE_DURATION_TIMEOUT,
         STATE_S0_VEXO, E_VEXO_RW_NIC_SELECT_LAN, E_VEXO_POWER_SOURCE_AC, 100, 3, 1, 0x2a},
        {now - 5 * kHour, now - 4 * kHour - 45 * kMinute, 42, WAKEUP_REMOTEWAKE_LAN, SUSPEND_RW,
         STATE_S0_RW, E_VEXO_RW_NIC_SELECT_LAN, E_VEXO_POWER_SOURCE_AC, 100, 0, 0, 0x29},
        {now - 26 * kHour, now - 25 * kHour - 30 * kMinute, 120, WAKEUP_NETDETECT, SUSPEND_NO_IP,
         STATE_S0_VEXO, E_VEXO_RW_NIC_SELECT_WLAN, E_VEXO_POWER_SOURCE_DC, 64, 5, 2, 0x28},
    };
    for (const CycleSketch& sketch : cycles) state.cycles.push_back(make_cycle(sketch));
    // A running total, not the number of records held, which is three here.
    state.cycle_count = 42;

    // No second net-detect error: the agent answers that entry with "no more data".
    const struct {
        int64_t ago;
        VEXO_ERROR_CODE code;
    } errors[] = {
        {2 * kHour, PW_ERROR_OUTLOOK_NOT_RUNNING},  {5 * kHour, RW_ERROR_CERTIFICATE_FAILED},
        {1 * kDay, PW_ERROR_BATTERY_LOW},           {2 * kDay, ND_ERROR_INIT_NOT_FINISHED_INTIME},
        {3 * kDay, RW_ERROR_INITIALIZATION_FAILED}, {4 * kDay, PW_ERROR_NO_NETWORK_CONNECTION},
    };
    for (const auto& error : errors) {
        _VEXO_ERROR_DATA record{};
        record.ErrorTimeStamp = now - error.ago;
        record.ErrorCode = error.code;
        state.errors.push_back(record);
    }
    state.error_count = 9;
    return state;
}

void record_error(AgentState& state, int32_t code, int64_t now) {
    _VEXO_ERROR_DATA record{};
    record.ErrorTimeStamp = now;
    record.ErrorCode = code;
    state.errors.insert(state.errors.begin(), record);
    // The new record goes in before the trim, so a full history of 16 grows to 17 and loses its
    // oldest. error_count still rises, and so can exceed the number of records.
    if (state.errors.size() > kHistoryLength) state.errors.resize(kHistoryLength);
    ++state.error_count;
}

int32_t feature_availability(const AgentState& state) {
    int32_t available = 0;
    if (state.settings.enabled)
        available |= E_VEXO_FEATURE_AVAILABLE_PW | E_VEXO_FEATURE_AVAILABLE_ND;
    if (state.settings.remote_wake) available |= E_VEXO_FEATURE_AVAILABLE_RW;
    // The mask works only while the AVAILABLE and CAPABLE flags of a feature share a bit. With the
    // default settings, remote wake is off and its bit stays clear although the platform is
    // capable of it.
    return available & state.platform.feature_capability;
}

}  // namespace vexo_sim
