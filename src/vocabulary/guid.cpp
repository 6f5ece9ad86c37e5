/*
 * Compares GUIDs field by field and prints them as lower-case hexadecimal without braces.
 */
#include <cstdio>
#include <cstring>

#include <vexo/Guid.h>

namespace Vexo {

bool operator==(const Guid& a, const Guid& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

std::string to_string(const Guid& guid) {
    // 32 digits, 4 hyphens and the NUL make 37; snprintf would cut a longer format.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

}  // namespace Vexo
