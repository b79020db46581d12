// SPDX-License-Identifier: MIT
#include "TweenFixture.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

using test::TweenFixture;
using ::testing::ElementsAre;

// Checks when tweens advance and how time is shared out between loops, clocks and chained tweens.
// Most tests animate a plain float through ValueTween, whose linear motion makes the expected
// value a simple share of the elapsed time, and step the engine by chosen amounts. Callbacks count
// loops or note the fixed time, which shows in which step something ended as well as where the
// value stands.
class TweenTimingTest : public TweenFixture {
protected:
    // Keeps the bare pointer and has no owning object, so the float must outlive the tween. The
    // linear ease is only a default: a caller may chain another SetEase, as the loop test does.
    Tween ValueTween(float* value, float to, float duration) {
        return Tweens::Value(
                   nullptr, [value] { return *value; }, [value](float v) { *value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

struct LoopCase {
    std::string name;
    LoopType type;
    Ease ease;
    std::vector<float> quarters;  // value after each 0.25 s of three one-second loops from 0 to 10
};

TEST_F(TweenTimingTest, LoopsRepeatRestartYoyoOrAddTheChange) {
    // A finished loop shows the start of the next one, so restart reads 0 after quarter 4, yet 10
    // after quarter 12, where no loop follows. In the eased yoyo, quarter 5 is 0.25 s into the way
    // back and equals the forward value at 0.75: 10 * 0.75 * 0.75 = 5.625. Incremental adds 10 for
    // each finished loop, so quarter 5 is 10 + 2.5.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, Ease::Linear, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        {"yoyo", LoopType::Yoyo, Ease::Linear, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
        // Backward loops play the forward motion in reverse time.
        {"yoyo eased",
         LoopType::Yoyo,
         Ease::InQuad,
         {0.625f, 2.5f, 5.625f, 10, 5.625f, 2.5f, 0.625f, 0, 0.625f, 2.5f, 5.625f, 10}},
        {"incremental",
         LoopType::Incremental,
         Ease::Linear,
         {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.f;
        int steps = 0;
        Tween t = ValueTween(&value, 10.f, 1.f).SetEase(c.ease).SetLoops(3, c.type).OnStepComplete([&] {
            ++steps;
        });
        for (size_t i = 0; i < c.quarters.size(); ++i) {
            // Checked before each step, the last included, so a tween that ended early would be
            // caught.
            EXPECT_TRUE(t.IsActive()) << i;
            Frame(0.25);
            EXPECT_NEAR(value, c.quarters[i], 1e-4f) << "after quarter " << i + 1;
        }
        EXPECT_TRUE(t.IsComplete());
        // The last loop reports its step too, as well as completing the tween.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(t.CompletedLoops(), 3);
    }
}

TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
    float value = 0.f;
    int steps = 0;
    Tween t = ValueTween(&value, 10.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 10.25 s is ten whole loops and a quarter of the eleventh.
    Frames(10.25, 0.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(value, 2.5f, 1e-4f) << "loop 11 runs forwards";
    t.Kill(true);
    EXPECT_EQ(value, 10.f) << "completing an endless tween ends its current loop";
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTimingTest, FrameUnscaledAndFixedTweensFollowTheirOwnClocks) {
    Time::SetTimeScale(0.5f);
    float frame = 0.f, unscaled = 0.f, fixed = 0.f;
    ValueTween(&frame, 1.f, 1.f);
    ValueTween(&unscaled, 1.f, 1.f).SetUpdate(UpdateMode::UnscaledFrame);
    ValueTween(&fixed, 1.f, 1.f).SetUpdate(UpdateMode::Fixed);
    // The 0.01 s not used by the two steps is kept. With the next 0.05 s it makes 0.06 s, so three
    // more steps follow and the fixed tween reaches 0.1.
    Frame(0.1);  // 0.05 s of game time: two fixed steps
    EXPECT_NEAR(frame, 0.05f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.1f, 1e-5f);
    EXPECT_NEAR(fixed, 0.04f, 1e-5f);
    Frame(0.1);  // 0.1 s of game time: five fixed steps
    EXPECT_NEAR(frame, 0.1f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.2f, 1e-5f);
    EXPECT_NEAR(fixed, 0.1f, 1e-5f);
}

TEST_F(TweenTimingTest, FixedTweensRunAfterFixedUpdateAndFrameTweensBeforeLateUpdate) {
    // Records what each engine callback sees, which reveals the order within a frame. The second
    // frame has two fixed steps: FixedUpdate reads 0.02 and then 0.04, one step behind each time,
    // because the tween advances after it. Update then reads 0.06.
    struct Reader : Component {
        void FixedUpdate() override { fixedSeen.push_back(*fixed); }
        void Update() override {
            updateSeen.push_back(*fixed);
            // Update runs in both frames, but the two tweens must be made only in the first.
            if (!started) {
                started = true;
                // Made in Update: the frame tween moves this frame, the fixed one from the next step.
                Tweens::Value(
                    nullptr, [this] { return *frame; }, [this](float v) { *frame = v; }, 1.f, 1.f)
                    .SetEase(Ease::Linear);
                Tweens::Value(
                    nullptr, [this] { return *late; }, [this](float v) { *late = v; }, 1.f, 1.f)
                    .SetEase(Ease::Linear)
                    .SetUpdate(UpdateMode::Fixed);
            }
        }
        // Seeing 0.02 already in the first frame means the tween made in Update was advanced
        // before this call.
        void LateUpdate() override { lateSeen.push_back(*frame); }
        float* fixed = nullptr;
        float* frame = nullptr;
        float* late = nullptr;
        bool started = false;
        std::vector<float> fixedSeen, updateSeen, lateSeen;
    };
    float fixed = 0.f, frame = 0.f, late = 0.f;
    auto* reader = Make()->AddComponent<Reader>();
    reader->fixed = &fixed;
    reader->frame = &frame;
    reader->late = &late;
    ValueTween(&fixed, 1.f, 1.f).SetUpdate(UpdateMode::Fixed);
    Frame(0.02);
    Frame(0.04);
    using ::testing::FloatNear;
    EXPECT_THAT(reader->fixedSeen, ElementsAre(0.f, FloatNear(0.02f, 1e-6f), FloatNear(0.04f, 1e-6f)));
    EXPECT_THAT(reader->updateSeen, ElementsAre(FloatNear(0.02f, 1e-6f), FloatNear(0.06f, 1e-6f)));
    EXPECT_THAT(reader->lateSeen, ElementsAre(FloatNear(0.02f, 1e-6f), FloatNear(0.06f, 1e-6f)));
    EXPECT_NEAR(late, 0.04f, 1e-6f) << "two fixed steps after the frame it was made in";
}

TEST_F(TweenTimingTest, TimeLeftAtTheEndOfALoopCarriesIntoTheNext) {
    // Loops of 0.03 s on 0.02 s steps: four loops take exactly six steps, not eight.
    float value = 0.f;
    std::vector<double> loopEnds;
    // The step at 0.04 s is 0.01 s into loop 2, hence the value 1. The step at 0.06 s ends loop 2
    // exactly and shows 0, the start of loop 3.
    Tween t = ValueTween(&value, 3.f, 0.03f).SetUpdate(UpdateMode::Fixed).SetLoops(4).OnStepComplete([&] {
        // Reads the time of the step, not the exact loop end: the third loop ends at 0.09 s but is
        // noted at 0.10 s.
        loopEnds.push_back(Time::fixedTime());
    });
    const float expected[] = {2.f, 1.f, 0.f, 2.f, 1.f, 3.f};
    for (float e : expected) {
        Frame(0.02);
        EXPECT_NEAR(value, e, 1e-3f);
    }
    EXPECT_TRUE(t.IsComplete());
    EXPECT_THAT(loopEnds, ElementsAre(::testing::DoubleNear(0.04, 1e-6), ::testing::DoubleNear(0.06, 1e-6),
                                      ::testing::DoubleNear(0.10, 1e-6), ::testing::DoubleNear(0.12, 1e-6)));
}

TEST_F(TweenTimingTest, TweenStartedOnCompletionGetsTheLeftoverTime) {
    float value = 0.f;
    double secondDone = -1.0;
    ValueTween(&value, 3.f, 0.03f).SetUpdate(UpdateMode::Fixed).OnComplete([&] {
        ValueTween(&value, 0.f, 0.03f).SetUpdate(UpdateMode::Fixed).OnComplete([&] {
            secondDone = Time::fixedTime();
        });
    });
    Frame(0.02);
    Frame(0.02);  // first ends 0.01 s into this step
    // The follow-up already holds 0.01 s but has not yet written a value; it would have shown 2.
    EXPECT_EQ(value, 3.f);
    Frame(0.02);  // second: 0.01 + 0.02 = its whole 0.03 s
    EXPECT_EQ(value, 0.f);
    // Without the leftover, the second tween would need a further step and finish at 0.08 s.
    EXPECT_NEAR(secondDone, 0.06, 1e-6);
}

TEST_F(TweenTimingTest, OneLongStepRunsThroughSeveralLoopsAndStopsAtTheEnd) {
    float value = 0.f;
    int steps = 0;
    Tween t = ValueTween(&value, 1.f, 0.1f).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // Two loops of 0.1 s fit, and the other 0.05 s is half of the third, which runs forwards
    // again.
    Frame(0.25);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frame(0.25);
    // The remaining 0.2 s would be enough for more loops, but the count stops at three.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(value, 1.f);
    EXPECT_TRUE(t.IsComplete());
}

}  // namespace
}  // namespace gf
