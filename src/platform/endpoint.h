// The names of the agent's endpoints. On POSIX the Windows pipe namespace
// "\\.\pipe\" stands for a directory: VEXO_PIPE_DIR in the environment when
// it is set and not empty, else the build's constant VEXO_PIPE_DIR.
#pragma once

#if defined(VEXO_PIPE_DIR)
#include <stdlib.h>
#endif

namespace Vexo::detail {

inline constexpr char kPipeNamespace[] = "\\\\.\\pipe\\";
inline constexpr char kConfigPipeName[] = "vexoConfigPipe";
inline constexpr char kConfigPipePath[] = "\\\\.\\pipe\\vexoConfigPipe";
// The debugger output channel's socket in VEXO_PIPE_DIR (POSIX only).
inline constexpr char kDebugOutputName[] = "vexoDebugOutput";

#if defined(VEXO_PIPE_DIR)
// The built-in directory.
inline constexpr char kPipeDirectory[] = VEXO_PIPE_DIR;
inline constexpr char kPipeDirectoryVariable[] = "VEXO_PIPE_DIR";

// The directory in force now. A set-user-ID or set-group-ID program keeps the
// built-in one (secure_getenv).
inline const char* pipe_directory() {
    const char* chosen = ::secure_getenv(kPipeDirectoryVariable);
    return chosen != nullptr && *chosen != '\0' ? chosen : kPipeDirectory;
}
#endif

}  // namespace Vexo::detail
