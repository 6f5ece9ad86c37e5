// On Windows the 8-bit texts of records are in the ANSI code page (CP_ACP).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <climits>

#include "platform/platform.h"
#include "platform/utf8.h"

namespace Vexo::detail {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Record texts are at most 260 bytes, and a byte of an ANSI code page is at
// most one UTF-16 unit: their wide form fits on the stack.
constexpr int kStackUnits = 512;

// Strict conversion of a whole run: false when any byte of it is not a
// character of the code page.
bool to_wide(const char* text, int length, std::wstring& out) {
    if (length == 0) return true;
    wchar_t units[2];
    const int written = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, length, units, 2);
    if (written <= 0) return false;
    out.append(units, static_cast<size_t>(written));
    return true;
}

std::wstring ansi_to_wide(const char* text, size_t length) {
    std::wstring wide;
    const int whole = static_cast<int>(length);
    const int needed = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, whole, nullptr, 0);
    if (needed > 0) {
        wide.resize(static_cast<size_t>(needed));
        ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, whole, &wide[0], needed);
        return wide;
    }
    // One character at a time (a lead byte and its trail byte in a
    // double-byte code page), so that only what is invalid is replaced. A
    // lead byte whose pair is no character is replaced alone, and the byte
    // after it is read anew: a newline there is kept.
    for (size_t i = 0; i < length;) {
        const bool lead = i + 1 < length && ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i]));
        if (lead && to_wide(text + i, 2, wide)) {
            i += 2;
            continue;
        }
        if (lead || !to_wide(text + i, 1, wide)) wide += kReplacement;
        ++i;
    }
    return wide;
}

std::string wide_to_utf8(const wchar_t* wide, int length) {
    if (length == 0) return {};
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide, length, &out[0], needed, nullptr, nullptr);
    }
    return out;
}

}  // namespace

std::string decode_8bit(const char* text, size_t length) {
    if (::GetACP() == CP_UTF8) return sanitize_utf8(text, length);
    if (length == 0) return {};
    if (length > INT_MAX) length = INT_MAX;
    if (length <= kStackUnits) {
        wchar_t units[kStackUnits];
        const int written = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text,
                                                  static_cast<int>(length), units, kStackUnits);
        if (written > 0) return wide_to_utf8(units, written);
    }
    const std::wstring wide = ansi_to_wide(text, length);
    return wide_to_utf8(wide.data(), static_cast<int>(wide.size()));
}

}  // namespace Vexo::detail
