/// @file
/// The 16-bit character of the agent's wide (UTF-16) texts.
#pragma once

namespace Vexo {

#if defined(_WIN32)
/// A UTF-16 code unit: `wchar_t` on Windows.
using WideChar = wchar_t;
#else
/// A UTF-16 code unit: `char16_t` outside Windows.
using WideChar = char16_t;
#endif
static_assert(sizeof(WideChar) == 2, "wide texts are UTF-16");

}  // namespace Vexo
