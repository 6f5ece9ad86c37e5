// Connects to the agent, reads the last sleep/wake cycle and prints why the
// platform woke, in the agent's words.
#include <cstdio>

#include <vexo/AgentConnect.h>

int main() {
    using Vexo::AgentConnect;

    if (AgentConnect::vexoConnect() != Vexo::VEXO_CONFIG_STATUS_OK) {
        std::fprintf(stderr, "the agent is not reachable\n");
        return 1;
    }
    Vexo::VEXO_CYCLE_DATA_CLR cycle;
    const uint32_t status = AgentConnect::vexoGetLastCycle(&cycle);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        const auto reason = static_cast<Vexo::VEXO_WAKEUP_REASON>(cycle.WakeReason);
        std::printf("awake for %d s, wake reason: %s\n", cycle.WakeDuration,
                    AgentConnect::vexoGetNameStringOfWakeReason(reason).c_str());
    } else {
        std::fprintf(stderr, "the agent answered status %u\n", status);
    }
    AgentConnect::vexoDisconnect();
    return status == Vexo::VEXO_CONFIG_STATUS_OK ? 0 : 1;
}
