// Prints a table row by its name in test listings and failure messages.
#pragma once

#include <ostream>

#define VEXO_NAMED_CASE(Type)                                                            \
    [[maybe_unused]] inline std::ostream& operator<<(std::ostream& out, const Type& c) { \
        return out << c.name;                                                            \
    }
