// Everything the reference agent knows: the settings clients change, the
// facts of the simulated platform, and the history of cycles and errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <vexo/AgentConnect.h>

namespace vexo_sim {

// The settings that clients change; restore-defaults brings back these values.
struct Settings {
    bool enabled = true;
    uint32_t daytime_sleep_seconds = 15 * 60;
    uint32_t nighttime_sleep_seconds = 60 * 60;  // also the night-time mode's
    uint32_t dusk_minutes = 22 * 60;             // after midnight; night begins
    uint32_t dawn_minutes = 6 * 60 + 30;         // night ends
    bool nighttime_mode = true;
    bool remote_wake = false;
    bool bios_or_disk_password = false;
    bool enterprise_mode = false;
    bool hibernate_disabled = false;  // item 38 holds the disabled flag
    bool weekend_mode = false;
    int32_t weekend_days = Vexo::E_VEXO_WEEKDAY_SATURDAY | Vexo::E_VEXO_WEEKDAY_SUNDAY;
    uint32_t weekend_sleep_seconds = 2 * 60 * 60;
};

// Facts of the simulated platform and installation; no request changes them.
struct PlatformFacts {
    int32_t feature_capability = Vexo::E_VEXO_FEATURE_CAPABLE_PW | Vexo::E_VEXO_FEATURE_CAPABLE_ND |
                                 Vexo::E_VEXO_FEATURE_CAPABLE_RW;
    uint32_t remote_wake_on_s4_capability = 1;
    int32_t wake_from_s4_supported = 1;
    uint32_t hibernate_timeout_seconds = 3 * 60 * 60;
    uint32_t outlook_connect_seconds = 12;
    int32_t isv_launch_condition =
        Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_AC | Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY;
    uint32_t check_update_state = 1;  // automatic update checks are on
    int32_t report_method = Vexo::VEXO_CUSTOMER_REPORT_WEBSITE;
    std::string report_media = "https://support.example.com/vexo";
};

// The software update on offer.
struct SoftwareUpdate {
    enum Status : int32_t { kNone = 0, kOffered = 1, kIgnored = 2 };
    int32_t status = kOffered;
    std::string version = "5.1.0.3012";
    std::string url = "https://updates.example.com/vexo/5.1.0.3012/setup.exe";
};

// The mail client's state as last reported.
struct MailStatus {
    uint32_t total = 0;
    uint32_t unread = 0;
    uint32_t received = 0;
    uint32_t sent = 0;
    bool online = false;
    bool vpn = false;
};

struct AgentState {
    Settings settings;
    PlatformFacts platform;
    uint32_t cycle_count = 0;
    std::vector<Vexo::_VEXO_CYCLE_DATA> cycles;  // newest first
    uint32_t error_count = 0;
    std::vector<Vexo::_VEXO_ERROR_DATA> errors;  // newest first; time stamps in seconds since 1970
    SoftwareUpdate software_update;
    bool isv_sync_active = false;
    std::optional<MailStatus> mail_status;
};

// Default settings and a plausible history that ends shortly before `now`
// (seconds since 1970-01-01 UTC).
AgentState initial_state(int64_t now);

// Entries kept in the history; older ones are dropped.
constexpr size_t kHistoryLength = 16;

// Records an error reported now, with the newest first.
void record_error(AgentState& state, int32_t code, int64_t now);

// The value ranges the agent accepts.
constexpr uint32_t kMinSleepSeconds = 60;
constexpr uint32_t kMaxSleepSeconds = 24 * 60 * 60;
constexpr uint32_t kMinutesPerDay = 24 * 60;
constexpr int32_t kAllWeekdays = 0x7F;

inline bool valid_sleep(uint32_t seconds) {
    return seconds >= kMinSleepSeconds && seconds <= kMaxSleepSeconds;
}
inline bool valid_minutes(uint32_t minutes) {
    return minutes < kMinutesPerDay;
}
inline bool valid_days(int32_t days) {
    return (days & ~kAllWeekdays) == 0;
}

// Which wake features are available now: those the platform is capable of
// and the settings turn on.
int32_t feature_availability(const AgentState& state);

}  // namespace vexo_sim
