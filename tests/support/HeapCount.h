// SPDX-License-Identifier: MIT
// Counts every heap allocation of a program by replacing the global operator new. Include it in exactly
// one source file of a test or benchmark program; compare heapAllocations before and after what should
// not allocate.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace gf::test {

inline std::atomic<long long> heapAllocations{0};

// Out of line so the compiler does not pair an inlined malloc with the free in a delete.
[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) noexcept {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] inline void CountedRelease(void* p) noexcept { std::free(p); }

}  // namespace gf::test

void* operator new(std::size_t size) {
    if (void* p = gf::test::CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return gf::test::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { gf::test::CountedRelease(p); }
void operator delete[](void* p) noexcept { gf::test::CountedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { gf::test::CountedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { gf::test::CountedRelease(p); }
