// Scalar settings, counters and actions, and the checked reads of the
// values: one exchange on two 20-byte records, defined from the table's rows.
#include <vexo/AgentConnect.h>

#include "config_interface/operation_families.h"
#include "config_interface/operation_table.h"

namespace Vexo {

using namespace detail;

#define VEXO_ACTION_PUT(Operation, c_name, Item) \
    uint32_t AgentConnect::Operation() {         \
        return put_action<Item>(m_hPipe);        \
    }
// Opposite operations can share an item and differ only in the value: vexoEnable puts 1 and
// vexoDisable puts 0 to VEXO_CONFIG_ID_ENABLE_STATE.
#define VEXO_CONSTANT_PUT(Operation, c_name, Item, value) \
    uint32_t AgentConnect::Operation() {                  \
        return put_value<Item>(m_hPipe, value);           \
    }
// The cast comes first, so a signed -1 reaches to_payload as 0xFFFFFFFF: as_sent keeps those bits,
// as_flag makes them 1.
#define VEXO_ARGUMENT_PUT(Operation, c_name, Item, Type, to_payload)                            \
    uint32_t AgentConnect::Operation(Type argument) {                                           \
        return put_value<Item>(m_hPipe, to_payload<uint32_t>(static_cast<uint32_t>(argument))); \
    }
// The plain form reports failure inside the result, so where the row's failure is 0, as for
// GetSoftwareUpdateStatus, a failed read looks like a real 0. The Checked form returns a status
// and delivers the value through out.
#define VEXO_VALUE_GET(Operation, c_name, Item, Result, failure, from_payload)      \
    Result AgentConnect::Operation() {                                              \
        return get_value<Item, Result, from_payload<Result>>(m_hPipe, failure);     \
    }                                                                               \
    uint32_t AgentConnect::Operation##Checked(Result* out) {                        \
        return get_value_checked<Item, Result, from_payload<Result>>(m_hPipe, out); \
    }

VEXO_ACTION_PUTS(VEXO_ACTION_PUT)
VEXO_CONSTANT_PUTS(VEXO_CONSTANT_PUT)
VEXO_ARGUMENT_PUTS(VEXO_ARGUMENT_PUT)
VEXO_VALUE_GETS(VEXO_VALUE_GET)

uint32_t AgentConnect::vexoSetExternalErrorCode(VEXO_ERROR_CODE nErrorCode) {
    // The cast selects the int32_t overload that the table row defines; without it this function
    // would call itself without end.
    return vexoSetExternalErrorCode(static_cast<int32_t>(nErrorCode));
}

}  // namespace Vexo
