// Connects once, asks for one setting and says whether its start was a secure
// one (a set-user-ID or set-group-ID program): "secure=N status=N".
#include <sys/auxv.h>

#include <cstdio>

#include <vexo/AgentConnect.h>

int main() {
    using Vexo::AgentConnect;
    const unsigned long secure = ::getauxval(AT_SECURE);
    uint32_t status = AgentConnect::vexoConnect();
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        status = AgentConnect::vexoEnable();
        AgentConnect::vexoDisconnect();
    }
    std::printf("secure=%lu status=%u\n", secure, status);
    return 0;
}
