// The agent's canned answers, known to the agent and checked by the client.
#pragma once

#include <cstdint>

namespace vexo_bench {

constexpr uint32_t kScalarValue = 1800;
constexpr int32_t kErrorCode = 1003;
constexpr char kWakeRequestUri[] = "https://rw.vexo.local/wake?session=4f2c9a";
constexpr char kRegistrationServer[] = "registration.vexo.local";
constexpr char kKeepAliveServer[] = "keepalive.vexo.local:8443";
constexpr char kReportMedia[] = "https://support.vexo.local/report";
constexpr char16_t kText[] = u"The periodic wake timer could not be set.";

}  // namespace vexo_bench
