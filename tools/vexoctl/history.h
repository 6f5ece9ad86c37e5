// The agent's history and texts as vexoctl shows them: error entries,
// cycles, and the texts of codes and reasons.
#pragma once

#include <vexo/AgentConnect.h>

#include <cstdint>
#include <string>

#include "tools/common/names.h"
#include "tools/vexoctl/cli.h"

namespace vexoctl {

// A family of texts the agent holds: error codes, states, suspend and wake
// reasons.
struct TextFamily {
    std::string_view kind;   // on the command line: error, state, suspend, wake
    std::string_view label;  // "error code", ...
    vexo_tools::NameTable names;
    std::string_view prefix;                                 // members may be given without it
    std::string (*text)(int32_t value);                      // the object form
    uint32_t (*fetch)(int32_t value, Vexo::WideChar* text);  // the record form
};

const TextFamily& error_texts();
const TextFamily& state_texts();
const TextFamily& suspend_texts();
const TextFamily& wake_texts();

struct FetchedText {
    uint32_t status;
    std::string text;  // empty unless the status is OK
};
// The object form gives the text, or an empty one on any failure; only then
// does the record form ask again, for the status.
FetchedText fetch_text(const TextFamily& family, int32_t value);

// "PW_ERROR_BATTERY_LOW (1020)", or the number alone for an unnamed value.
std::string member_text(const TextFamily& family, int32_t value);

// An error entry with its text, as JSON and for people. A failed text
// reaches `failed`, written on standard error.
struct ShownEntry {
    Json json;
    Lines lines;
    bool failed = false;
};
ShownEntry show_error(const std::string& title, const Vexo::VEXO_ERROR_DATA_CLR& error);
ShownEntry show_cycle(const Vexo::VEXO_CYCLE_DATA_CLR& cycle);

}  // namespace vexoctl
