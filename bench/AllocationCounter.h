// SPDX-License-Identifier: MIT
// Counts every heap allocation of the program by replacing the global operator new.
// Include it in exactly one source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace gf::bench {

inline std::atomic<long long> allocationCount{0};

// Out of line so the compiler does not pair an inlined malloc with the free in a delete.
[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] inline void CountedRelease(void* p) noexcept { std::free(p); }

}  // namespace gf::bench

void* operator new(std::size_t size) {
    if (void* p = gf::bench::CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return gf::bench::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { gf::bench::CountedRelease(p); }
void operator delete[](void* p) noexcept { gf::bench::CountedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { gf::bench::CountedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { gf::bench::CountedRelease(p); }
