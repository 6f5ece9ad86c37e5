/// @file
/// The GUID carried by cycle records.
#pragma once

#include <cstdint>
#include <string>

#include <vexo/Export.h>

namespace Vexo {

/// The GUID of a cycle record, in the platform's 16-byte layout.
struct Guid {
    uint32_t Data1;    ///< The first group of the text form.
    uint16_t Data2;    ///< The second group.
    uint16_t Data3;    ///< The third group.
    uint8_t Data4[8];  ///< The fourth (2 bytes) and fifth (6 bytes) groups.
};
static_assert(sizeof(Guid) == 16 && alignof(Guid) == 4, "Guid is 16 bytes, 4-byte aligned");

/// Equal when every field is.
VEXO_API bool operator==(const Guid& a, const Guid& b);
/// Unequal when any byte differs.
inline bool operator!=(const Guid& a, const Guid& b) {
    return !(a == b);
}

/// The lower-case text form xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.
VEXO_API std::string to_string(const Guid& guid);

}  // namespace Vexo
