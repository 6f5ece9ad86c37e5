// The configuration items: for each identifier its name, the directions this
// library uses and the payload sizes of requests and responses. The
// operations check themselves against this table at compile time; the tests
// and the reference agent read it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <vexo/ConfigId.h>

namespace Vexo::detail {

// Bit flags, so a row can hold both directions: kGetPut is 1 | 2 = 3. Test a direction with &, not
// ==, or rows that allow both are missed.
enum Directions : uint8_t { kNoDirection = 0, kGet = 1, kPut = 2, kGetPut = kGet | kPut };

// One row of the table. The operation templates compare these sizes with sizeof of their record
// types at compile time, so changing a size here stops a mismatched operation from building.
struct CatalogueEntry {
    // Must equal the row's position in the table, since lookup goes by index.
    int32_t id;
    const char* name;  // nullptr for the unnamed ids
    uint8_t directions;
    // A size of 0 has two meanings, so read directions first: item 31 allows a put and sends no
    // payload, while item 9 has put_request 0 because it has no put at all.
    int32_t get_request;   // payload bytes of a GET request
    int32_t get_response;  // payload bytes expected from a GET
    int32_t put_request;   // payload bytes of a PUT request
};

// Other sizes follow from this one: kTextChars is 4084 / 2 = 2042, and VEXO_TEXT_SIZE must be 3 *
// 2042 + 1 = 6127, which c_interface.cpp asserts. Changing it alone breaks that build.
constexpr int32_t kTextBytes = 4084;  // 2042 wide characters

// clang-format off
inline constexpr std::array<CatalogueEntry, VEXO_CONFIG_ID_COUNT> kCatalogue = {{
    {0, nullptr, kNoDirection, 0, 0, 0},
    {1, "VEXO_CONFIG_ID_RESTORE_DEFAULTS", kPut, 0, 0, 0},
    {2, "VEXO_CONFIG_ID_ENABLE_STATE", kGetPut, 0, 4, 4},
    {3, "VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION", kGetPut, 0, 4, 4},
    {4, "VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION", kGetPut, 0, 4, 4},
    {5, "VEXO_CONFIG_ID_DUSK_MINUTES", kGetPut, 0, 4, 4},
    {6, "VEXO_CONFIG_ID_DAWN_MINUTES", kGetPut, 0, 4, 4},
    {7, nullptr, kNoDirection, 0, 0, 0},
    {8, nullptr, kNoDirection, 0, 0, 0},
    {9, "VEXO_CONFIG_ID_NUMBER_OF_CYCLES", kGet, 0, 4, 0},
    {10, "VEXO_CONFIG_ID_REMOTE_WAKE_STATE", kGetPut, 0, 4, 4},
    {11, "VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE", kGetPut, 0, 4, 4},
    {12, "VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY", kGet, 0, 4, 0},
    {13, "VEXO_CONFIG_ID_FEATURE_AVAILABILITY", kGet, 0, 4, 0},
    {14, "VEXO_CONFIG_ID_FEATURE_CAPABILITY", kGet, 0, 4, 0},
    {15, "VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS", kPut, 0, 0, 20},
    {16, "VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE", kPut, 0, 0, 4},
    {17, "VEXO_CONFIG_ID_NUMBER_OF_ERRORS", kGet, 0, 4, 0},
    {18, "VEXO_CONFIG_ID_ERROR_STRING", kGet, 4, kTextBytes, 0},
    {19, "VEXO_CONFIG_ID_LAST_ERROR", kGet, 0, 16, 0},
    {20, "VEXO_CONFIG_ID_PREVIOUS_ERROR", kGet, 0, 16, 0},
    {21, "VEXO_CONFIG_ID_LAST_ND_ERROR", kGet, 0, 16, 0},
    {22, "VEXO_CONFIG_ID_PREVIOUS_ND_ERROR", kGet, 0, 16, 0},
    {23, "VEXO_CONFIG_ID_LAST_RW_ERROR", kGet, 0, 16, 0},
    {24, "VEXO_CONFIG_ID_PREVIOUS_RW_ERROR", kGet, 0, 16, 0},
    {25, "VEXO_CONFIG_ID_LAST_PW_ERROR", kGet, 0, 16, 0},
    {26, "VEXO_CONFIG_ID_PREVIOUS_PW_ERROR", kGet, 0, 16, 0},
    {27, "VEXO_CONFIG_ID_LAST_CYCLE", kGet, 0, 904, 0},
    {28, "VEXO_CONFIG_ID_PREVIOUS_CYCLE", kGet, 0, 904, 0},
    {29, "VEXO_CONFIG_ID_ENTERPRISE_MODE", kGetPut, 0, 4, 4},
    {30, "VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME", kGet, 0, 4, 0},
    {31, "VEXO_CONFIG_ID_ISV_APP_SYNC_START", kPut, 0, 0, 0},
    {32, "VEXO_CONFIG_ID_ISV_APP_SYNC_DONE", kPut, 0, 0, 0},
    {33, "VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD", kGet, 0, 260, 0},
    {34, "VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION", kGet, 0, 4, 0},
    {35, "VEXO_CONFIG_ID_STATE_NAME_STRING", kGet, 4, kTextBytes, 0},
    {36, "VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING", kGet, 4, kTextBytes, 0},
    {37, "VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING", kGet, 4, kTextBytes, 0},
    {38, "VEXO_CONFIG_ID_HIBERNATE_OPTION", kGetPut, 0, 4, 4},
    {39, "VEXO_CONFIG_ID_CHECK_UPDATE_STATE", kGet, 0, 4, 0},
    {40, "VEXO_CONFIG_ID_NIGHTTIME_MODE", kGetPut, 0, 16, 16},
    {41, "VEXO_CONFIG_ID_WEEKEND_MODE", kGetPut, 0, 12, 12},
    {42, "VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS", kGet, 0, 4, 0},
    {43, "VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL", kGet, 0, 288, 0},
    {44, "VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE", kPut, 0, 0, 0},
    {45, "VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE", kGet, 0, 4, 0},
    {46, "VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED", kGet, 0, 4, 0},
}};
// clang-format on

constexpr const CatalogueEntry& catalogue_entry(_Vexo_CONFIG_ID id) {
    // Uses the id directly as the index, with no search and no range check of its own, so the id
    // must be below VEXO_CONFIG_ID_COUNT. In a constant expression, as in the operations'
    // static_asserts, an id out of range does not compile.
    return kCatalogue[id];
}

// Proves what catalogue_entry relies on: the row at index i describes item i.
constexpr bool catalogue_in_order() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // Also catches a missing row at the end. If the count grew to 48 with 47 rows written, the
        // last element would be zero-initialized, and its id 0 would not match index 47.
        if (kCatalogue[i].id != static_cast<int32_t>(i)) return false;
    }
    return true;
}
// Evaluated during compilation, so a swapped, repeated or forgotten row stops the build instead of
// giving an operation another item's sizes.
static_assert(catalogue_in_order(), "one row per identifier, in order");

}  // namespace Vexo::detail
