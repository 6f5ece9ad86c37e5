// Every test program that links this serves and reaches the agent in an
// endpoint directory of its own, made before main and named by VEXO_PIPE_DIR,
// so that test programs run side by side, and beside an agent serving the
// build's directory. The process that made it removes it at exit; children
// inherit it.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/endpoint.h"

namespace {

class PrivateEndpoint {
  public:
    PrivateEndpoint() {
        char made[] = "/tmp/vexo-test-XXXXXX";
        if (::mkdtemp(made) == nullptr) {
            std::perror("vexo tests: no endpoint directory of their own");
            std::_Exit(2);
        }
        directory_ = made;
        ::setenv(Vexo::detail::kPipeDirectoryVariable, made, 1);
    }
    ~PrivateEndpoint() {
        if (::getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    PrivateEndpoint(const PrivateEndpoint&) = delete;
    PrivateEndpoint& operator=(const PrivateEndpoint&) = delete;

  private:
    std::string directory_;
    pid_t owner_ = ::getpid();
};

const PrivateEndpoint g_private_endpoint;

}  // namespace
