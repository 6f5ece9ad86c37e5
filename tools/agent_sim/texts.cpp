/*
 * Turns the number of an error code, state, suspend reason or wake reason into a readable
 * sentence. Four constant tables pair each value with its text, and one more array joins each of
 * them to the matching name table, in the order of TextKind. A check at compile time walks the
 * joined tables row by row, so a text that is missing, surplus, empty or out of place stops the
 * build. At run time agent_text picks a table by its kind and searches it from the top; nothing is
 * built or changed, so no call has to come first.
 */
#include "tools/agent_sim/texts.h"

#include <span>

#include "tools/common/names.h"

namespace vexo_sim {

using namespace Vexo;
using vexo_tools::NamedValue;
using vexo_tools::NameTable;

namespace {

// The views point at string literals, which live as long as the program, so a text handed out by
// agent_text can be kept without a copy.
struct Text {
    int32_t value;
    std::string_view text;
};

// Rows follow kErrorCodeNames, including the members that end each range. A new member goes at the
// same position in both tables, or the check below fails.
constexpr Text kErrorTexts[] = {
    {PW_ERROR_PERIODIC_WAKE_NOT_ENABLED,
     "Periodic wake is switched off, so the agent did not wake the platform."},
    {PW_ERROR_OUTLOOK_SYNC_ERROR,
     "The mail client could not finish synchronising during the wake."},
    {PW_ERROR_OUTLOOK_NOT_SUPPORTED, "This version of the mail client is not supported."},
    {PW_ERROR_VPN_SESSION_EXPIRED, "The VPN session had expired, so mail could not be fetched."},
    {PW_ERROR_OUTLOOK_CONNECTION_FAILED, "The mail client could not reach its server."},
    {PW_ERROR_MISSING_MODULES,
     "Parts of the agent's installation are missing; repair the installation."},
    {PW_ERROR_VEXO_ACPI_DRIVER_MISSING, "The Vexo ACPI driver is not installed."},
    {PW_ERROR_CREATE_WAKE_DURATION_TIMER, "The timer that limits the wake could not be created."},
    {PW_ERROR_CREATE_IP_TIMER, "The timer that waits for a network address could not be created."},
    {PW_ERROR_CREATE_SLEEP_DURATION_TIMER,
     "The timer that wakes the platform could not be created."},
    {PW_ERROR_FAILED_CREATE_EVENT, "An event object the agent needs could not be created."},
    {PW_ERROR_BAD_HANDLES_IN_MAIN_SM,
     "The agent's state machine found invalid handles and stopped."},
    {PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM,
     "The agent's state machine received an event it does not know."},
    {PW_ERROR_UNABLE_TO_SUSPEND, "The platform refused to go back to sleep after the wake."},
    {PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD,
     "The agent could not start its initialisation thread."},
    {PW_ERROR_NWH_DLL_MISSING, "The NWH library is missing."},
    {PW_ERROR_NWH_DLL_IS_WRONG, "The NWH library has the wrong version."},
    {PW_ERROR_OUTLOOK_NOT_RUNNING,
     "The mail client was not running, so there was nothing to update."},
    {PW_ERROR_NO_NETWORK_CONNECTION, "No network connection came up during the wake."},
    {PW_ERROR_OVER_TEMPERATURE_DETECTED,
     "The platform was too hot (over 70 °C), so the wake was cut short."},
    {PW_ERROR_BATTERY_LOW, "The battery was too low for a periodic wake."},
    {PW_ERROR_HIBERNATE_TIMER_TOO_SHORT,
     "The hibernate timer is shorter than the sleep duration; periodic wake cannot run."},
    {PW_ERROR_LAST_ERROR_CODE, "End of the periodic-wake error range."},
    {ND_ERROR_INTIALIZATION_FAILED, "Net detect could not be set up."},
    {ND_ERROR_ENABLING_ND_FAILED, "The wireless adapter refused to turn on net detect."},
    {ND_ERROR_INIT_NOT_FINISHED_INTIME,
     "Net detect was still starting when the platform went to sleep."},
    {ND_ERROR_NOT_CAPABLE, "This wireless adapter cannot detect networks while asleep."},
    {ND_ERROR_WLAN_API_DLL_MISSING, "The wireless LAN interface library is missing."},
    {ND_ERROR_LAST_ERROR_CODE, "End of the net-detect error range."},
    {RW_ERROR_INITIALIZATION_FAILED, "Remote wake could not be set up."},
    {RW_ERROR_UPGRADE_REQUIRED, "Remote wake needs a newer version of the agent."},
    {RW_ERROR_CERTIFICATE_FAILED, "The remote wake server's certificate was not accepted."},
    {RW_ERROR_DRIVER_UPGRADE_REQUIRED, "Remote wake needs a newer network adapter driver."},
    {RW_ERROR_LAST_ERROR_CODE, "End of the remote-wake error range."},
};

// The order is that of kStateNames, where STATE_S3 stands before STATE_S0_UNKNOWN.
constexpr Text kStateTexts[] = {
    {STATE_S0, "Working"},
    {STATE_S0_VEXO, "Working, woken by the agent"},
    {STATE_S0_RW, "Working, woken remotely"},
    {STATE_S3, "Asleep"},
    {STATE_S0_UNKNOWN, "Working, cause unknown"},
};

constexpr Text kSuspendTexts[] = {
    {SUSPEND_USER, "Put to sleep by the user"},
    {SUSPEND_NO_IP, "No network address came up"},
    {SUSPEND_WHITELIST, "Only background traffic on the allowed list"},
    {SUSPEND_MAX_WAKE_DURATION_TIMEOUT, "The wake reached its longest allowed duration"},
    {SUSPEND_NWH, "The NWH component finished its work"},
    {SUSPEND_RW, "The remote wake session ended"},
    {SUSPEND_ISV, "A cooperating application finished its synchronisation"},
    {SUSPEND_THERMAL, "The platform grew too hot"},
    {SUSPEND_BATTERY, "The battery ran low"},
    {SUSPEND_UNKNOWN, "Reason not known"},
};

// WAKEUP_UNKNOWN is a member with a text of its own, so it yields "Reason not known", while a
// number outside the table yields no text. Callers can tell the two apart.
constexpr Text kWakeTexts[] = {
    {WAKEUP_USER, "Woken by the user"},
    {WAKEUP_RTC_TIMER, "The agent's wake timer"},
    {WAKEUP_EXT_RTC_TIMER, "A wake timer set by another program"},
    {WAKEUP_BIOS_TIMER, "A wake timer of the firmware"},
    {WAKEUP_NETDETECT, "A known wireless network came in range"},
    {WAKEUP_REMOTEWAKE_LAN, "A remote wake request on the wired network"},
    {WAKEUP_REMOTEWAKE_WLAN, "A remote wake request on the wireless network"},
    {WAKEUP_REMOTEWAKE_HOUSEKEEPING, "Remote wake housekeeping"},
    {WAKEUP_REMOTEWAKE_DHCP_EXPIRED, "The network address lease ran out"},
    {WAKEUP_UNKNOWN, "Reason not known"},
};

// Both parts are views of static tables; a Family owns nothing.
struct Family {
    std::span<const Text> texts;
    NameTable names;
};

// The position of a row is its TextKind, because agent_text uses the kind as an index:
// SuspendReason is 2 and picks the third row. The check below compares texts with names inside a
// row, not rows with kinds, so a change to the order here or in TextKind must be made in both.
constexpr Family kFamilies[] = {
    {kErrorTexts, vexo_tools::kErrorCodeNames},
    {kStateTexts, vexo_tools::kStateNames},
    {kSuspendTexts, vexo_tools::kSuspendReasonNames},
    {kWakeTexts, vexo_tools::kWakeReasonNames},
};

// Every member of each enumeration has a text, in the order of its names.
constexpr bool texts_cover_members() {
    for (const Family& family : kFamilies) {
        // Sizes come first: this keeps the index below inside both tables and catches a row
        // missing at the end.
        if (family.texts.size() != family.names.size()) return false;
        for (size_t i = 0; i < family.texts.size(); ++i) {
            // Compared by position, so two swapped rows fail even though every value is present.
            if (family.texts[i].value != family.names[i].value) return false;
            if (family.texts[i].text.empty()) return false;
        }
    }
    return true;
}
static_assert(texts_cover_members(), "one text for each member, in the order of the names");

}  // namespace

std::optional<std::string_view> agent_text(TextKind kind, int32_t value) {
    // The kind must be one of the four enumerators, as it is not checked against the array. The
    // value may be any number.
    for (const Text& entry : kFamilies[static_cast<int>(kind)].texts) {
        if (entry.value == value) return entry.text;
    }
    return std::nullopt;
}

}  // namespace vexo_sim
