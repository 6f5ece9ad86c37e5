/*
 * Gives the tools UTF-8 arguments and output on Windows. ProgramArguments converts the process's
 * wide command line, and write_text() chooses by the stream's handle: a console gets UTF-16
 * through write_console(), anything else the unchanged bytes through stdio. Binary mode, set by
 * prepare_standard_streams(), is what keeps stdio from altering those bytes.
 */
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

#include "tools/common/standard_streams.h"
#include "tools/common/system_win32.h"
#include "tools/common/unicode.h"

// After windows.h (of system_win32.h), which it needs.
#include <shellapi.h>

namespace vexo_tools {

namespace {

// Characters per WriteConsoleW, well below what a console takes at once.
constexpr size_t kConsoleChunk = 8192;

bool write_console(HANDLE console, std::string_view text) {
    const std::wstring wide = win32::widened(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
        // With 10000 units left the chunk is 8192, or 8191 when the unit at index 8191 is a high
        // surrogate, which then leads the next chunk.
        size_t chunk = std::min(rest.size(), kConsoleChunk);
        // A surrogate pair stays whole.
        if (chunk < rest.size() && rest[chunk - 1] >= 0xD800 && rest[chunk - 1] < 0xDC00) --chunk;
        DWORD written = 0;
        if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(chunk), &written, nullptr) ||
            written == 0) {
            errno = EIO;
            return false;
        }
        // Advances by what the console took, which may be less than the chunk.
        rest.remove_prefix(written);
    }
    return true;
}

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        // Without the wide command line, the arguments of main() serve as they are.
        words_.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < count; ++i) words_.push_back(win32::narrowed(wide[i]));
        ::LocalFree(wide);
    }
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

void prepare_standard_streams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

bool write_text(std::FILE* stream, std::string_view text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode() fails for files and pipes, which makes it the test for a console.
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        // What the stream holds goes first.
        if (std::fflush(stream) != 0) return false;
        return write_console(handle, text);
    }
    errno = 0;
    const size_t written = std::fwrite(text.data(), 1, text.size(), stream);
    return std::fflush(stream) == 0 && written == text.size();
}

}  // namespace vexo_tools
