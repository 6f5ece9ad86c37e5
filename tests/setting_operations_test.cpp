// Every setting operation: its exact request and its result for each outcome.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/allocation_hooks.h"
#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"

namespace vexo_test {
namespace {

using namespace Vexo;
constexpr uint32_t kAllOnes = 0xFFFFFFFF;

struct PutCase {
    const char* name;
    std::function<uint32_t()> call;
    int32_t item;
    Bytes payload;  // empty: DataLength 0
};
VEXO_NAMED_CASE(PutCase)

// clang-format off
const PutCase kPuts[] = {
    {"vexoRestoreDefaults", [] { return AgentConnect::vexoRestoreDefaults(); }, 1, {}},
    {"vexoEnable", [] { return AgentConnect::vexoEnable(); }, 2, le32(1)},
    {"vexoDisable", [] { return AgentConnect::vexoDisable(); }, 2, le32(0)},
    {"vexoSetDaytimeSleepDuration", [] { return AgentConnect::vexoSetDaytimeSleepDuration(900); }, 3, le32(900)},
    {"vexoSetNighttimeSleepDuration", [] { return AgentConnect::vexoSetNighttimeSleepDuration(0xFFFFFFFF); }, 4, le32(0xFFFFFFFF)},
    {"vexoSetDuskMinutes", [] { return AgentConnect::vexoSetDuskMinutes(1230); }, 5, le32(1230)},
    {"vexoSetDawnMinutes", [] { return AgentConnect::vexoSetDawnMinutes(420); }, 6, le32(420)},
    {"vexoEnableRemoteWake", [] { return AgentConnect::vexoEnableRemoteWake(); }, 10, le32(1)},
    {"vexoDisableRemoteWake", [] { return AgentConnect::vexoDisableRemoteWake(); }, 10, le32(0)},
    {"vexoSetBiosOrDiskPasswordState_7", [] { return AgentConnect::vexoSetBiosOrDiskPasswordState(7); }, 11, le32(1)},
    {"vexoSetBiosOrDiskPasswordState_minus1", [] { return AgentConnect::vexoSetBiosOrDiskPasswordState(-1); }, 11, le32(1)},
    {"vexoSetBiosOrDiskPasswordState_0", [] { return AgentConnect::vexoSetBiosOrDiskPasswordState(0); }, 11, le32(0)},
    {"vexoSetExternalErrorCode_int", [] { return AgentConnect::vexoSetExternalErrorCode(int32_t{1020}); }, 16, le32(1020)},
    {"vexoSetExternalErrorCode_enum", [] { return AgentConnect::vexoSetExternalErrorCode(PW_ERROR_BATTERY_LOW); }, 16, le32(1020)},
    {"vexoSetExternalErrorCode_unnamed", [] { return AgentConnect::vexoSetExternalErrorCode(int32_t{-12345}); }, 16, le32(static_cast<uint32_t>(-12345))},
    {"vexoEnableEnterpriseMode", [] { return AgentConnect::vexoEnableEnterpriseMode(); }, 29, le32(1)},
    {"vexoDisableEnterpriseMode", [] { return AgentConnect::vexoDisableEnterpriseMode(); }, 29, le32(0)},
    {"isvAppSyncStart", [] { return AgentConnect::isvAppSyncStart(); }, 31, {}},
    {"isvAppSyncDone", [] { return AgentConnect::isvAppSyncDone(); }, 32, {}},
    {"vexoEnableHibernateOption", [] { return AgentConnect::vexoEnableHibernateOption(); }, 38, le32(0)},
    {"vexoDisableHibernateOption", [] { return AgentConnect::vexoDisableHibernateOption(); }, 38, le32(1)},
    {"IgnoreSoftwareUpdate", [] { return AgentConnect::IgnoreSoftwareUpdate(); }, 44, {}},
};

struct GetterCase {
    const char* name;
    std::function<uint32_t()> call;  // the result's bits
    int32_t item;
    uint32_t failure;
    bool boolean;  // folds the delivered value to 1 or 0
};
VEXO_NAMED_CASE(GetterCase)

const GetterCase kGetters[] = {
    {"vexoGetEnableState", [] { return AgentConnect::vexoGetEnableState(); }, 2, kAllOnes, false},
    {"vexoGetDaytimeSleepDuration", [] { return AgentConnect::vexoGetDaytimeSleepDuration(); }, 3, kAllOnes, false},
    {"vexoGetNighttimeSleepDuration", [] { return AgentConnect::vexoGetNighttimeSleepDuration(); }, 4, kAllOnes, false},
    {"vexoGetDuskMinutes", [] { return AgentConnect::vexoGetDuskMinutes(); }, 5, kAllOnes, false},
    {"vexoGetDawnMinutes", [] { return AgentConnect::vexoGetDawnMinutes(); }, 6, kAllOnes, false},
    {"vexoGetNumberOfCycles", [] { return AgentConnect::vexoGetNumberOfCycles(); }, 9, kAllOnes, false},
    {"vexoGetRemoteWakeState", [] { return AgentConnect::vexoGetRemoteWakeState(); }, 10, kAllOnes, false},
    {"vexoGetBiosOrDiskPasswordState", [] { return AgentConnect::vexoGetBiosOrDiskPasswordState(); }, 11, kAllOnes, false},
    {"vexoGetPlatformRemoteWakeOnS4Capability", [] { return AgentConnect::vexoGetPlatformRemoteWakeOnS4Capability(); }, 12, kAllOnes, false},
    {"GetFeatureAvailability", [] { return static_cast<uint32_t>(AgentConnect::GetFeatureAvailability()); }, 13, 0x80, false},
    {"GetFeatureCapability", [] { return static_cast<uint32_t>(AgentConnect::GetFeatureCapability()); }, 14, 0x80, false},
    {"vexoGetNumberOfErrors", [] { return AgentConnect::vexoGetNumberOfErrors(); }, 17, kAllOnes, false},
    {"vexoGetEnterpriseMode", [] { return AgentConnect::vexoGetEnterpriseMode(); }, 29, kAllOnes, false},
    {"vexoGetOutlookConnectTime", [] { return AgentConnect::vexoGetOutlookConnectTime(); }, 30, kAllOnes, false},
    {"isvGetAppLaunchCondition", [] { return static_cast<uint32_t>(AgentConnect::isvGetAppLaunchCondition()); }, 34, 0x8000, false},
    {"isSystemHibernatePolicyDisabled", [] { return static_cast<uint32_t>(AgentConnect::isSystemHibernatePolicyDisabled()); }, 38, 0, true},
    {"vexoGetCheckUpdateState", [] { return AgentConnect::vexoGetCheckUpdateState(); }, 39, kAllOnes, false},
    {"GetSoftwareUpdateStatus", [] { return static_cast<uint32_t>(AgentConnect::GetSoftwareUpdateStatus()); }, 42, 0, false},
    {"GetHibernateTimeoutValue", [] { return AgentConnect::GetHibernateTimeoutValue(); }, 45, kAllOnes, false},
    {"IsWakeFromS4Supported", [] { return static_cast<uint32_t>(AgentConnect::IsWakeFromS4Supported()); }, 46, 0, false},
};
// clang-format on

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class Puts : public LibraryTest, public ::testing::WithParamInterface<PutCase> {};

TEST_P(Puts, SendOneTwentyByteRequestWithoutAllocating) {
    const PutCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    AllocationCount count;
    EXPECT_EQ(c.call(), 0u);
    EXPECT_EQ(count.made(), 0u);
    ASSERT_EQ(agent.requests().size(), 1u);
    EXPECT_EQ(agent.requests()[0], request_bytes(c.item, VEXO_CONFIG_DIR_PUT, c.payload));
    EXPECT_TRUE(traces().empty());
}

TEST_P(Puts, ReturnTheAgentsStatusWhateverItEchoesOrCarries) {
    const PutCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::answer(c.item, 9), Reply::answer(c.item, 13, le32(5)),
                  Reply::ok(c.item + 1), Reply::raw(response_bytes(c.item, 0, le32(7), 0xFFFF))});
    EXPECT_EQ(c.call(), 9u);
    EXPECT_EQ(c.call(), 13u);
    EXPECT_EQ(c.call(), 0u);  // OK for another item is still OK
    EXPECT_EQ(c.call(), 0u);
    EXPECT_TRUE(traces().empty());
}

