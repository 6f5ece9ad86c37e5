// The paths of the agent's POSIX endpoints, for the project's own programs
// (tests, fuzzers, benchmarks, tools).
#pragma once

#include <string>

namespace vexo_support {

// The endpoint directory in force: VEXO_PIPE_DIR in the environment when set
// and not empty, else the build's.
std::string pipe_directory();

// DIRECTORY/NAME, the socket of the endpoint NAME (Vexo::detail::kConfigPipeName,
// kDebugOutputName of platform/endpoint.h).
std::string endpoint_path(const char* name, const std::string& directory = pipe_directory());

}  // namespace vexo_support
