// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "support/EngineFixture.h"

namespace gf {
namespace {

// Awaits a routine that itself waits 10 ms, and expects one frame of 1/60 s (about 16.7 ms) to
// carry the value 42 through both and complete the outer task.
class SmokeTest : public test::EngineFixture {};

Task<int> Answer() {
    co_await Tasks::Delay(10);
    co_return 42;
}

TEST_F(SmokeTest, DelayThenValue) {
    int got = 0;
    auto outer = [](int* out) -> Task<void> {
        auto t = Answer();
        *out = co_await t;
    }(&got);
    engine.RunFrame();
    EXPECT_EQ(got, 42);
    EXPECT_TRUE(outer.IsCompleted());
}

}  // namespace
}  // namespace gf
