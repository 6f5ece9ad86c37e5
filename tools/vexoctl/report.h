// The results of a command as one JSON document and as lines for people,
// with a failure standing in the place of the value it stands for:
//
//   {"dusk": "22:00",
//    "dawn": {"error": "the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)",
//             "status": {"value": 9, "name": "VEXO_CONFIG_STATUS_INVALID_DATA"}}}
//
// Enumeration values carry their member's name ({"value": 1, "name":
// "WAKEUP_RTC_TIMER"}), bit sets the names of their members ({"value": 3,
// "names": [...]}).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/common/names.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/output.h"

namespace vexoctl {

// Why there is no value: the agent's status, or an answer that is no value
// of its setting (then without a status, with what was received).
struct Failure {
    std::string error;
    std::optional<uint32_t> status;
    Json received;  // null unless the answer was OK but no value
};

// "the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)", or for the
// statuses the library makes itself, what they mean.
Failure status_failure(uint32_t status);
// An OK answer that is no value of its setting: "the agent answered 1500,
// which is not a time of day (0 to 1439 minutes)".
Failure value_failure(const std::string& why, Json received);

Json failure_json(const Failure& failure);

// {"value": 9, "name": "VEXO_CONFIG_STATUS_INVALID_DATA"}; the name is null
// for a value that names no member.
Json enum_json(vexo_tools::NameTable names, int32_t value);
Json status_json(uint32_t status);
// {"value": 65, "names": ["E_VEXO_WEEKDAY_SUNDAY", "E_VEXO_WEEKDAY_SATURDAY"]}
Json bits_json(const vexo_tools::BitSetNames& set, uint32_t value);

// "PW_ERROR_BATTERY_LOW (1020)", or the number alone for an unnamed value.
std::string member_text(vexo_tools::NameTable names, int32_t value);

// A command's document and lines. A failure is written on standard error
// as it is recorded; the command then ends with exit status 1.
class Report {
  public:
    Json document = Json::object();
    Lines lines;

    // The failure's JSON, after "vexoctl: WHAT: ERROR" on standard error.
    Json fail(const std::string& what, const Failure& failure);
    bool failed() const { return failed_; }

    // The document with --json, else the lines; the exit status.
    int finish(const Invocation& invocation) const;

  private:
    bool failed_ = false;
};

}  // namespace vexoctl
