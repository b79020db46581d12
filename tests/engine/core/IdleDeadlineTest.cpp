// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Tasks.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

class IdleDeadlineTest : public test::EngineFixture {};

Task<void> WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await Tasks::NextFrame();
}

Task<void> WaitMilliseconds(int milliseconds, DelayTiming timing = DelayTiming::GameTime) {
    co_await Tasks::Delay(milliseconds, {}, timing);
}

// What the window may sleep for: nothing due sleeps until input, any frame-by-frame work not at all,
// and a delay or a request until it is due.
TEST_F(IdleDeadlineTest, TheNextDeadlineIsTheSoonestWaitOrRequest) {
    engine.RunFrame();
    EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "nothing waits";

    Task<void> delay = WaitMilliseconds(500);
    engine.RunFrame();
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.5 - 1.0 / 60, 1e-3) << "a delay, one frame in";
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(engine.SecondsUntilDue(), 2 * (0.5 - 1.0 / 60), 1e-3) << "game time runs at half speed";
    Time::SetTimeScale(0.f);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "paused game time never comes due";
    Time::SetTimeScale(1.f);

    engine.RequestFrameWithin(0.1);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.1, 1e-9) << "a component asks sooner";
    engine.RunFrame();
    EXPECT_GT(engine.SecondsUntilDue(), 0.4) << "requests last one frame";

    {
        Task<void> frames = WaitFrames(2);
        EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "a routine on the next frame";
        RunSeconds(0.1);
    }
    GameObject* object = GameObject::Create("moving");
    Tweens::MoveX(object->transform(), 1.f, 0.2f);
    EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "a running tween";
    RunSeconds(0.5);
    EXPECT_TRUE(delay.IsCompleted());
    EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "all done";
}

// A sleep the loop chose is not lag: the frame after it counts all of it, so a delay that the sleep
// waited for is due at once; a long frame that nobody chose stays capped.
TEST_F(IdleDeadlineTest, AChosenSleepCountsInFullAndLagStaysCapped) {
    engine.RunFrame();
    Task<void> delay = WaitMilliseconds(3000);
    engine.RunFrame();
    const double fixedBefore = Time::fixedTime();
    clock->Advance(3.0);
    engine.RunFrame();
    EXPECT_FALSE(delay.IsCompleted()) << "3 s of lag count as a third of a second";
    EXPECT_NEAR(Time::fixedTime() - fixedBefore, Time::kMaximumDeltaTime, 0.021);

    // The window sleeps whole milliseconds, rounded up.
    const double sleep = std::ceil(engine.SecondsUntilDue() * 1000.0) / 1000.0;
    EXPECT_GT(sleep, 2.5);
    engine.NoteIdleWait(sleep);
    clock->Advance(sleep);
    engine.RunFrame();
    EXPECT_TRUE(delay.IsCompleted());
}

}  // namespace
}  // namespace gf
