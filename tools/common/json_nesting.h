// The nesting depth beyond which the tools refuse a JSON file while parsing
// it, so that no recursive walk of the value (a message's dump) runs out of
// stack. The files themselves nest a few levels.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vexo_tools {

constexpr int kMaxJsonNesting = 64;

// True for a parse event that opens an object or an array beyond the limit.
inline bool nests_too_deep(int depth, nlohmann::ordered_json::parse_event_t event) {
    using Event = nlohmann::ordered_json::parse_event_t;
    return (event == Event::object_start || event == Event::array_start) &&
           depth >= kMaxJsonNesting;
}

inline std::string too_deep_problem() {
    return "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
}

}  // namespace vexo_tools
