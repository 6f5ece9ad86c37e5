/*
 * Words failures and named values as JSON and text, and keeps the outcome of a command. A status
 * or an unusable answer becomes a Failure; Report::fail prints it, marks the report and returns
 * JSON for the caller to store in the value's place. finish comes last, since its exit status
 * counts only the failures recorded before it.
 */
#include "tools/vexoctl/report.h"

#include <vexo/AgentConnect.h>

#include "tools/vexoctl/platform.h"

namespace vexoctl {

Failure status_failure(uint32_t status) {
    const std::string text = vexo_tools::status_text(status);
    // Tested before the switch, whose default would say that the agent answered.
    if (timed_out(status)) {
        return {"no answer from the agent at " + endpoint_name() + " within " + time_limit_text() +
                    ": " + text,
                status, nullptr};
    }
    switch (status) {
        case Vexo::VEXO_CONFIG_STATUS_FAILED:
            return {"the exchange with the agent failed: " + text, status, nullptr};
        case Vexo::VEXO_CONFIG_STATUS_OUT_OF_MEMORY:
            return {"the library ran out of memory: " + text, status, nullptr};
        default:
            return {"the agent answered " + text, status, nullptr};
    }
}

Failure value_failure(const std::string& why, Json received) {
    // The exchange itself was OK, so there is no status to give; failure_json writes it as null
    // and adds what was received.
    return {why, std::nullopt, std::move(received)};
}

Json failure_json(const Failure& failure) {
    Json json{{"error", failure.error},
              {"status", failure.status ? status_json(*failure.status) : Json(nullptr)}};
    if (!failure.received.is_null()) json["received"] = failure.received;
    return json;
}

Json enum_json(vexo_tools::NameTable names, int32_t value) {
    const auto name = vexo_tools::name_of(names, value);
    return Json{{"value", value}, {"name", name ? Json(*name) : Json(nullptr)}};
}

Json status_json(uint32_t status) {
    // Statuses are unsigned on the wire; a value past the enumeration stays itself.
    const auto name = vexo_tools::name_of(vexo_tools::kStatusNames, static_cast<int32_t>(status));
    // Only the lookup uses the signed cast: 4294967295 is searched as -1 but written as
    // 4294967295.
    return Json{{"value", status}, {"name", name ? Json(*name) : Json(nullptr)}};
}

Json bits_json(const vexo_tools::BitSetNames& set, uint32_t value) {
    Json names = Json::array();
    for (const std::string_view name : vexo_tools::bit_names(set, value)) names.push_back(name);
    return Json{{"value", value}, {"names", names}};
}

std::string member_text(vexo_tools::NameTable names, int32_t value) {
    const auto name = vexo_tools::name_of(names, value);
    return name ? std::string(*name) + " (" + std::to_string(value) + ")" : std::to_string(value);
}

// The document is not touched here, so a caller that drops the returned JSON leaves the failure
// out of it.
Json Report::fail(const std::string& what, const Failure& failure) {
    complain(what + ": " + failure.error);
    failed_ = true;
    return failure_json(failure);
}

int Report::finish(const Invocation& invocation) const {
    // The output is printed after a failure too, so the values that could be read are not lost.
    if (invocation.json) {
        print_json(document);
    } else {
        print_lines(lines);
    }
    return failed_ ? kExitRefused : kExitOk;
}

}  // namespace vexoctl
