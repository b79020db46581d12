// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace gf::detail {

// Recycles coroutine frames by size class, so that routines started during play (a swap, its slides)
// do not reach the heap once the pool has seen their sizes. Per thread; frames larger than the biggest
// class come from the heap as usual.
class FramePool {
public:
    static constexpr std::size_t kGranularity = 64;
    static constexpr std::size_t kLargestFrame = 2048;

    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace gf::detail
