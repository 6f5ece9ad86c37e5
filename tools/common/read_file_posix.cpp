/*
 * Reads a file into memory, up to one byte past a limit. read_file() opens the path, examines the
 * open descriptor rather than the path again, and collects blocks until the end or the limit.
 * Errors pass through failed(), which turns an errno value into a message and marks the two
 * not-found cases as Missing.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/common/read_file.h"
#include "tools/common/system_posix.h"

namespace vexo_tools {

namespace {

FileRead failed(const std::string& path, int error) {
    FileRead result;
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            result.outcome = FileRead::Outcome::Missing;
            result.problem = path + ": no such file";
            break;
        case EISDIR:
            result.problem = path + ": is a folder, not a file";
            break;
        case EACCES:
        case EPERM:
            result.problem = path + ": access denied";
            break;
        default:
            result.problem = path + ": " + std::strerror(error);
    }
    return result;
}

}  // namespace

FileRead read_file(const std::string& path, size_t limit) {
    const posix::Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return failed(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return failed(path, errno);
    // open() with O_RDONLY succeeds on a folder, so EISDIR is supplied by hand.
    if (S_ISDIR(status.st_mode)) return failed(path, EISDIR);

    FileRead result;
    result.device = !S_ISREG(status.st_mode);
    char buffer[64 * 1024];
    while (result.bytes.size() <= limit) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failed(path, errno);
        if (count == 0) break;
        result.bytes.append(buffer, static_cast<size_t>(count));
    }
    // The last block can overshoot: with limit 10, a read of 100 bytes is cut to 11, and the size
    // above limit shows there was more.
    if (result.bytes.size() > limit + 1) result.bytes.resize(limit + 1);
    result.outcome = FileRead::Outcome::Read;
    return result;
}

}  // namespace vexo_tools