TEST_P(Puts, FailWithOneTraceWhenTheTransactionFails) {
    const PutCase& c = GetParam();
    EXPECT_EQ(c.call(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});

    FakeAgent& agent = connected_agent();
    agent.script({Reply::close()});
    EXPECT_EQ(c.call(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
}

TEST_P(Puts, FailOnAnAnswerShorterThanTheHeader) {
    const PutCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::raw(Bytes{0, 0, 0, 0, 0, 0, 0, 0})});
    EXPECT_EQ(c.call(), 1u);
    EXPECT_TRUE(traces().empty());
}

INSTANTIATE_TEST_SUITE_P(Every, Puts, ::testing::ValuesIn(kPuts), case_name<PutCase>);

class Getters : public LibraryTest, public ::testing::WithParamInterface<GetterCase> {};

TEST_P(Getters, SendOneTwentyByteRequestAndReturnTheValue) {
    const GetterCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::ok(c.item, le32(0x12345678)), Reply::ok(c.item, le32(2))});
    AllocationCount count;
    EXPECT_EQ(c.call(), c.boolean ? 1u : 0x12345678u);
    EXPECT_EQ(c.call(), c.boolean ? 1u : 2u);
    EXPECT_EQ(count.made(), 0u);
    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], request_bytes(c.item, VEXO_CONFIG_DIR_GET));
    EXPECT_TRUE(traces().empty());
}

TEST_P(Getters, FoldEveryOtherOutcome) {
    const GetterCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    Bytes header_only = response_bytes(c.item, 0);
    header_only.resize(12);
    agent.script({
        Reply::answer(c.item, 9, le32(0x12345678)),                  // not OK: the failure value
        Reply::ok(c.item + 1, le32(0x12345678)),                     // another item: 0
        Reply::ok(c.item, le32(0)),                                  // a delivered 0
        Reply::raw(response_bytes(c.item, 0, le32(3), 0xFFFFFFFF)),  // Reserved has no effect
        Reply::raw(Bytes(11, 0)),                                    // shorter than the header
        Reply::raw(header_only),                                     // no payload: zero-filled
    });
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(c.call(), 0u);
    EXPECT_EQ(c.call(), 0u);
    EXPECT_EQ(c.call(), c.boolean ? 1u : 3u);
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(c.call(), 0u);
    EXPECT_TRUE(traces().empty());
}

TEST_P(Getters, ReturnTheFailureValueWithOneTraceWhenTheTransactionFails) {
    const GetterCase& c = GetParam();
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});

    FakeAgent& agent = connected_agent();
    agent.script({Reply::close()});
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
}

INSTANTIATE_TEST_SUITE_P(Every, Getters, ::testing::ValuesIn(kGetters), case_name<GetterCase>);

}  // namespace
}  // namespace vexo_test
