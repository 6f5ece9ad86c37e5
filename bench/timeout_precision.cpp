// How long an exchange that times out takes beyond its limit: against the
// bench agent, which never answers a request in its stall direction, each
// limit is waited out a few times; the figures are the time beyond the
// limit, and the bound is the limit + 1 % + 20 ms. Prints a Markdown table
// and exits non-zero when an exchange ends outside the bound or does not end
// with a time-out. The agent must be serving before the program starts (on
// Windows it waits for the pipe, as vexo_bench does).
//   vexo_timeout_precision [--limits MS,MS,...] [--samples N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <vexo/AgentConnect.h>

#include "bench/agent_answers.h"
#include "config_interface/internals.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vexo::AgentConnect;

struct Options {
    std::vector<uint32_t> limits{100, 1000, 3000, 10000, 20000};
    int samples = 3;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--limits") == 0) {
            options->limits.clear();
            for (char* item = std::strtok(argv[i + 1], ","); item != nullptr;
                 item = std::strtok(nullptr, ",")) {
                options->limits.push_back(static_cast<uint32_t>(std::strtoul(item, nullptr, 10)));
            }
        } else if (std::strcmp(argv[i], "--samples") == 0) {
            options->samples = std::atoi(argv[i + 1]);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options->limits.empty() && options->samples > 0;
}

// One exchange that the agent leaves unanswered; its status.
uint32_t stalled_exchange() {
    uint32_t nothing = 0;
    return Vexo::detail::AgentConnectInternals::vexoAccess(
        VEXO_CONFIG_ID_DUSK_MINUTES, nullptr, 0, &nothing, 4,
        static_cast<_VEXO_CONFIG_DIR>(vexo_bench::kStallDirection));
}

bool connect_to_agent() {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (AgentConnect::vexoConnect() != Vexo::VEXO_CONFIG_STATUS_OK) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: vexo_timeout_precision [--limits MS,MS,...] [--samples N]\n");
        return 2;
    }
    if (!connect_to_agent()) {
        std::fprintf(stderr, "the bench agent does not answer\n");
        return 1;
    }
    bool within = true;
    std::printf("| Limit (ms) | exchanges | beyond the limit: median ms | worst ms | bound ms |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const uint32_t limit : options.limits) {
        AgentConnect::vexoSetExchangeTimeout(limit);
        std::vector<double> beyond;
        for (int sample = 0; sample < options.samples; ++sample) {
            const Clock::time_point start = Clock::now();
            const uint32_t status = stalled_exchange();
            const std::chrono::duration<double, std::milli> took = Clock::now() - start;
            if (status != Vexo::VEXO_CONFIG_STATUS_TIMEOUT) {
                std::fprintf(stderr, "limit %u ms: status %u instead of a time-out\n", limit,
                             status);
                within = false;
            }
            beyond.push_back(took.count() - limit);
        }
        std::sort(beyond.begin(), beyond.end());
        const double bound = limit / 100.0 + 20;
        within = within && beyond.back() <= bound;
        std::printf("| %u | %zu | %.2f | %.2f | %.2f |\n", limit, beyond.size(),
                    beyond[beyond.size() / 2], beyond.back(), bound);
    }
    AgentConnect::vexoSetExchangeTimeout(0);
    AgentConnect::vexoDisconnect();
    if (!within) std::fprintf(stderr, "an exchange ended outside its bound\n");
    return within ? 0 : 1;
}
