// The settings document that `export` writes and `import` reads: every
// writable setting, under the keys of `get`, and both modes.
//
//   {"format": "vexoctl-settings/2",
//    "settings": {"enabled": true, "daytime_sleep": 900, "dusk": "22:00", ...,
//                 "nighttime_mode": {...}, "weekend_mode": {...}}}
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/vexoctl/modes.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

inline constexpr char kSettingsFormat[] = "vexoctl-settings/2";
// Read as well: the format of earlier builds, whose modes name their fields
// enabled, sleep, dusk, dawn and days.
inline constexpr char kPreviousSettingsFormat[] = "vexoctl-settings/1";

// The largest document import reads.
inline constexpr size_t kMaxDocumentBytes = 1 << 20;

std::vector<const ScalarSetting*> writable_settings();

// What a document holds, checked: the values in the order they are applied.
struct SettingsPlan {
    std::vector<std::pair<const ScalarSetting*, uint32_t>> scalars;
    std::optional<VEXO_NIGHTTIME_MODE_CLR> nighttime;
    std::optional<VEXO_WEEKEND_MODE_CLR> weekend;
};

// Reads every writable setting and both modes into `settings`, values or
// failures; true when every reading gave a value.
bool read_all_settings(Report& report, Json& settings);

// The document's bytes from a file or standard input ("-"), of at most
// kMaxDocumentBytes. A file that cannot be read (missing, a folder, locked,
// no permission) throws LocalError naming the reason; a larger one
// UsageError.
std::string read_document_text(const std::string& file);

// Decodes (UTF-8, with or without its byte order mark, or UTF-16 with one),
// parses and checks the whole document; UsageError naming every problem
// (another encoding, a NUL character, an empty file, not JSON, a key twice,
// unknown keys, no setting at all, wrong types or ranges, night-time values
// at the top that differ from those of the night-time mode).
SettingsPlan check_document(const std::string& file, const std::string& bytes);

}  // namespace vexoctl
