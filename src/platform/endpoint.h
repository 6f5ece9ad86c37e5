// The names of the agent's endpoints. On POSIX the Windows pipe namespace
// "\\.\pipe\" stands for the directory VEXO_PIPE_DIR, a constant of the build.
#pragma once

namespace Vexo::detail {

inline constexpr char kPipeNamespace[] = "\\\\.\\pipe\\";
inline constexpr char kConfigPipeName[] = "vexoConfigPipe";
inline constexpr char kConfigPipePath[] = "\\\\.\\pipe\\vexoConfigPipe";
// The debugger output channel's socket in VEXO_PIPE_DIR (POSIX only).
inline constexpr char kDebugOutputName[] = "vexoDebugOutput";

#if defined(VEXO_PIPE_DIR)
inline constexpr char kPipeDirectory[] = VEXO_PIPE_DIR;
#endif

}  // namespace Vexo::detail
