#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "tools/common/replace_file.h"
#include "tools/common/system_win32.h"

namespace vexo_tools {

namespace {

using win32::failure;
using win32::Handle;

// A rename over a file that a reader holds open without FILE_SHARE_DELETE
// fails until the reader closes it; collectors hold it for a moment only.
constexpr int kRenameAttempts = 40;
constexpr DWORD kRenamePauseMs = 50;

bool write_all(HANDLE file, std::string_view contents) {
    while (!contents.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, contents.data(), chunk, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        contents.remove_prefix(written);
    }
    return true;
}

// A device (NUL, CON) or a pipe takes the contents as they are; nothing when
// the path names no such thing.
std::optional<std::string> write_if_device(const std::string& path, const std::wstring& target,
                                           std::string_view contents) {
    Handle existing(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.valid() || ::GetFileType(existing.get()) == FILE_TYPE_DISK) return std::nullopt;
    if (!write_all(existing.get(), contents)) return failure(path, ::GetLastError());
    return std::string();
}

bool retryable(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

bool move_over(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        if (attempt == kRenameAttempts || !retryable(::GetLastError())) return false;
        ::Sleep(kRenamePauseMs);
    }
}

// The folder of `target` with its separator, so that "C:vexo.prom" stays on
// drive C's current folder, and the file's name.
std::pair<std::wstring, std::wstring> folder_and_name(const std::wstring& target) {
    const size_t cut = target.find_last_of(L"\\/:");
    if (cut == std::wstring::npos) return {L"", target};
    return {target.substr(0, cut + 1), target.substr(cut + 1)};
}

// Whether `entry` is a name create_temporary() made: ".NAME.PROCESS-TICKS-N".
bool is_temporary_name(std::wstring_view entry, const std::wstring& name) {
    const std::wstring stem = L"." + name + L".";
    if (!entry.starts_with(stem)) return false;
    int numbers = 1;
    bool digit_last = false;
    for (const wchar_t c : entry.substr(stem.size())) {
        if (c == L'-' && digit_last) {
            ++numbers;
            digit_last = false;
        } else if (c >= L'0' && c <= L'9') {
            digit_last = true;
        } else {
            return false;
        }
    }
    return numbers == 3 && digit_last;
}

// Why the temporary file could not take the place of `target`: a file that
// another program holds open without sharing its deletion is in use, whatever
// the rename's own error said.
DWORD rename_error(const std::wstring& target, DWORD error) {
    if (error != ERROR_ACCESS_DENIED) return error;
    const Handle probe(::CreateFileW(target.c_str(), DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !probe.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION
                                                                         : error;
}

// A new file next to `target` whose name no other writer has.
Handle create_temporary(const std::wstring& target, std::wstring& temporary) {
    const auto [folder, name] = folder_and_name(target);
    const std::wstring stem = folder + L"." + name + L"." +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(::GetTickCount64()) + L"-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_wstring(attempt);
        Handle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return Handle(INVALID_HANDLE_VALUE);
}

}  // namespace

std::string replace_file(const std::string& path, std::string_view contents) {
    const std::wstring target = win32::widened(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return path + ": is a folder";
    }
    if (std::optional<std::string> direct = write_if_device(path, target, contents)) {
        return *direct;
    }
    // Windows refuses to replace a read-only file; Wine would replace it.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return path + ": is read-only";
    }

    std::wstring temporary;
    Handle file = create_temporary(target, temporary);
    if (!file.valid()) {
        return failure(path + ": cannot create a temporary file next to it", ::GetLastError());
    }
    const bool written = write_all(file.get(), contents) && ::FlushFileBuffers(file.get());
    DWORD error = ::GetLastError();
    file = Handle();
    if (written && move_over(temporary, target)) return {};
    if (written) error = rename_error(target, ::GetLastError());
    ::DeleteFileW(temporary.c_str());
    return win32::file_problem(path, error, "replace");
}

std::vector<std::string> remove_stale_temporaries(const std::string& path) {
    const auto [folder, name] = folder_and_name(win32::widened(path));
    std::vector<std::string> removed;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((folder + L"." + name + L".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return removed;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            !is_temporary_name(found.cFileName, name)) {
            continue;
        }
        // A writer that still holds its file open shares no deletion of it.
        const std::wstring temporary = folder + found.cFileName;
        if (::DeleteFileW(temporary.c_str())) removed.push_back(win32::narrowed(temporary));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return removed;
}

}  // namespace vexo_tools
