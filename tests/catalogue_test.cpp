// The item catalogue: identifiers by name, and the operations that use them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config_interface/catalogue.h"
#include "tests/support/library_fixture.h"

namespace {

using Vexo::detail::kCatalogue;

#define ITEM(name) std::pair<int32_t, const char*>(name, #name)

TEST(Catalogue, NamesEveryIdentifierButZeroSevenAndEight) {
    const std::pair<int32_t, const char*> named[] = {
        ITEM(VEXO_CONFIG_ID_RESTORE_DEFAULTS),
        ITEM(VEXO_CONFIG_ID_ENABLE_STATE),
        ITEM(VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION),
        ITEM(VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION),
        ITEM(VEXO_CONFIG_ID_DUSK_MINUTES),
        ITEM(VEXO_CONFIG_ID_DAWN_MINUTES),
        ITEM(VEXO_CONFIG_ID_NUMBER_OF_CYCLES),
        ITEM(VEXO_CONFIG_ID_REMOTE_WAKE_STATE),
        ITEM(VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE),
        ITEM(VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY),
        ITEM(VEXO_CONFIG_ID_FEATURE_AVAILABILITY),
        ITEM(VEXO_CONFIG_ID_FEATURE_CAPABILITY),
        ITEM(VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS),
        ITEM(VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE),
        ITEM(VEXO_CONFIG_ID_NUMBER_OF_ERRORS),
        ITEM(VEXO_CONFIG_ID_ERROR_STRING),
        ITEM(VEXO_CONFIG_ID_LAST_ERROR),
        ITEM(VEXO_CONFIG_ID_PREVIOUS_ERROR),
        ITEM(VEXO_CONFIG_ID_LAST_ND_ERROR),
        ITEM(VEXO_CONFIG_ID_PREVIOUS_ND_ERROR),
        ITEM(VEXO_CONFIG_ID_LAST_RW_ERROR),
        ITEM(VEXO_CONFIG_ID_PREVIOUS_RW_ERROR),
        ITEM(VEXO_CONFIG_ID_LAST_PW_ERROR),
        ITEM(VEXO_CONFIG_ID_PREVIOUS_PW_ERROR),
        ITEM(VEXO_CONFIG_ID_LAST_CYCLE),
        ITEM(VEXO_CONFIG_ID_PREVIOUS_CYCLE),
        ITEM(VEXO_CONFIG_ID_ENTERPRISE_MODE),
        ITEM(VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME),
        ITEM(VEXO_CONFIG_ID_ISV_APP_SYNC_START),
        ITEM(VEXO_CONFIG_ID_ISV_APP_SYNC_DONE),
        ITEM(VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD),
        ITEM(VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION),
        ITEM(VEXO_CONFIG_ID_STATE_NAME_STRING),
        ITEM(VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING),
        ITEM(VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING),
        ITEM(VEXO_CONFIG_ID_HIBERNATE_OPTION),
        ITEM(VEXO_CONFIG_ID_CHECK_UPDATE_STATE),
        ITEM(VEXO_CONFIG_ID_NIGHTTIME_MODE),
        ITEM(VEXO_CONFIG_ID_WEEKEND_MODE),
        ITEM(VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS),
        ITEM(VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL),
        ITEM(VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE),
        ITEM(VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE),
        ITEM(VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED),
    };
    std::set<int32_t> ids;
    for (const auto& [id, name] : named) {
        ASSERT_GE(id, 0);
        ASSERT_LT(id, VEXO_CONFIG_ID_COUNT);
        ids.insert(id);
        ASSERT_NE(kCatalogue[id].name, nullptr) << id;
        EXPECT_EQ(std::string(kCatalogue[id].name), name);
    }
    EXPECT_EQ(ids.size(), 44u);
    for (int32_t unnamed : {0, 7, 8}) {
        EXPECT_EQ(ids.count(unnamed), 0u);
        EXPECT_EQ(kCatalogue[unnamed].name, nullptr);
        EXPECT_EQ(kCatalogue[unnamed].directions, Vexo::detail::kNoDirection);
    }
}

#undef ITEM

using namespace Vexo;
using vexo_test::read_le32;

// Every public operation that talks to the agent, called once.
void call_every_operation() {
    using A = AgentConnect;
    _VEXO_ERROR_DATA error;
    VEXO_ERROR_DATA_CLR error_view;
    _VEXO_CYCLE_DATA cycle;
    VEXO_CYCLE_DATA_CLR cycle_view;
    _VEXO_CUSTOMER_REPORT_METHOD report;
    VEXO_CUSTOMER_REPORT_METHOD_CLR report_view;
    _VEXO_NIGHTTIME_MODE night{};
    VEXO_NIGHTTIME_MODE_CLR night_view;
    _VEXO_WEEKEND_MODE weekend{};
    VEXO_WEEKEND_MODE_CLR weekend_view;
    _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE update;
    VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR update_view;
    const _Vexo_OUTLOOK_UPDATE_DATA outlook{};
    const VEXO_OUTLOOK_UPDATE_DATA_CLR outlook_view;
    WideChar text[2042];

    A::vexoRestoreDefaults(), A::vexoEnable(), A::vexoDisable();
    A::vexoSetDaytimeSleepDuration(1), A::vexoSetNighttimeSleepDuration(1);
    A::vexoSetDuskMinutes(1), A::vexoSetDawnMinutes(1);
    A::vexoEnableRemoteWake(), A::vexoDisableRemoteWake(), A::vexoSetBiosOrDiskPasswordState(1);
    A::vexoSetExternalErrorCode(1), A::vexoSetExternalErrorCode(PW_ERROR_BATTERY_LOW);
    A::vexoEnableEnterpriseMode(), A::vexoDisableEnterpriseMode();
    A::isvAppSyncStart(), A::isvAppSyncDone();
    A::vexoEnableHibernateOption(), A::vexoDisableHibernateOption(), A::IgnoreSoftwareUpdate();

    A::vexoGetEnableState(), A::vexoGetDaytimeSleepDuration(), A::vexoGetNighttimeSleepDuration();
    A::vexoGetDuskMinutes(), A::vexoGetDawnMinutes(), A::vexoGetNumberOfCycles();
    A::vexoGetRemoteWakeState(), A::vexoGetBiosOrDiskPasswordState();
    A::vexoGetPlatformRemoteWakeOnS4Capability(), A::GetFeatureAvailability();
    A::GetFeatureCapability(), A::vexoGetNumberOfErrors(), A::vexoGetEnterpriseMode();
    A::vexoGetOutlookConnectTime(), A::isvGetAppLaunchCondition();
    A::isSystemHibernatePolicyDisabled(), A::vexoGetCheckUpdateState();
    A::GetSoftwareUpdateStatus(), A::GetHibernateTimeoutValue(), A::IsWakeFromS4Supported();

    A::vexoSetOutlookUpdateStatus(&outlook), A::vexoSetOutlookUpdateStatus(&outlook_view);
    for (auto record_form :
         {static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetLastError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetPreviousError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetLastNetDetectError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetPreviousNetDetectError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetLastRemoteWakeError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetPreviousRemoteWakeError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetLastPeriodicWakeError),
          static_cast<uint32_t (*)(_VEXO_ERROR_DATA*)>(&A::vexoGetPreviousPeriodicWakeError)}) {
        record_form(&error);
    }
    for (auto object_form :
         {static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetLastError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetPreviousError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetLastNetDetectError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetPreviousNetDetectError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetLastRemoteWakeError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetPreviousRemoteWakeError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetLastPeriodicWakeError),
          static_cast<uint32_t (*)(VEXO_ERROR_DATA_CLR*)>(&A::vexoGetPreviousPeriodicWakeError)}) {
        object_form(&error_view);
    }
    A::vexoGetLastCycle(&cycle), A::vexoGetLastCycle(&cycle_view);
    A::vexoGetPreviousCycle(&cycle), A::vexoGetPreviousCycle(&cycle_view);
    A::vexoGetCustomerReportMechanism(&report), A::vexoGetCustomerReportMechanism(&report_view);
    A::ConfigureNighttimeMode(night), A::ConfigureNighttimeMode(&night_view);
    A::GetNighttimeMode(&night), A::GetNighttimeMode(&night_view);
    A::ConfigureWeekendMode(weekend), A::ConfigureWeekendMode(&weekend_view);
    A::GetWeekendMode(&weekend), A::GetWeekendMode(&weekend_view);
    A::GetSoftwareUpdateDetail(&update), A::GetSoftwareUpdateDetail(&update_view);

    A::vexoGetErrorStringByCode(PW_ERROR_BATTERY_LOW), A::vexoGetErrorStringByCode(1, text);
    A::vexoGetNameStringOfVEXOState(STATE_S3), A::vexoGetNameStringOfVEXOState(STATE_S3, text);
    A::vexoGetNameStringOfSuspendReason(SUSPEND_RW);
    A::vexoGetNameStringOfSuspendReason(SUSPEND_RW, text);
    A::vexoGetNameStringOfWakeReason(WAKEUP_USER),
        A::vexoGetNameStringOfWakeReason(WAKEUP_USER, text);
}

