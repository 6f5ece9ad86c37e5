/*
 * Holds the table pointer through which platform() routes calls, native until use_platform swaps
 * it, and the interrupt check with its thread.
 */
#include "platform/platform.h"

namespace Vexo::detail {

std::atomic<InterruptCheck> g_interrupt_check{nullptr};
std::atomic<std::thread::id> g_interrupt_check_thread{};

namespace {
const Platform* g_platform = &kNativePlatform;
}

const Platform& platform() {
    return *g_platform;
}

void use_platform(const Platform* replacement) {
    g_platform = replacement != nullptr ? replacement : &kNativePlatform;
}

}  // namespace Vexo::detail
