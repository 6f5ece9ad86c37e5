// Replacing a file so that a reader sees, at every moment, either the whole
// old contents or the whole new ones, as the textfile collectors of the
// monitoring exporters require: the new contents go to a temporary file of
// a unique name in the same folder, which is flushed to disk and renamed
// over the file. One implementation per platform (replace_file_posix.cpp,
// replace_file_win32.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo_tools {

// Writes `contents` to the file at `path`. The temporary file is removed on
// every failure, and the old file is then left as it was. A symbolic link
// keeps pointing at the file it names, which is the one replaced (or created
// when it is not there yet); a path that names no regular file but a device
// or a pipe (/dev/stdout) is written directly. A file that is read-only
// (on Windows its attribute, on POSIX no write permission for anyone, or
// none for this user) is refused and left as it was. Returns an empty text,
// or why it failed, naming the path ("out.prom: No space left on device",
// "out.prom: is read-only").
std::string replace_file(const std::string& path, std::string_view contents);

// Removes the temporary files that replace_file() left beside `path` when a
// process was killed while it wrote (".NAME.XXXXXX" on POSIX,
// ".NAME.PROCESS-TICKS-N" on Windows), for the one program that writes the
// file, at its start (on Windows one that its writer still holds open is
// kept). Returns the names of the files removed.
std::vector<std::string> remove_stale_temporaries(const std::string& path);

}  // namespace vexo_tools
