// Reading a whole file named by the user, with the reason in words when it
// cannot be read. One implementation per platform (read_file_posix.cpp,
// read_file_win32.cpp).
#pragma once

#include <cstddef>
#include <string>

namespace vexo_tools {

struct FileRead {
    enum class Outcome {
        Read,     // `bytes` holds what was read
        Missing,  // no such file
        Failed,   // `problem` says why
    };
    Outcome outcome = Outcome::Failed;
    // At most the limit and one byte more, so that a larger file shows.
    std::string bytes;
    // A device or a pipe rather than a file (NUL, /dev/null, /dev/stdin).
    bool device = false;
    // The path and the reason: "settings.json: no such file", "...: is a
    // folder, not a file", "...: in use by another process, which lets no
    // other read it", "...: locked by another process", "...: access denied".
    std::string problem;
};

// Reads the file at `path` (UTF-8) to its end, or to `limit` + 1 bytes.
FileRead read_file(const std::string& path, size_t limit);

}  // namespace vexo_tools
