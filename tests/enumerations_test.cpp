// The enumerations, member for member, against their published values: a
// wrong value fails here, a misspelt or missing member fails to compile.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include <vexo/AgentConnect.h>

namespace {

using namespace Vexo;

// Both numbers are int64_t, so enumerators of unrelated types fit in one list and compare without
// narrowing or a sign mismatch.
struct Member {
    const char* name;
    int64_t value;
    int64_t expected;
};

// Takes the enumerator once and uses it both as text and as a value, so the name in a failure
// can't drift from what was checked: M(STATE_S3, 3) becomes a Member holding "STATE_S3", the value
// of STATE_S3 and 3. The text keeps any leading :: as written.
#define M(member, expected)                               \
    Member {                                              \
#member, static_cast < int64_t>(member), expected \
    }

// EXPECT_EQ rather than ASSERT_EQ lets the loop go on after a mismatch, so one run reports every
// wrong member of the list. All failures point at this same line, which is why the member's name
// is streamed into the message.
void expect_members(std::initializer_list<Member> members) {
    for (const Member& m : members) EXPECT_EQ(m.value, m.expected) << m.name;
}

// The checks are static assertions, so they take effect when the template is instantiated for E;
// calling the function does nothing at run time. Without a fixed underlying type the compiler may
// choose one for an unscoped enumeration, and a choice such as unsigned int would fail here even
// though its size is also 4.
template <typename E>
void expect_int32_underlying() {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    static_assert(sizeof(E) == 4);
}

// Passes at run time whenever it compiles, since each call only forces an instantiation. Nothing
// collects the types by itself: a new enumeration is checked only once it has its own line here.
// The leading :: makes lookup start in the global namespace, so a name declared there is taken
// even if Vexo declares it too, where the bare name would be ambiguous.
TEST(Enumerations, AllHaveA32BitSignedUnderlyingType) {
    expect_int32_underlying<::VEXO_ERROR_CODE>();
    expect_int32_underlying<FeatureAvailability>();
    expect_int32_underlying<FeatureCapability>();
    expect_int32_underlying<IsvAppLaunchCondition>();
    expect_int32_underlying<RemoteWakeNicSelection>();
    expect_int32_underlying<SystemPowerSource>();
    expect_int32_underlying<VEXO_CUSTOMER_REPORT_METHOD_CHOICE>();
    expect_int32_underlying<VEXO_SUSPEND_REASON>();
    expect_int32_underlying<VEXO_WAKEUP_REASON>();
    expect_int32_underlying<VEXO_STATES>();
    expect_int32_underlying<VEXO_BROADCAST_ENUM>();
    expect_int32_underlying<VEXO_WEEKDAY_SELECT>();
    expect_int32_underlying<VEXO_CONFIG_STATUS>();
    expect_int32_underlying<::_Vexo_CONFIG_ID>();
    expect_int32_underlying<::_VEXO_CONFIG_DIR>();
}

// The prefixes PW, ND and RW occupy separate blocks starting at 1000, 2000 and 3000, each closed
// by a LAST_ERROR_CODE member ending in 999. The numbers between the last specific code and that
// end, such as 1022 to 1998, have no member in this list. An enumerator inserted in the middle of
// a run of implied values would shift those after it and fail here.
TEST(Enumerations, ErrorCodes) {
    expect_members({
        M(::PW_ERROR_PERIODIC_WAKE_NOT_ENABLED, 1000),
        M(::PW_ERROR_OUTLOOK_SYNC_ERROR, 1001),
        M(::PW_ERROR_OUTLOOK_NOT_SUPPORTED, 1002),
        M(::PW_ERROR_VPN_SESSION_EXPIRED, 1003),
        M(::PW_ERROR_OUTLOOK_CONNECTION_FAILED, 1004),
        M(::PW_ERROR_MISSING_MODULES, 1005),
        M(::PW_ERROR_VEXO_ACPI_DRIVER_MISSING, 1006),
        M(::PW_ERROR_CREATE_WAKE_DURATION_TIMER, 1007),
        M(::PW_ERROR_CREATE_IP_TIMER, 1008),
        M(::PW_ERROR_CREATE_SLEEP_DURATION_TIMER, 1009),
        M(::PW_ERROR_FAILED_CREATE_EVENT, 1010),
        M(::PW_ERROR_BAD_HANDLES_IN_MAIN_SM, 1011),
        M(::PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM, 1012),
        M(::PW_ERROR_UNABLE_TO_SUSPEND, 1013),
        M(::PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD, 1014),
        M(::PW_ERROR_NWH_DLL_MISSING, 1015),
        M(::PW_ERROR_NWH_DLL_IS_WRONG, 1016),
        M(::PW_ERROR_OUTLOOK_NOT_RUNNING, 1017),
        M(::PW_ERROR_NO_NETWORK_CONNECTION, 1018),
        M(::PW_ERROR_OVER_TEMPERATURE_DETECTED, 1019),
        M(::PW_ERROR_BATTERY_LOW, 1020),
        M(::PW_ERROR_HIBERNATE_TIMER_TOO_SHORT, 1021),
        M(::PW_ERROR_LAST_ERROR_CODE, 1999),
        M(::ND_ERROR_INTIALIZATION_FAILED, 2000),
        M(::ND_ERROR_ENABLING_ND_FAILED, 2001),
        M(::ND_ERROR_INIT_NOT_FINISHED_INTIME, 2002),
        M(::ND_ERROR_NOT_CAPABLE, 2003),
        M(::ND_ERROR_WLAN_API_DLL_MISSING, 2004),
        M(::ND_ERROR_LAST_ERROR_CODE, 2999),
        M(::RW_ERROR_INITIALIZATION_FAILED, 3000),
        M(::RW_ERROR_UPGRADE_REQUIRED, 3001),
        M(::RW_ERROR_CERTIFICATE_FAILED, 3002),
        M(::RW_ERROR_DRIVER_UPGRADE_REQUIRED, 3003),
        M(::RW_ERROR_LAST_ERROR_CODE, 3999),
    });
}

// Apart from the zero members, each value is a single bit, so members of one enumeration can be
// combined without overlap: Monday with Friday is 0x2 | 0x20 = 0x22. The seven weekdays together
// give 0x7f, as do the seven launch conditions, which leaves 0x8000 distinct from any combination
// of them. In the availability and capability sets 0x80 likewise lies outside the 0x7 that the
// three features make up.
TEST(Enumerations, BitSets) {
    expect_members({
        M(E_VEXO_FEATURE_AVAILABLE_NONE, 0x0),
        M(E_VEXO_FEATURE_AVAILABLE_PW, 0x1),
        M(E_VEXO_FEATURE_AVAILABLE_ND, 0x2),
        M(E_VEXO_FEATURE_AVAILABLE_RW, 0x4),
        M(E_VEXO_FEATURE_AVAILABLE_ERROR, 0x80),
        M(E_VEXO_FEATURE_CAPABLE_NONE, 0x0),
        M(E_VEXO_FEATURE_CAPABLE_PW, 0x1),
        M(E_VEXO_FEATURE_CAPABLE_ND, 0x2),
        M(E_VEXO_FEATURE_CAPABLE_RW, 0x4),
        M(E_VEXO_FEATURE_CAPABLE_ERROR, 0x80),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_NONE, 0x0),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY, 0x1),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, 0x2),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, 0x4),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY, 0x8),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY, 0x10),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY, 0x20),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY, 0x40),
        M(E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR, 0x8000),
        M(E_VEXO_WEEKDAY_NOT_SELECTED, 0x0),
        M(E_VEXO_WEEKDAY_SUNDAY, 0x1),
        M(E_VEXO_WEEKDAY_MONDAY, 0x2),
        M(E_VEXO_WEEKDAY_TUESDAY, 0x4),
        M(E_VEXO_WEEKDAY_WENDNESDAY, 0x8),
        M(E_VEXO_WEEKDAY_THURSDAY, 0x10),
        M(E_VEXO_WEEKDAY_FRIDAY, 0x20),
        M(E_VEXO_WEEKDAY_SATURDAY, 0x40),
        M(E_VEXO_WEEKDAY_INVALID, 0x8000),
    });
}

