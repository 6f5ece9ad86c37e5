// Conversions between the records and their object views. Reserved bytes are
// neither read nor written; booleans read "non-zero is true" and are written
// as 0 or 1; enumerated values are copied without a check. Texts are decoded
// from the platform's code page; only they allocate (std::bad_alloc).
#pragma once

#include <vexo/Records.h>
#include <vexo/Views.h>

namespace Vexo::detail {

// Record to view: every field the two share.
void to_view(const _VEXO_ERROR_DATA& record, VEXO_ERROR_DATA_CLR& view);
void to_view(const _VEXO_CYCLE_DATA& record, VEXO_CYCLE_DATA_CLR& view);  // KARate is kept
void to_view(const _VEXO_CUSTOMER_REPORT_METHOD& record, VEXO_CUSTOMER_REPORT_METHOD_CLR& view);
void to_view(const _VEXO_NIGHTTIME_MODE& record, VEXO_NIGHTTIME_MODE_CLR& view);
void to_view(const _VEXO_WEEKEND_MODE& record, VEXO_WEEKEND_MODE_CLR& view);
void to_view(const _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE& record,
             VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& view);

// View to record: every field the two share; reserved bytes keep what the
// record held.
void to_record(const VEXO_OUTLOOK_UPDATE_DATA_CLR& view, _Vexo_OUTLOOK_UPDATE_DATA& record);
void to_record(const VEXO_NIGHTTIME_MODE_CLR& view, _VEXO_NIGHTTIME_MODE& record);
void to_record(const VEXO_WEEKEND_MODE_CLR& view, _VEXO_WEEKEND_MODE& record);

}  // namespace Vexo::detail
