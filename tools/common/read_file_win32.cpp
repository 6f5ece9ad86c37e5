/*
 * Reads a disk file, device or pipe into memory, up to one byte past a limit. read_file() opens
 * the path, sorts out folders and devices from the handle, then collects blocks until the end or
 * the limit. Win32 errors go through failed(), which leaves the wording to win32::file_problem()
 * and sets Missing for the two not-found codes only.
 */
#include "tools/common/read_file.h"
#include "tools/common/system_win32.h"

namespace vexo_tools {

namespace {

FileRead failed(const std::string& path, DWORD error) {
    FileRead result;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        result.outcome = FileRead::Outcome::Missing;
    }
    result.problem = win32::file_problem(path, error, "read");
    return result;
}

}  // namespace

FileRead read_file(const std::string& path, size_t limit) {
    // Backup semantics open a folder too, which is then told apart.
    const win32::Handle file(::CreateFileW(win32::widened(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                           nullptr));
    if (!file.valid()) return failed(path, ::GetLastError());
    FileRead result;
    result.device = ::GetFileType(file.get()) != FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!result.device && ::GetFileInformationByHandle(file.get(), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // The open succeeded, so there is no system error to pass on; this code selects the folder
        // message in file_problem().
        return failed(path, ERROR_DIRECTORY);
    }
    char buffer[64 * 1024];
    // At exactly limit bytes one more read is made: it either finds the end or proves that the
    // file is longer.
    while (result.bytes.size() <= limit) {
        DWORD count = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            // The writer of a pipe has closed it: its end.
            if (::GetLastError() == ERROR_BROKEN_PIPE) break;
            return failed(path, ::GetLastError());
        }
        if (count == 0) break;
        result.bytes.append(buffer, count);
    }
    if (result.bytes.size() > limit + 1) result.bytes.resize(limit + 1);
    result.outcome = FileRead::Outcome::Read;
    return result;
}

}  // namespace vexo_tools
