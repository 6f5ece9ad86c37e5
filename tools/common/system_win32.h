// Win32 pieces shared by the tools' platform layers: owned handles, a stop
// on Ctrl+C and Ctrl+Break, UTF-8 texts for the wide calls, and error
// texts. Included by the tools' *_win32.cpp files only.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

namespace vexo_tools::win32 {

// Owns a handle; null or INVALID_HANDLE_VALUE when empty.
class Handle {
  public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle();
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// While it lives, Ctrl+C and Ctrl+Break set event() instead of ending the
// process; the default handling comes back after. One at a time.
class ConsoleStop {
  public:
    ConsoleStop();
    ~ConsoleStop();
    ConsoleStop(const ConsoleStop&) = delete;
    ConsoleStop& operator=(const ConsoleStop&) = delete;
    // False when the handler could not be installed; GetLastError() tells why.
    bool ok() const { return ok_; }
    // A manual-reset event, set once a stop was asked for.
    HANDLE event() const;

  private:
    bool ok_ = false;
};

// UTF-8 to the UTF-16 of the wide calls (a path, a text for the console),
// and back.
std::wstring widened(std::string_view text);
std::string narrowed(std::wstring_view text);

// "what: the system's text for error (error N)", in UTF-8.
std::string failure(const std::string& what, DWORD error);

// Why a file could not be read or replaced, in the same words for the same
// cause: "PATH: no such file", "PATH: in use by another process, which lets
// no other DOING it", "PATH: locked by another process", "PATH: access
// denied", or failure() for any other error.
std::string file_problem(const std::string& path, DWORD error, const char* doing);

}  // namespace vexo_tools::win32
