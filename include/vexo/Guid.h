// The GUID carried by cycle records.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/Export.h>

namespace Vexo {

struct Guid {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(Guid) == 16 && alignof(Guid) == 4, "Guid is 16 bytes, 4-byte aligned");

VEXO_API bool operator==(const Guid& a, const Guid& b);
inline bool operator!=(const Guid& a, const Guid& b) {
    return !(a == b);
}

// Lower-case text form xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.
VEXO_API std::string to_string(const Guid& guid);

}  // namespace Vexo
