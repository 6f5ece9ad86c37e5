/*
 * Takes the directory from the library's own lookup, so programs and library agree on it.
 */
#include "support/posix_endpoint_path.h"

#include "platform/endpoint.h"

namespace vexo_support {

std::string pipe_directory() {
    return Vexo::detail::pipe_directory();
}

std::string endpoint_path(const char* name, const std::string& directory) {
    return directory + "/" + name;
}

}  // namespace vexo_support
