// Access to the private parts of AgentConnect for the library's C functions
// and the project's own tests, fuzzers and benchmarks. Not installed, not
// part of the public interface.
#pragma once

#include <vexo/AgentConnect.h>

#include "platform/platform.h"

namespace Vexo::detail {

// Holds no state: each static member works directly on the static members of AgentConnect, so a
// change made here is seen by the whole process. It needs AgentConnect to grant it access to its
// private members.
struct AgentConnectInternals {
    // Gives the handle's value as read through load_pipe at the time of the call. pipe_field
    // instead gives a reference, through which a later read sees a later handle.
    static void* pipe() { return load_pipe(AgentConnect::m_hPipe); }
    // The handle field itself, as the operations hand it to the exchange.
    static void* const& pipe_field() { return AgentConnect::m_hPipe; }
    // Replaces only the handle and leaves the client count as it was; a caller that needs a
    // consistent connected state must also call set_clients.
    static void set_pipe(void* pipe) { store_pipe(AgentConnect::m_hPipe, pipe); }
    // Writes the count without connecting or disconnecting anything.
    static void set_clients(uint32_t count) { AgentConnect::m_dwNumClients = count; }

    // Forwards unchanged, so callers go through the same path as the class's own gets and puts.
    static uint32_t vexoAccess(_Vexo_CONFIG_ID id, const void* in, int32_t in_length, void* out,
                               int32_t out_length, _VEXO_CONFIG_DIR direction) {
        return AgentConnect::vexoAccess(id, in, in_length, out, out_length, direction);
    }
    static uint32_t vexoGet(_Vexo_CONFIG_ID id, const void* in, int32_t in_length, void* out,
                            int32_t out_length) {
        return AgentConnect::vexoGet(id, in, in_length, out, out_length);
    }
    // The overload for items without a request payload; AgentConnect fills in the null request.
    static uint32_t vexoGet(_Vexo_CONFIG_ID id, void* out, int32_t out_length) {
        return AgentConnect::vexoGet(id, out, out_length);
    }
    static uint32_t vexoPut(_Vexo_CONFIG_ID id, const void* in, int32_t in_length) {
        return AgentConnect::vexoPut(id, in, in_length);
    }

    // clang-format off
    static void CopyUnmangedToManagedErrorData(VEXO_ERROR_DATA_CLR* v, const _VEXO_ERROR_DATA* r) { AgentConnect::CopyUnmangedToManagedErrorData(v, r); }
    // The view comes first and the record second here, matching the method it forwards to.
    static void CopyUnmangedToManagedCycleData(VEXO_CYCLE_DATA_CLR* v, const _VEXO_CYCLE_DATA* r) { AgentConnect::CopyUnmangedToManagedCycleData(v, r); }
    static void CopyUnmangedToManagedCustomerReportMethodData(VEXO_CUSTOMER_REPORT_METHOD_CLR* v, const _VEXO_CUSTOMER_REPORT_METHOD* r) { AgentConnect::CopyUnmangedToManagedCustomerReportMethodData(v, r); }
    static void CopyManagedToUnmanagedOutlookData(const VEXO_OUTLOOK_UPDATE_DATA_CLR* v, _Vexo_OUTLOOK_UPDATE_DATA* r) { AgentConnect::CopyManagedToUnmanagedOutlookData(v, r); }
    // The order now turns round: source first, then destination, for both night and weekend modes.
    // Null handling stays with the AgentConnect methods, which skip the conversion if either
    // pointer is null.
    static void ConvertUnmanagedNightModeToManaged(const _VEXO_NIGHTTIME_MODE* r, VEXO_NIGHTTIME_MODE_CLR* v) { AgentConnect::ConvertUnmanagedNightModeToManaged(r, v); }
    static void ConvertUnmanagedWeekendModeToManaged(const _VEXO_WEEKEND_MODE* r, VEXO_WEEKEND_MODE_CLR* v) { AgentConnect::ConvertUnmanagedWeekendModeToManaged(r, v); }
    static void ConvertManagedNightModeToUnmanaged(const VEXO_NIGHTTIME_MODE_CLR* v, _VEXO_NIGHTTIME_MODE* r) { AgentConnect::ConvertManagedNightModeToUnmanaged(v, r); }
    static void ConvertManagedWeekendModeToUnmanaged(const VEXO_WEEKEND_MODE_CLR* v, _VEXO_WEEKEND_MODE* r) { AgentConnect::ConvertManagedWeekendModeToUnmanaged(v, r); }
    // clang-format on
};

}  // namespace Vexo::detail
