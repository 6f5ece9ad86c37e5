// Record transfers in record form and object form, and the checked reads of
// the records, defined from the table's rows.
#include <vexo/AgentConnect.h>

#include "config_interface/operation_families.h"
#include "config_interface/operation_table.h"

namespace Vexo {

using namespace detail;

// A row becomes four members: a plain and a Checked one, each overloaded on the raw record and the
// view object. The overloads differ only in pointer type, so a bare nullptr argument is ambiguous
// and must be cast. The row's view policy reaches only the plain object form; the checked one
// calls get_view_checked without it.
#define VEXO_RECORD_GET(Operation, c_name, Item, Record, View, CRecord, view) \
    uint32_t AgentConnect::Operation(Record* record) {                        \
        return get_record<Item>(m_hPipe, record);                             \
    }                                                                         \
    uint32_t AgentConnect::Operation(View* object) {                          \
        return get_view<Item, Record>(m_hPipe, object, view);                 \
    }                                                                         \
    uint32_t AgentConnect::Operation##Checked(Record* record) {               \
        return get_record_checked<Item>(m_hPipe, record);                     \
    }                                                                         \
    uint32_t AgentConnect::Operation##Checked(View* object) {                 \
        return get_view_checked<Item, Record>(m_hPipe, object);               \
    }
// The null test has to come before the call, because *record is dereferenced to make the argument.
// The object form passes its pointer on untested.
#define VEXO_RECORD_POINTER_PUT(Operation, c_name, Item, Record, View, CRecord)   \
    uint32_t AgentConnect::Operation(const Record* record) {                      \
        return record == nullptr ? uint32_t{VEXO_CONFIG_STATUS_INVALID_PARAMETER} \
                                 : put_record<Item>(m_hPipe, *record);            \
    }                                                                             \
    uint32_t AgentConnect::Operation(const View* object) {                        \
        return put_view<Item, Record>(m_hPipe, object);                           \
    }
// The record arrives as a copy, so there is no null case here. c_name and CRecord go unused but
// must stay as parameters, since the rows supply them.
#define VEXO_RECORD_VALUE_PUT(Operation, c_name, Item, Record, View, CRecord) \
    uint32_t AgentConnect::Operation(Record record) {                         \
        return put_record<Item>(m_hPipe, record);                             \
    }                                                                         \
    uint32_t AgentConnect::Operation(const View* object) {                    \
        return put_view<Item, Record>(m_hPipe, object);                       \
    }

// A row for vexoGetLastCycle, for example, defines vexoGetLastCycle and vexoGetLastCycleChecked,
// twice each. A new row compiles only if AgentConnect declares the matching members.
VEXO_RECORD_GETS(VEXO_RECORD_GET)
VEXO_RECORD_POINTER_PUTS(VEXO_RECORD_POINTER_PUT)
VEXO_RECORD_VALUE_PUTS(VEXO_RECORD_VALUE_PUT)

}  // namespace Vexo