// These values are alternatives, not bits to combine: SUSPEND_MAX_WAKE_DURATION_TIMEOUT is 3, yet
// has nothing to do with 1 | 2. Each enumeration starts again at 0, so a number means something
// only together with its type; 3 is also WAKEUP_BIOS_TIMER, STATE_S3 and VEXO_ENTER_S0_STATE. Zero
// is often a real choice, such as SUSPEND_USER or E_VEXO_POWER_SOURCE_AC, so a zeroed field can't
// be told from one set to it. The NIC selection alone has a gap, from 2 to 15.
TEST(Enumerations, PlainEnumerations) {
    expect_members({
        M(E_VEXO_RW_NIC_SELECT_NONE, 0),
        M(E_VEXO_RW_NIC_SELECT_LAN, 1),
        M(E_VEXO_RW_NIC_SELECT_WLAN, 2),
        M(E_VEXO_RW_NIC_SELECT_INVALID, 15),
        M(E_VEXO_POWER_SOURCE_AC, 0),
        M(E_VEXO_POWER_SOURCE_DC, 1),
        M(VEXO_CUSTOMER_REPORT_NOT_AVAILABLE, 0),
        M(VEXO_CUSTOMER_REPORT_EMAIL, 1),
        M(VEXO_CUSTOMER_REPORT_WEBSITE, 2),
        M(VEXO_CUSTOMER_REPORT_PHONE, 3),
        M(VEXO_CUSTOMER_REPORT_INVALID, 4),
        M(SUSPEND_USER, 0),
        M(SUSPEND_NO_IP, 1),
        M(SUSPEND_WHITELIST, 2),
        M(SUSPEND_MAX_WAKE_DURATION_TIMEOUT, 3),
        M(SUSPEND_NWH, 4),
        M(SUSPEND_RW, 5),
        M(SUSPEND_ISV, 6),
        M(SUSPEND_THERMAL, 7),
        M(SUSPEND_BATTERY, 8),
        M(SUSPEND_UNKNOWN, 9),
        M(WAKEUP_USER, 0),
        M(WAKEUP_RTC_TIMER, 1),
        M(WAKEUP_EXT_RTC_TIMER, 2),
        M(WAKEUP_BIOS_TIMER, 3),
        M(WAKEUP_NETDETECT, 4),
        M(WAKEUP_REMOTEWAKE_LAN, 5),
        M(WAKEUP_REMOTEWAKE_WLAN, 6),
        M(WAKEUP_REMOTEWAKE_HOUSEKEEPING, 7),
        M(WAKEUP_REMOTEWAKE_DHCP_EXPIRED, 8),
        M(WAKEUP_UNKNOWN, 9),
        M(STATE_S0, 0),
        M(STATE_S0_VEXO, 1),
        M(STATE_S0_RW, 2),
        M(STATE_S3, 3),
        M(STATE_S0_UNKNOWN, 4),
        M(VEXO_INITIALIZED, 0),
        M(VEXO_ENTER_S0_VEXO_STATE, 1),
        M(VEXO_ENTER_S0_RW_STATE, 2),
        M(VEXO_ENTER_S0_STATE, 3),
        M(VEXO_SUSPENDING, 4),
        M(VEXO_SERVICE_STOPPING, 5),
    });
}

