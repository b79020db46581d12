// SPDX-License-Identifier: MIT
// Counts the heap allocations of a test program by replacing the global operator new. Include it in exactly
// one source file of a test binary; tests compare HeapAllocations() before and after what should not
// allocate.
#pragma once

#include <cstdlib>
#include <new>

namespace gf::test {

inline long long heapAllocations = 0;

[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) noexcept {
    ++heapAllocations;
    return std::malloc(size ? size : 1);
}

}  // namespace gf::test

void* operator new(std::size_t size) {
    if (void* p = gf::test::CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return gf::test::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return gf::test::CountedAllocate(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
