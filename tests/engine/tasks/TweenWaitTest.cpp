// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/tasks/Tasks.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Checks that awaiting a tween tells whether it completed or was cut short. MoveAndWait starts a
// 0.1 s move and leaves the tween, the outcome and the object's x in fixture members, which the
// tests read after running time, killing the tween or destroying its object. A second wait
// overwrites them, so the outcome is cleared in between.
class TweenWaitTest : public EngineFixture {
protected:
    // Moves `object` to x = 1 in 0.1 s on the fixed step and records what the wait gave.
    Task<void> MoveAndWait(GameObject* object) {
        Tween tween = Tweens::Move(object->transform(), Vector3{1.f, 0.f, 0.f}, 0.1f).SetUpdate(UpdateMode::Fixed);
        // Stored before the wait suspends, so a test can kill the tween while the routine is
        // waiting.
        started = tween;
        result = co_await Tasks::WaitForTween(tween);
        positionOnResume = object->transform()->position().x;
    }

    Tween started;
    std::optional<bool> result;
    float positionOnResume = -1.f;
};

TEST_F(TweenWaitTest, ResumesWhenTheTweenCompletesWithItsEndValueApplied) {
    GameObject* object = GameObject::Create("mover");
    Task<void> task = MoveAndWait(object);
    RunSeconds(0.05);
    EXPECT_FALSE(result.has_value());
    RunSeconds(0.1);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_FLOAT_EQ(positionOnResume, 1.f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TweenWaitTest, KilledOrOrphanedTweensResumeWithFalse) {
    GameObject* killed = GameObject::Create("killed");
    Task<void> first = MoveAndWait(killed);
    started.Kill();
    // No frame runs after Kill, so the waiter was resumed inside that call; the destroyed object
    // below is given a frame first.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);

    result.reset();
    GameObject* doomed = GameObject::Create("doomed");
    Task<void> second = MoveAndWait(doomed);
    GameObject::Destroy(doomed);
    engine.RunFrame();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

TEST_F(TweenWaitTest, AnEndedTweenGivesItsOutcomeAtOnce) {
    GameObject* object = GameObject::Create("mover");
    Tween tween = Tweens::Move(object->transform(), Vector3{1.f, 0.f, 0.f}, 0.1f);
    tween.Kill(true);
    Task<bool> wait = Tasks::WaitForTween(tween);
    EXPECT_TRUE(wait.IsCompleted());
}

}  // namespace
}  // namespace gf::test
