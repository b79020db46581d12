// SPDX-License-Identifier: MIT
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gf {
namespace {

using test::AnchoredProbe;
using test::ColorProbe;
using test::TweenFixture;

using Sample = std::array<float, 4>;

// Checks which values tweens produce: the eases, the transform and component properties, the
// generic getter and setter form, and the options for delay, relative ends and zero duration.
// Eases and motions come from tables that one loop plays in quarter-second frames, comparing each
// frame with the expected share of the way. Values on the way are compared within a tolerance,
// while the end must be met exactly or much more closely. Each motion case brings its own starter
// and reader, so that loop needs no knowledge of the property.
class TweenValuesTest : public TweenFixture {};

struct EaseCase {
    Ease ease;
    // Share of the way covered at each quarter of the duration. It may pass 1, as OutBack does.
    float at25, at50, at75;
};

// Reference values of the textbook formulas at t = 0.25, 0.5, 0.75.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},
    {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::OutQuint, 0.762695f, 0.96875f, 0.999023f},
    {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
};

TEST_F(TweenValuesTest, EveryEaseFollowsItsFormulaAndLandsOnTheEnd) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, because a formula that merely came close would leave a
        // finished tween slightly off its target.
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);

        // Starting at 2 rather than 0 shows that the ease scales the distance and not the end
        // value. OutBack at half time gives 2 + 8 * 1.087697, about 10.70, beyond the end of 10.
        float value = 2.f;
        Tween t = Tweens::Value(
                      nullptr, [&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
                      .SetEase(c.ease);
        for (float expected : {c.at25, c.at50, c.at75}) {
            Frame(0.25);
            EXPECT_NEAR(value, 2.f + 8.f * expected, 1e-4f);
        }
        Frame(0.25);
        EXPECT_EQ(value, 10.f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
    }
}

// A target property tweened from `start` toward `end` over one second, linearly.
struct MotionCase {
    // Shown by SCOPED_TRACE when the case fails.
    std::string name;
    // Sets up the object first and then creates the tween, so the start value is already in place.
    std::function<Tween(GameObject*)> start;
    std::function<Sample(GameObject*)> read;
    // What read should give before the first frame. Together with to it fixes the expected path,
    // which can differ from the end passed to the tween, as with the shortest rotations.
    Sample from;
    Sample to;
};

// Fills the unused fourth place with 0, so that vectors compare in the same way as colours.
Sample Of(Vector3 v) { return {v.x, v.y, v.z, 0.f}; }

// The cases are returned and run later, so those that need underParent capture it by copy; a
// reference to this function's local would be dead by then.
std::vector<MotionCase> MotionCases() {
    auto local = [](GameObject* g) { return Of(g->transform()->localPosition); };
    auto world = [](GameObject* g) { return Of(g->transform()->position()); };
    auto scale = [](GameObject* g) { return Of(g->transform()->localScale); };
    auto localZ = [](GameObject* g) { return Sample{g->transform()->localEulerAngles.z, 0.f, 0.f, 0.f}; };
    auto worldZ = [](GameObject* g) { return Sample{g->transform()->eulerAngles().z, 0.f, 0.f, 0.f}; };
    // Objects under a moved, scaled, turned parent show world and local tweens apart.
    auto underParent = [](GameObject* g) {
        // After SetParent the child keeps its local pose, so in the world it stands at (10, 0, 0)
        // with 30 degrees. The world cases use these as their from values.
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->localPosition = {10.f, 0.f, 0.f};
        parent->transform()->localScale = {2.f, 2.f, 1.f};
        parent->transform()->localEulerAngles.z = 30.f;
        g->SetParent(parent);
    };
    return {
        {"move in world space",
         [=](GameObject* g) {
             underParent(g);
             // The end is a world position. Taken as a local one it would be doubled, turned by 30
             // degrees and shifted by the parent, and so land elsewhere.
             return Tweens::Move(g->transform(), {20.f, 4.f, 0.f}, 1.f);
         },
         world,
         {10.f, 0.f, 0.f, 0.f},
         {20.f, 4.f, 0.f, 0.f}},
        {"local move",
         [](GameObject* g) {
             g->transform()->localPosition = {1.f, 1.f, 0.f};
             return Tweens::LocalMove(g->transform(), {3.f, -1.f, 2.f}, 1.f);
         },
         local,
         {1.f, 1.f, 0.f, 0.f},
         {3.f, -1.f, 2.f, 0.f}},
        {"move x leaves y and z",
         [](GameObject* g) {
             // Three different values, so that mixing up or overwriting an axis changes the
             // reading.
             g->transform()->localPosition = {1.f, 2.f, 3.f};
             return Tweens::MoveX(g->transform(), 5.f, 1.f);
         },
         world,
         {1.f, 2.f, 3.f, 0.f},
         {5.f, 2.f, 3.f, 0.f}},
        {"move y in world space under a parent",
         [=](GameObject* g) {
             underParent(g);
             // Because the parent is turned, a straight world path along y needs both local x and
             // local y to change; world x must still read 10 throughout.
             return Tweens::MoveY(g->transform(), -6.f, 1.f);
         },
         world,
         {10.f, 0.f, 0.f, 0.f},
         {10.f, -6.f, 0.f, 0.f}},
        {"local move z",
         [](GameObject* g) { return Tweens::LocalMoveZ(g->transform(), -2.f, 1.f); },
         local,
         {0.f, 0.f, 0.f, 0.f},
         {0.f, 0.f, -2.f, 0.f}},
        {"local move x under a parent is local",
         [=](GameObject* g) {
             underParent(g);
             // Read in local space: 4 is reached there, whatever the parent does to the world
             // position.
             return Tweens::LocalMoveX(g->transform(), 4.f, 1.f);
         },
         local,
         {0.f, 0.f, 0.f, 0.f},
         {4.f, 0.f, 0.f, 0.f}},
        {"scale to a vector",
         [](GameObject* g) {
             // Naming Vector3 selects the per-axis form; the next case passes a single float for a
             // uniform scale.
             return Tweens::Scale(g->transform(), Vector3{3.f, 2.f, 1.f}, 1.f);
         },
         scale,
         {1.f, 1.f, 1.f, 0.f},
         {3.f, 2.f, 1.f, 0.f}},
        {"uniform scale",
         [](GameObject* g) { return Tweens::Scale(g->transform(), 0.f, 1.f); },
         scale,
         {1.f, 1.f, 1.f, 0.f},
         {0.f, 0.f, 0.f, 0.f}},
        {"full rotation travels 720 degrees",
         [](GameObject* g) { return Tweens::LocalRotate(g->transform(), 720.f, 1.f, RotateMode::Full); },
         localZ,
         {0.f, 0.f, 0.f, 0.f},
         {720.f, 0.f, 0.f, 0.f}},
        {"full rotation backwards past a turn",
         [](GameObject* g) {
             // Full mode goes to the number given, here 540 degrees backwards. The reading is not
             // wrapped into one turn: after a quarter it is 90 - 135 = -45.
             g->transform()->localEulerAngles.z = 90.f;
             return Tweens::LocalRotate(g->transform(), -450.f, 1.f, RotateMode::Full);
         },
         localZ,
         {90.f, 0.f, 0.f, 0.f},
         {-450.f, 0.f, 0.f, 0.f}},
        {"shortest rotation crosses 360 forwards",
         [](GameObject* g) {
             // The plain difference is -340 degrees, and the short way round is +20, so the angle
             // passes 360 and ends at 370 rather than at 10.
             g->transform()->localEulerAngles.z = 350.f;
             return Tweens::LocalRotate(g->transform(), 10.f, 1.f);
         },
         localZ,
         {350.f, 0.f, 0.f, 0.f},
         {370.f, 0.f, 0.f, 0.f}},
        {"shortest rotation crosses 0 backwards",
         [](GameObject* g) {
             // The mirror case: +340 becomes -20 and the angle ends at -10. By the same rule, the
             // next case's 720 is a difference of whole turns, which leaves nothing to travel.
             g->transform()->localEulerAngles.z = 10.f;
             return Tweens::LocalRotate(g->transform(), 350.f, 1.f);
         },
         localZ,
         {10.f, 0.f, 0.f, 0.f},
         {-10.f, 0.f, 0.f, 0.f}},
        {"shortest rotation of 720 does not turn",
         [](GameObject* g) { return Tweens::LocalRotate(g->transform(), 720.f, 1.f); },
         localZ,
         {0.f, 0.f, 0.f, 0.f},
         {0.f, 0.f, 0.f, 0.f}},
        {"world rotation under a turned parent",
         [=](GameObject* g) {
             underParent(g);
             // The parent contributes 30 of the 90 degrees, so the child's own angle has to end at
             // 60.
             return Tweens::Rotate(g->transform(), 90.f, 1.f, RotateMode::Full);
         },
         worldZ,
         {30.f, 0.f, 0.f, 0.f},
         {90.f, 0.f, 0.f, 0.f}},
        {"anchored move",
         [](GameObject* g) {
             auto* probe = g->AddComponent<AnchoredProbe>();
             probe->position = {100.f, 50.f};
             return Tweens::AnchoredMove(probe, {-100.f, 150.f}, 1.f);
         },
         [](GameObject* g) {
             const Vector2 p = g->GetComponent<AnchoredProbe>()->position;
             return Sample{p.x, p.y, 0.f, 0.f};
         },
         {100.f, 50.f, 0.f, 0.f},
         {-100.f, 150.f, 0.f, 0.f}},
        {"fade changes alpha only",
         [](GameObject* g) {
             auto* probe = g->AddComponent<ColorProbe>();
             // The three colour channels differ from one another, so a fade that touched any of
             // them would show in the sample.
             probe->color = {0.5f, 0.25f, 1.f, 1.f};
             return Tweens::Fade(probe, 0.2f, 1.f);
         },
         [](GameObject* g) {
             const Color c = g->GetComponent<ColorProbe>()->color;
             return Sample{c.r, c.g, c.b, c.a};
         },
         {0.5f, 0.25f, 1.f, 1.f},
         {0.5f, 0.25f, 1.f, 0.2f}},
        {"colour",
         [](GameObject* g) {
             // The from value of this case relies on the probe's initial colour being opaque
             // white.
             auto* probe = g->AddComponent<ColorProbe>();
             return Tweens::ColorTo(probe, {0.f, 0.5f, 0.f, 0.f}, 1.f);
         },
         [](GameObject* g) {
             const Color c = g->GetComponent<ColorProbe>()->color;
             return Sample{c.r, c.g, c.b, c.a};
         },
         {1.f, 1.f, 1.f, 1.f},
         {0.f, 0.5f, 0.f, 0.f}},
    };
}

TEST_F(TweenValuesTest, PropertiesPassThroughTheLinearPathAndEndExactly) {
    for (const MotionCase& c : MotionCases()) {
        SCOPED_TRACE(c.name);
        GameObject* g = Make();
        // Replaces the default ease, since the expected path below is a straight line in time.
        Tween t = c.start(g).SetEase(Ease::Linear);
        for (float at : {0.25f, 0.5f, 0.75f}) {
            Frame(0.25);
            const Sample got = c.read(g);
            // All four places are checked in each case, including the padding and the components
            // that should stay still.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(got[i], c.from[i] + (c.to[i] - c.from[i]) * at, 2e-4f) << i;
        }
        Frame(0.25);
        const Sample got = c.read(g);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.to[i], 1e-5f) << i;
        EXPECT_TRUE(t.IsComplete());
        engine.DestroyAllObjects();
    }
}

TEST_F(TweenValuesTest, GenericValuesOfEveryTypeReachTheirEndExactly) {
    GameObject* owner = Make();
    float f = 0.f;
    Vector2 v2;
    Vector3 v3{1.f, 1.f, 1.f};
    Color color;
    Tweens::Value(
        owner, [&] { return f; }, [&](float v) { f = v; }, 3.f, 0.5f);
    Tweens::Value(
        owner, [&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{-1.f, 7.f}, 0.5f);
    Tweens::Value(
        owner, [&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{0.f, 2.f, -3.f}, 0.5f);
    Tweens::Value(
        owner, [&] { return color; }, [&](Color c) { color = c; }, Color{0.f, 0.f, 0.f, 0.5f}, 0.5f);
    // Half of the 0.5 s has passed, where OutQuad has covered 0.75 of the way: f is 2.25 and v2.y
    // is 5.25.
    Frame(0.25);
    EXPECT_NEAR(f, 3.f * 0.75f, 1e-5f) << "default ease is OutQuad";
    EXPECT_NEAR(v2.y, 7.f * 0.75f, 1e-5f);
    Frame(0.25);
    // From here on the comparisons are exact for each of the four value types.
    EXPECT_EQ(f, 3.f);
    EXPECT_EQ(v2, (Vector2{-1.f, 7.f}));
    EXPECT_EQ(v3, (Vector3{0.f, 2.f, -3.f}));
    EXPECT_EQ(color, (Color{0.f, 0.f, 0.f, 0.5f}));
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenValuesTest, StartValueIsTakenWhenTheDelayEnds) {
    GameObject* g = Make();
    Tween t = Tweens::LocalMoveX(g->transform(), 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame(0.25);
    EXPECT_EQ(g->transform()->localPosition.x, 0.f) << "waiting for the delay";
    // Moves the object while the tween still waits. If the start had been taken at creation, the
    // motion would begin from 0.
    g->transform()->localPosition.x = 4.f;
    // Total time is now 0.75 s, of which 0.25 s lies past the delay, so a quarter of the remaining
    // 6 is added to 4 and x is 5.5.
    Frame(0.5);
    EXPECT_NEAR(g->transform()->localPosition.x, 4.f + 6.f * 0.25f, 1e-5f) << "started at 0.5 s from 4";
    // Reaches 1.5 s, the delay plus the full second.
    Frame(0.75);
    EXPECT_EQ(g->transform()->localPosition.x, 10.f);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenValuesTest, RelativeEndIsAddedToTheStart) {
    GameObject* g = Make();
    g->transform()->localPosition = {2.f, 1.f, 0.f};
    g->transform()->localEulerAngles.z = 30.f;
    // The vector is a change and not a position: (2, 1, 0) plus (1, -1, 0) gives (3, 0, 0).
    Tweens::LocalMove(g->transform(), {1.f, -1.f, 0.f}, 0.5f).SetRelative();
    Tweens::LocalRotate(g->transform(), 400.f, 0.5f, RotateMode::Full).SetRelative();
    Frame(0.5);
    EXPECT_EQ(g->transform()->localPosition, (Vector3{3.f, 0.f, 0.f}));
    // 30 + 400, kept as it is and not reduced to 70.
    EXPECT_EQ(g->transform()->localEulerAngles.z, 430.f);
}

TEST_F(TweenValuesTest, ZeroDurationAppliesTheEndOnItsFirstUpdate) {
    GameObject* g = Make();
    int completions = 0;
    // The two tweens drive different axes of one transform, so each clock can be read separately.
    Tween frame = Tweens::LocalMoveX(g->transform(), 5.f, 0.f).OnComplete([&] { ++completions; });
    Tween fixed = Tweens::LocalMoveY(g->transform(), 7.f, 0.f).SetUpdate(UpdateMode::Fixed);
    EXPECT_EQ(g->transform()->localPosition.x, 0.f) << "nothing happens before the first update";
    engine.RunFrame();  // 1/60 s: a frame but no fixed step yet
    EXPECT_EQ(g->transform()->localPosition.x, 5.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(frame.IsActive());
    EXPECT_EQ(g->transform()->localPosition.y, 0.f);
    // A zero duration does not let the tween skip ahead of its own clock: with no fixed step so
    // far, it is still waiting.
    EXPECT_TRUE(fixed.IsActive());
    // Two frames add up to about 0.033 s, enough for the first 0.02 s fixed step.
    engine.RunFrame();
    EXPECT_EQ(g->transform()->localPosition.y, 7.f);
    EXPECT_TRUE(fixed.IsComplete());
}

}  // namespace
}  // namespace gf