// Statuses run from 0 to 14 without a gap, and 0 is the one that means success.
// VEXO_CONFIG_ID_COUNT is pinned as a number, so a change to the count has to be made here too.
TEST(Enumerations, StatusesAndDirections) {
    expect_members({
        M(VEXO_CONFIG_STATUS_OK, 0),
        M(VEXO_CONFIG_STATUS_FAILED, 1),
        M(VEXO_CONFIG_STATUS_INVALID_PARAMETER, 2),
        M(VEXO_CONFIG_STATUS_UNABLE_TO_OPEN_PIPE, 3),
        M(VEXO_CONFIG_STATUS_PIPE_BUSY, 4),
        M(VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE, 5),
        M(VEXO_CONFIG_STATUS_PIPE_BROKEN, 6),
        M(VEXO_CONFIG_STATUS_TIMEOUT, 7),
        M(VEXO_CONFIG_STATUS_INVALID_ID, 8),
        M(VEXO_CONFIG_STATUS_INVALID_DATA, 9),
        M(VEXO_CONFIG_STATUS_OUT_OF_MEMORY, 10),
        M(VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY, 11),
        M(VEXO_CONFIG_STATUS_INVALID_ERROR_CODE, 12),
        M(VEXO_CONFIG_STATUS_NO_MORE_DATA, 13),
        M(VEXO_CONFIG_STATUS_INVALID, 14),
        M(::VEXO_CONFIG_DIR_GET, 0),
        M(::VEXO_CONFIG_DIR_PUT, 1),
        M(::VEXO_CONFIG_ID_COUNT, 47),
    });
}

#undef M

}  // namespace
