// Replacing a file so that a reader sees, at every moment, either the whole
// old contents or the whole new ones, as the textfile collectors of the
// monitoring exporters require: the new contents go to a temporary file of
// a unique name in the same folder, which is flushed to disk and renamed
// over the file. One implementation per platform (replace_file_posix.cpp,
// replace_file_win32.cpp).
#pragma once

#include <string>
#include <string_view>

namespace vexo_tools {

// Writes `contents` to the file at `path`. The temporary file is removed on
// every failure, and the old file is then left as it was. A symbolic link
// keeps pointing at the file it names, which is the one replaced (or created
// when it is not there yet); a path that names no regular file but a device
// or a pipe (/dev/stdout) is written directly. Returns an empty text, or why
// it failed, naming the path ("out.prom: No space left on device").
std::string replace_file(const std::string& path, std::string_view contents);

}  // namespace vexo_tools
