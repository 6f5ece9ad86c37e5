/*
 * Replaces global forms of operator new and delete so that a test can count the calling thread's
 * allocations and make a chosen one fail. The operators funnel into `allocate` and `release`,
 * which must stay paired: one puts a Header in front of each block, the other steps back over it
 * to find the address that malloc gave. The state is kept per thread, so it needs no lock.
 */
#include "tests/support/allocation_hooks.h"

#include <cstdlib>
#include <new>

namespace vexo_test {
namespace {

thread_local size_t t_allocations = 0;
thread_local long t_fail_at = -1;
thread_local long t_live = 0;

// Each block carries a header naming the live counter of the thread that
// allocated it, so that frees are counted where the block was made.
struct alignas(std::max_align_t) Header {
    long* live;
};

void* allocate(std::size_t size, bool nothrow) {
    ++t_allocations;
    // Armed with 1, the first allocation lowers the count to 0 and succeeds; the second fails and
    // leaves -1, so exactly one allocation fails.
    if (t_fail_at >= 0 && t_fail_at-- == 0) {
        if (nothrow) return nullptr;
        throw std::bad_alloc();
    }
    // A request for 0 bytes still gets one, and Header's alignment keeps the block behind it
    // suitably aligned.
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + (size ? size : 1)));
    if (header == nullptr) {
        if (nothrow) return nullptr;
        throw std::bad_alloc();
    }
    header->live = &t_live;
    ++t_live;
    return header + 1;
}

void release(void* block) {
    if (block == nullptr) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->live == &t_live) --t_live;
    std::free(header);
}

}  // namespace

size_t allocations_on_this_thread() {
    return t_allocations;
}
void fail_allocation_on_this_thread(long index) {
    t_fail_at = index;
}
long live_blocks_of_this_thread() {
    return t_live;
}

}  // namespace vexo_test

void* operator new(std::size_t size) {
    return vexo_test::allocate(size, false);
}
void* operator new[](std::size_t size) {
    return vexo_test::allocate(size, false);
}
// Declared noexcept, so failure has to come back as null; an exception leaving it would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return vexo_test::allocate(size, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return vexo_test::allocate(size, true);
}
void operator delete(void* block) noexcept {
    vexo_test::release(block);
}
void operator delete[](void* block) noexcept {
    vexo_test::release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    vexo_test::release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    vexo_test::release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    vexo_test::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    vexo_test::release(block);
}
