// On POSIX the 8-bit texts of records are UTF-8.
#include "platform/platform.h"
#include "platform/utf8.h"

namespace Vexo::detail {

std::string decode_8bit(const char* text, size_t length) {
    return sanitize_utf8(text, length);
}

}  // namespace Vexo::detail
