/*
 * Implements the Win32 helpers: handle ownership, the console stop event, text conversion and
 * error messages. ConsoleStop shares its event with the console handler through a global, so the
 * event is created before the handler is installed and closed after it is removed. Error texts
 * come from failure(), while file_problem() puts its own words to common file errors and falls
 * back to failure().
 */
#include "tools/common/system_win32.h"

#include "tools/common/unicode.h"

namespace vexo_tools::win32 {

namespace {

// The console's handler runs on a thread of its own: it only sets the event.
HANDLE g_stop_event = nullptr;

BOOL WINAPI on_console_control(DWORD control) {
    // FALSE hands other events, such as closing the console window, to the next handler.
    if (control != CTRL_C_EVENT && control != CTRL_BREAK_EVENT) return FALSE;
    ::SetEvent(g_stop_event);
    return TRUE;
}

}  // namespace

Handle::~Handle() {
    if (valid()) ::CloseHandle(handle_);
}

ConsoleStop::ConsoleStop() {
    g_stop_event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (g_stop_event == nullptr) return;
    if (!::SetConsoleCtrlHandler(on_console_control, TRUE)) {
        // Saved because CloseHandle() may change the last error, which the caller reads when ok()
        // is false.
        const DWORD error = ::GetLastError();
        ::CloseHandle(g_stop_event);
        g_stop_event = nullptr;
        ::SetLastError(error);
        return;
    }
    ok_ = true;
}

ConsoleStop::~ConsoleStop() {
    if (!ok_) return;
    ::SetConsoleCtrlHandler(on_console_control, FALSE);
    ::CloseHandle(g_stop_event);
    g_stop_event = nullptr;
}

HANDLE ConsoleStop::event() const {
    return g_stop_event;
}

std::wstring widened(std::string_view text) {
    const std::u16string units = utf8_to_utf16(text);
    // wchar_t has 16 bits on Windows, so each UTF-16 unit is copied unchanged, surrogates
    // included.
    return std::wstring(units.begin(), units.end());
}

std::string narrowed(std::wstring_view text) {
    return utf16_to_utf8(std::u16string(text.begin(), text.end()));
}

std::string failure(const std::string& what, DWORD error) {
    wchar_t text[512];
    // No arguments are passed, so placeholders in the system's text must be left unexpanded.
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof text / sizeof text[0], nullptr);
    // The system's texts end in ".\r\n".
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
                          text[length - 1] == L'.' || text[length - 1] == L' ')) {
        --length;
    }
    const std::string number = "error " + std::to_string(error);
    // With no system text only the number remains: "what: error N".
    if (length == 0) return what + ": " + number;
    return what + ": " + narrowed(std::wstring_view(text, length)) + " (" + number + ")";
}

std::string file_problem(const std::string& path, DWORD error, const char* doing) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return path + ": no such file";
        case ERROR_DIRECTORY:
            return path + ": is a folder, not a file";
        case ERROR_SHARING_VIOLATION:
            return path + ": in use by another process, which lets no other " + doing + " it";
        case ERROR_LOCK_VIOLATION:
            return path + ": locked by another process";
        case ERROR_ACCESS_DENIED:
            return path + ": access denied";
        default:
            return failure(path, error);
    }
}

}  // namespace vexo_tools::win32
