// SPDX-License-Identifier: MIT
// Counts heap allocations by replacing the global operator new. Include it in exactly one
// source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace gf::bench {

inline std::atomic<long> allocationCount{0};

}  // namespace gf::bench

// GCC sees malloc/free behind the replaced operators and warns about a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gf::bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
