// The item catalogue: identifiers by name, and the operations that use them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config_interface/catalogue.h"
#include "tests/support/library_fixture.h"
#include "tests/support/operation_probes.h"

namespace {

using Vexo::detail::kCatalogue;

// Pairs an identifier's value with its own spelling through the # operator, so the name expected
// below always matches the constant it is written from.
#define ITEM(name) std::pair<int32_t, const char*>(name, #name)

// The catalogue is indexed by the identifier itself, so each row looks up its own value and
// compares the spelling stored there. Adding an identifier means a new row here and a new count
// below.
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
        // The two range checks are ASSERTs because the value indexes kCatalogue a few lines
        // further on.
        ASSERT_GE(id, 0);
        ASSERT_LT(id, VEXO_CONFIG_ID_COUNT);
        ids.insert(id);
        // Stops the test on a missing name, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(kCatalogue[id].name, nullptr) << id;
        // The std::string makes this a comparison of characters and not of two pointers.
        EXPECT_EQ(std::string(kCatalogue[id].name), name);
    }
    // The set drops repeated values, so 44 entries from 44 rows show that no two constants share a
    // number.
    EXPECT_EQ(ids.size(), 44u);
    for (int32_t unnamed : {0, 7, 8}) {
        EXPECT_EQ(ids.count(unnamed), 0u);
        EXPECT_EQ(kCatalogue[unnamed].name, nullptr);
        EXPECT_EQ(kCatalogue[unnamed].directions, Vexo::detail::kNoDirection);
    }
}

#undef ITEM

using vexo_test::read_le32;

class EveryOperation : public vexo_test::LibraryTest {};

// Together the operations of the operation oracle, each form called once,
// use each item in exactly the directions the catalogue gives, with its
// request payload size, and nothing else.
TEST_F(EveryOperation, UsesTheCatalogueAndNothingElse) {
    vexo_test::FakeAgent& agent = connected_agent();
    const auto& probes = vexo_test::all_probes();
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe->name);
        // The agent's log keeps the requests of the earlier probes, so one call is measured as
        // growth over this size.
        const size_t before = agent.requests().size();
        // An empty string means the probe found the expected result; any other text is shown as
        // the failure.
        EXPECT_EQ(probe->check(default_answer(*probe)), "");
        const std::vector<vexo_test::Bytes> sent = agent.requests();
        // Must hold before back() is read, which is undefined on an empty vector.
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), probe->request());
    }

    // Pairs of item and direction, with 0 for a get and 1 for a put. As a set it takes two
    // operations on the same item and direction as one use.
    std::set<std::pair<int32_t, uint32_t>> used;
    for (const vexo_test::Bytes& request : agent.requests()) {
        // A request starts with three little-endian 32-bit words: the item at byte 0, the
        // direction at 4 and the payload size at 8.
        const auto id = static_cast<int32_t>(read_le32(request, 0));
        const uint32_t direction = read_le32(request, 4);
        // The lower bound is 1 and not 0, since entry 0 has neither name nor direction. Both
        // bounds guard the index below.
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
    // An entry with both direction bits adds two pairs and one with neither adds none.
    for (const auto& entry : kCatalogue) {
        if (entry.directions & Vexo::detail::kGet) listed.insert({entry.id, 0});
        if (entry.directions & Vexo::detail::kPut) listed.insert({entry.id, 1});
    }
    // Equality catches both sides: a call in a direction the catalogue lacks leaves an extra pair
    // in used, and a listed direction that no probe exercises leaves one in listed.
    EXPECT_EQ(used, listed);
    EXPECT_EQ(agent.requests().size(), probes.size());  // one request per call
}

}  // namespace