class EveryOperation : public vexo_test::LibraryTest {};

// Together the operations use each item in exactly the directions the
// catalogue gives, with its request payload size, and nothing else.
TEST_F(EveryOperation, UsesTheCatalogueAndNothingElse) {
    vexo_test::FakeAgent& agent = connected_agent();
    call_every_operation();

    std::set<std::pair<int32_t, uint32_t>> used;
    for (const vexo_test::Bytes& request : agent.requests()) {
        const auto id = static_cast<int32_t>(read_le32(request, 0));
        const uint32_t direction = read_le32(request, 4);
        ASSERT_GE(id, 1);
        ASSERT_LT(id, VEXO_CONFIG_ID_COUNT);
        ASSERT_LE(direction, 1u);
        const auto& entry = kCatalogue[id];
        EXPECT_EQ(read_le32(request, 8),
                  static_cast<uint32_t>(direction == 0 ? entry.get_request : entry.put_request))
            << entry.name;
        used.insert({id, direction});
    }
    std::set<std::pair<int32_t, uint32_t>> listed;
    for (const auto& entry : kCatalogue) {
        if (entry.directions & Vexo::detail::kGet) listed.insert({entry.id, 0});
        if (entry.directions & Vexo::detail::kPut) listed.insert({entry.id, 1});
    }
    EXPECT_EQ(used, listed);
    EXPECT_EQ(agent.requests().size(), 81u);  // one request per call
}

}  // namespace
