// The agent's texts for codes, states and reasons in both forms and as
// checked reads, defined from the table's rows; and the library's version.
#include <vexo/AgentConnect.h>

#include <vexo/Version.h>

#include "config_interface/operation_families.h"
#include "config_interface/operation_table.h"

namespace Vexo {

using namespace detail;

namespace {
constexpr char kVersion[] = VEXO_VERSION_STRING;
}

#define VEXO_TEXT_GET(Operation, c_name, Item, ObjectValue, RecordValue)              \
    std::string AgentConnect::Operation(ObjectValue value) {                          \
        return get_text<Item>(m_hPipe, value);                                        \
    }                                                                                 \
    uint32_t AgentConnect::Operation(RecordValue value, WideChar* buffer) {           \
        return get_text<Item>(m_hPipe, value, buffer);                                \
    }                                                                                 \
    uint32_t AgentConnect::Operation##Checked(RecordValue value, std::string* text) { \
        return get_text_checked<Item>(m_hPipe, value, text);                          \
    }

VEXO_TEXT_GETS(VEXO_TEXT_GET)

const char* AgentConnect::vexoGetVersion() {
    return kVersion;
}
std::string AgentConnect::vexoGetVersionClr() {
    return kVersion;
}

}  // namespace Vexo
