// SPDX-License-Identifier: MIT
// Routines started during play reuse their frames: this test program counts its heap allocations.
#include "engine/tasks/Tasks.h"
#include "support/EngineFixture.h"
#include "support/HeapCount.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

class FrameHeapTest : public test::EngineFixture {};

Task<void> Slide(int frames) {
    for (int i = 0; i < frames; ++i) co_await Tasks::NextFrame();
}

// A swap: two slides side by side, then one back.
Task<void> Swap() {
    co_await Tasks::WhenAll(Slide(3), Slide(4));
    co_await Slide(2);
}

TEST_F(FrameHeapTest, ARoutineRunAgainTakesItsFramesFromThePool) {
    {
        auto first = Swap();
        engine.RunFrames(8);
        ASSERT_TRUE(first.IsCompleted());
    }  // its frame goes back to the pool

    const long long before = test::heapAllocations;
    auto again = Swap();
    engine.RunFrames(8);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(test::heapAllocations - before, 0);
}

}  // namespace
}  // namespace gf
