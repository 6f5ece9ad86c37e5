/* Connects to the agent, reads the last sleep/wake cycle and prints why the
   platform woke, in the agent's words: the C interface. */
#include <stdio.h>

#include <vexo/vexo.h>

int main(void) {
    struct vexo_cycle_data cycle;
    char reason[VEXO_TEXT_SIZE];
    uint32_t status;

    if (vexo_connect() != VEXO_CONFIG_STATUS_OK) {
        fprintf(stderr, "the agent is not reachable\n");
        return 1;
    }
    status = vexo_get_last_cycle(&cycle);
    if (status == VEXO_CONFIG_STATUS_OK) {
        status = vexo_get_name_string_of_wake_reason(cycle.WakeReason, reason, sizeof reason);
    }
    if (status == VEXO_CONFIG_STATUS_OK) {
        printf("awake for %d s, wake reason: %s\n", (int)cycle.WakeDuration, reason);
    } else {
        fprintf(stderr, "the agent answered status %u\n", (unsigned)status);
    }
    vexo_disconnect();
    return status == VEXO_CONFIG_STATUS_OK ? 0 : 1;
}
