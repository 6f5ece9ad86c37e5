// The night-time and weekend modes as vexoctl shows, exports and imports
// them.
#pragma once

#include <vexo/AgentConnect.h>

#include <optional>
#include <string>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// {"enabled": true, "sleep": 3600, "dusk": "22:00", "dawn": "06:30"}
Json nighttime_json(const Vexo::VEXO_NIGHTTIME_MODE_CLR& mode);
// {"enabled": false, "days": ["sat", "sun"], "sleep": 7200}
Json weekend_json(const Vexo::VEXO_WEEKEND_MODE_CLR& mode);

// One line each: "on, sleep 1h, 22:00 to 06:30".
std::string nighttime_summary(const Vexo::VEXO_NIGHTTIME_MODE_CLR& mode);
std::string weekend_summary(const Vexo::VEXO_WEEKEND_MODE_CLR& mode);

// From the JSON forms above, every key present; the days also as "sat,sun".
// Nothing, with `problem` set, when the document is wrong.
std::optional<Vexo::VEXO_NIGHTTIME_MODE_CLR> nighttime_from_json(const Json& value,
                                                                 std::string& problem);
std::optional<Vexo::VEXO_WEEKEND_MODE_CLR> weekend_from_json(const Json& value,
                                                             std::string& problem);

}  // namespace vexoctl
