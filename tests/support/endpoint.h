// Where the endpoints of this build live on POSIX.
#pragma once

#include <sys/un.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vexo_test {

inline constexpr char kConfigPipeName[] = "vexoConfigPipe";
inline constexpr char kDebugOutputName[] = "vexoDebugOutput";

inline std::string pipe_directory() {
    return VEXO_PIPE_DIR;
}

inline sockaddr_un endpoint_address(const char* name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/%s", VEXO_PIPE_DIR, name);
    return address;
}

}  // namespace vexo_test
