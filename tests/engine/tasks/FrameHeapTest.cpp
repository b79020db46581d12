// SPDX-License-Identifier: MIT
// Counts the heap allocations of this test program (it replaces the global operator new), to show that
// routines started during play reuse their frames.
#include "engine/tasks/Tasks.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

long long allocations = 0;

[[gnu::noinline]] void* Counted(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

    const long long before = allocations;
    auto again = Swap();
    engine.RunFrames(8);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(allocations - before, 0);
}

}  // namespace
}  // namespace gf
