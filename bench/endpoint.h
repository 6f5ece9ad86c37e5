// The agent's endpoint of this build: VEXO_PIPE_DIR/vexoConfigPipe.
#pragma once

#include <sys/un.h>

#include <cstdio>

namespace vexo_bench {

inline sockaddr_un endpoint_address(const char* suffix = "") {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/vexoConfigPipe%s", VEXO_PIPE_DIR,
                  suffix);
    return address;
}

}  // namespace vexo_bench
