#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "tools/common/replace_file.h"

namespace vexo_tools {

namespace {

std::string failure(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Writes everything; false with errno set when a write fails.
bool write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string write_directly(const std::string& path, std::string_view contents) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failure(path, errno);
    const bool written = write_all(fd, contents);
    const int error = errno;
    if (::close(fd) != 0 && written) return failure(path, errno);
    return written ? std::string() : failure(path, error);
}

// The file a path names once its symbolic links are followed; the path
// itself when there is no such file yet.
std::string resolved(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : path;
}

// The file a symbolic link names that does not exist yet, found link by link;
// the path itself when it is no link.
std::string dangling_target(const std::string& path) {
    std::string current = path;
    char link[PATH_MAX];
    for (int hop = 0; hop < 40; ++hop) {  // a loop has failed stat() with ELOOP
        const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<size_t>(length) == sizeof link) break;
        const size_t slash = current.rfind('/');
        const bool relative = link[0] != '/' && slash != std::string::npos;
        current = (relative ? current.substr(0, slash + 1) : std::string()) +
                  std::string(link, static_cast<size_t>(length));
    }
    return current;
}

// The folder and the name of the file that `path` stands for: the file a
// symbolic link names, also when it does not exist yet.
std::pair<std::string, std::string> folder_and_name(const std::string& path, bool exists) {
    const std::string target = exists ? resolved(path) : dangling_target(path);
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    return {folder, slash == std::string::npos ? target : target.substr(slash + 1)};
}

// Whether `entry` is a name mkostemp() made of ".NAME.XXXXXX".
bool is_temporary_name(std::string_view entry, const std::string& name) {
    const std::string stem = "." + name + ".";
    if (entry.size() != stem.size() + 6 || !entry.starts_with(stem)) return false;
    for (const char c : entry.substr(stem.size())) {
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

// The permissions a new file gets from the process's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string replace_file(const std::string& path, std::string_view contents) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return failure(path, errno);
    if (exists && S_ISDIR(existing.st_mode)) return failure(path, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) return write_directly(path, contents);
    // A rename would replace a file that may not be written, as Windows
    // refuses to: no write permission for anyone, or none for this user.
    if (exists && ((existing.st_mode & 0222) == 0 ||
                   (::access(path.c_str(), W_OK) != 0 && errno == EACCES))) {
        return path + ": is read-only";
    }

    const auto [folder, name] = folder_and_name(path, exists);
    const std::string target = folder + "/" + name;
    // A leading dot and no ".prom" at the end: no collector reads it.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure(path + ": cannot create a temporary file in " + folder, errno);

    const mode_t mode = exists ? existing.st_mode & 07777 : new_file_mode();
    bool written = ::fchmod(fd, mode) == 0 && write_all(fd, contents) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failure(path, error);
    }
    // The rename lasts once the folder is on disk too.
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
    return {};
}

std::vector<std::string> remove_stale_temporaries(const std::string& path) {
    struct stat existing {};
    const auto [folder, name] = folder_and_name(path, ::stat(path.c_str(), &existing) == 0);
    std::vector<std::string> removed;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return removed;
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_temporary_name(entry->d_name, name)) continue;
        const std::string temporary = folder + "/" + entry->d_name;
        struct stat found {};
        // Only regular files of this user: never a link, nor another's file.
        if (::lstat(temporary.c_str(), &found) != 0 || !S_ISREG(found.st_mode) ||
            found.st_uid != ::geteuid()) {
            continue;
        }
        if (::unlink(temporary.c_str()) == 0) removed.push_back(temporary);
    }
    ::closedir(listing);
    return removed;
}

}  // namespace vexo_tools
