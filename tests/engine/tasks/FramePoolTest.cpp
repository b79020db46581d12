// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/FramePool.h"

#include <gtest/gtest.h>

namespace gf::detail {
namespace {

// Checks that freed coroutine frames are handed out again within a size class: 100 and 120 bytes
// share a block, 200 bytes get another.
TEST(FramePoolTest, AFreedFrameServesTheNextOfItsSizeClass) {
    void* first = FramePool::Allocate(100);
    FramePool::Free(first, 100);
    void* second = FramePool::Allocate(120);  // same 128-byte class
    EXPECT_EQ(second, first);
    void* other = FramePool::Allocate(200);  // another class
    EXPECT_NE(other, first);
    FramePool::Free(second, 120);
    FramePool::Free(other, 200);

    // One byte over the largest pooled size must still yield usable memory, freed with the same
    // size.
    void* large = FramePool::Allocate(FramePool::kLargestFrame + 1);
    ASSERT_NE(large, nullptr);
    FramePool::Free(large, FramePool::kLargestFrame + 1);
}

}  // namespace
}  // namespace gf::detail
