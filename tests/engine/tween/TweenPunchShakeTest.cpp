// SPDX-License-Identifier: MIT
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gf {
namespace {

using test::TweenFixture;

// Checks punches and shakes, which move a property away from its start and bring it back. Table
// cases name a property, and Read, Prepare, StartPunch and StartShake turn that name into the
// matching transform field or tween call, so one test body serves position, rotation and scale.
// The tests step the tween and compare the offset from the start with limits or with values worked
// out by hand. Shakes depend on the seed, so tests that need a repeatable one set it just before
// creating the tween.
class TweenPunchShakeTest : public TweenFixture {
protected:
    // Offsets sampled every 0.02 s over a one-second shake.
    template <typename Case, typename Starter>
    std::vector<Vector3> RunShake(GameObject* g, const Case& c, Starter start);
};

enum class Property { Position, Rotation, Scale };

// Returns each property as a Vector3 so that offsets can be handled alike. A rotation fills only
// z, which matches how its punch and its bound are written.
Vector3 Read(GameObject* g, Property p) {
    switch (p) {
        case Property::Position:
            return g->transform()->localPosition;
        case Property::Rotation:
            return {0.f, 0.f, g->transform()->localEulerAngles.z};
        case Property::Scale:
            return g->transform()->localScale;
    }
    return {};
}

// The start values are away from the defaults, so a tween that ended at zero, or at scale one,
// instead of at its start would be noticed.
void Prepare(GameObject* g) {
    g->transform()->localPosition = {1.f, -2.f, 0.5f};
    g->transform()->localEulerAngles.z = 45.f;
    g->transform()->localScale = {1.5f, 1.5f, 1.f};
}

// For a rotation only punch.z is used, as the angle in degrees.
struct PunchCase {
    Property property;
    Vector3 punch;
    int vibrato;
    float elasticity;
};

Tween StartPunch(GameObject* g, const PunchCase& c, float duration) {
    switch (c.property) {
        case Property::Position:
            return Tweens::PunchPosition(g->transform(), c.punch, duration, c.vibrato, c.elasticity);
        case Property::Rotation:
            return Tweens::PunchRotation(g->transform(), c.punch.z, duration, c.vibrato, c.elasticity);
        case Property::Scale:
            return Tweens::PunchScale(g->transform(), c.punch, duration, c.vibrato, c.elasticity);
    }
    return {};
}

TEST_F(TweenPunchShakeTest, PunchSwingsTowardThePunchWithinItsElasticityAndEndsAtTheStart) {
    const PunchCase cases[] = {
        {Property::Position, {2.f, -1.f, 0.f}, 1, 0.f},  {Property::Position, {0.f, 3.f, 0.f}, 5, 0.5f},
        {Property::Rotation, {0.f, 0.f, 30.f}, 10, 1.f}, {Property::Rotation, {0.f, 0.f, -90.f}, 3, 0.f},
        {Property::Scale, {0.5f, 0.5f, 0.f}, 8, 1.f},    {Property::Scale, {-0.3f, 0.6f, 0.f}, 4, 0.25f},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.property) << " vibrato " << c.vibrato
                                          << " elasticity " << c.elasticity);
        GameObject* g = Make();
        Prepare(g);
        const Vector3 start = Read(g, c.property);
        // The largest component is not zero in these cases, so the division by reach below is
        // valid.
        const float reach = std::max({std::fabs(c.punch.x), std::fabs(c.punch.y), std::fabs(c.punch.z)});
        Tween t = StartPunch(g, c, 1.f);
        // Both begin at the opposite end of the possible range, so the samples soon replace them.
        float most = -1.f, least = 1.f;
        while (t.IsActive()) {
            Frame(0.02);
            const Vector3 off = Read(g, c.property) - start;
            // The offset is the punch times one factor: in [-elasticity, 1].
            const Vector3 dir = c.punch / reach;
            // Projects the offset on the punch to recover the factor. For punch (2, -1, 0), reach
            // is 2 and dir is (1, -0.5, 0); an offset of (1, -0.5, 0) gives 1.25 / 1.25 / 2 = 0.5,
            // half the punch.
            const float f = (off.x * dir.x + off.y * dir.y + off.z * dir.z) /
                            (dir.x * dir.x + dir.y * dir.y + dir.z * dir.z) / reach;
            // Rebuilding the offset from the factor shows that it has no part across the punch
            // direction, which the projection alone would hide.
            EXPECT_NEAR(Vector3::Distance(off, c.punch * f), 0.f, 1e-4f);
            EXPECT_LE(f, 1.f + 1e-5f);
            EXPECT_GE(f, -c.elasticity - 1e-5f);
            most = std::max(most, f);
            least = std::min(least, f);
        }
        EXPECT_EQ(Read(g, c.property), start) << "ends exactly at the start";
        EXPECT_GT(most, 0.5f) << "swings out toward the punch";
        // With elasticity 0 the factor may not go below zero at all, so there is no backswing to
        // look for. Otherwise the limit is well short of the full elasticity, because the swing
        // has already faded by the time it turns back.
        if (c.elasticity > 0.f) {
            EXPECT_LT(least, -0.4f * c.elasticity) << "swings back past the start";
        }
        engine.DestroyAllObjects();
    }
}

TEST_F(TweenPunchShakeTest, PunchFollowsTheDampedSine) {
    // offset = punch * (1 - t) * s, s = sin(2 pi vibrato t), negative s scaled by elasticity.
    GameObject* g = Make();
    Tweens::PunchPosition(g->transform(), {4.f, 0.f, 0.f}, 1.f, 1, 0.5f);
    // Quarter by quarter: s is 1 at t = 0.25, giving 4 * 0.75 = 3; 0 at the middle; -1 at t =
    // 0.75, giving -4 * 0.25 halved by the elasticity, which is -0.5; and 0 at the end.
    const float expected[] = {4.f * 0.75f, 0.f, -4.f * 0.25f * 0.5f, 0.f};
    for (float e : expected) {
        Frame(0.25);
        EXPECT_NEAR(g->transform()->localPosition.x, e, 1e-5f);
    }
}

TEST_F(TweenPunchShakeTest, VibratoCountsPerSecondWithAtLeastTwoHalfSwings) {
    // A 0.2 s wobble with vibrato 10 makes one full swing: out at 0.05 s, back past the start at 0.15 s.
    GameObject* wobble = Make();
    // Time is measured against the duration: 0.05 s of 0.2 s is t = 0.25, so the angle is 20 *
    // 0.75 = 15. At 0.15 s t is 0.75, and with elasticity 1 the backswing is not reduced: -20 *
    // 0.25 = -5.
    Tweens::PunchRotation(wobble->transform(), 20.f, 0.2f, 10, 1.f);
    Frame(0.05);
    EXPECT_NEAR(wobble->transform()->localEulerAngles.z, 20.f * 0.75f, 1e-3f);
    Frame(0.1);
    EXPECT_NEAR(wobble->transform()->localEulerAngles.z, -20.f * 0.25f, 1e-3f);

    // Vibrato 0 still makes the two half-swings of a jump.
    GameObject* jump = Make();
    // The first peak is again a quarter of the way through, so 0.05 s gives 0.1 * 0.75 = 0.075.
    Tweens::PunchPosition(jump->transform(), {0.f, 0.1f, 0.f}, 0.2f, 0, 0.2f);
    Frame(0.05);
    EXPECT_NEAR(jump->transform()->localPosition.y, 0.1f * 0.75f, 1e-5f);
}

struct ShakeCase {
    Property property;
    Vector2 strength;  // rotation: x is the angle
    int vibrato;
    float randomness;
    bool fadeOut;
};

// A rotation passes only strength.x on; the other two pass the strength of both axes.
Tween StartShake(GameObject* g, const ShakeCase& c, float duration) {
    switch (c.property) {
        case Property::Position:
            return Tweens::ShakePosition(g->transform(), duration, c.strength, c.vibrato, c.randomness,
                                         c.fadeOut);
        case Property::Rotation:
            return Tweens::ShakeRotation(g->transform(), duration, c.strength.x, c.vibrato, c.randomness,
                                         c.fadeOut);
        case Property::Scale:
            return Tweens::ShakeScale(g->transform(), duration, c.strength, c.vibrato, c.randomness,
                                      c.fadeOut);
    }
    return {};
}

// Case needs only a property member that Read accepts, and startShake is called with the object,
// the case and a duration of one second. The start is read after Prepare and before the tween
// exists, so each offset is measured from the prepared pose. The last sample is taken after the
// frame that ends the tween.
template <typename Case, typename Starter>
std::vector<Vector3> TweenPunchShakeTest::RunShake(GameObject* g, const Case& c, Starter startShake) {
    Prepare(g);
    const Vector3 start = Read(g, c.property);
    Tween t = startShake(g, c, 1.f);
    std::vector<Vector3> offsets;
    while (t.IsActive()) {
        Frame(0.02);
        offsets.push_back(Read(g, c.property) - start);
    }
    EXPECT_EQ(Read(g, c.property), start) << "ends exactly at the start";
    return offsets;
}

TEST_F(TweenPunchShakeTest, ShakeStaysWithinItsStrengthFadesOutAndEndsAtTheStart) {
    const ShakeCase cases[] = {
        {Property::Position, {1.f, 0.5f}, 10, 90.f, true},  {Property::Position, {2.f, 2.f}, 25, 0.f, false},
        {Property::Position, {0.3f, 0.f}, 5, 180.f, false}, {Property::Rotation, {20.f, 0.f}, 10, 90.f, true},
        {Property::Rotation, {15.f, 0.f}, 30, 45.f, false}, {Property::Scale, {0.2f, 0.2f}, 12, 90.f, true},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.property) << " vibrato " << c.vibrato
                                          << " randomness " << c.randomness << " fade " << c.fadeOut);
        // Seeding again for each case keeps its result independent of the cases before it.
        tweens().SetSeed(42);
        GameObject* g = Make();
        const auto offsets = RunShake(g, c, StartShake);
        // One second in steps of 0.02 s. The test stops here if the count is wrong, since the
        // limits below depend on sample i belonging to step i.
        ASSERT_EQ(offsets.size(), 50u);
        const bool angular = c.property == Property::Rotation;
        // An angular offset appears in z alone, a planar one in x and y. The zero components of
        // the bound therefore also check that nothing else moves.
        const Vector3 bound =
            angular ? Vector3{0.f, 0.f, c.strength.x} : Vector3{c.strength.x, c.strength.y, 0.f};
        float biggest = 0.f;
        for (size_t i = 0; i < offsets.size(); ++i) {
            const float t = static_cast<float>(i) * 0.02f;  // start of the sample's step
            // Key k has at most (1 - k / vibrato) of the strength; between keys the larger one bounds.
            const float fade = c.fadeOut ? std::min(1.f, 1.f - t + 1.f / static_cast<float>(c.vibrato)) : 1.f;
            // The key before a sample lies at most 1 / vibrato earlier, hence the added term in
            // fade. With vibrato 10 and i = 10, t is 0.2 and the limit is 1 - 0.2 + 0.1 = 0.9 of
            // the strength; near the start the sum would pass 1 and is capped.
            EXPECT_LE(std::fabs(offsets[i].x), bound.x * fade + 1e-5f) << i;
            EXPECT_LE(std::fabs(offsets[i].y), bound.y * fade + 1e-5f) << i;
            EXPECT_LE(std::fabs(offsets[i].z), bound.z * fade + 1e-5f) << i;
            biggest = std::max(biggest, offsets[i].Length() / bound.Length());
        }
        // A shake that never moved would satisfy the limits above, so some sample must reach a
        // fair part of the strength.
        EXPECT_GT(biggest, 0.3f) << "it does shake";
        engine.DestroyAllObjects();
    }
}

TEST_F(TweenPunchShakeTest, ShakeIsTheSameForTheSameSeedWhateverTheStepping) {
    const ShakeCase c{Property::Position, {1.f, 1.f}, 10, 90.f, true};
    tweens().SetSeed(7);
    GameObject* a = Make("a");
    Prepare(a);
    const Vector3 start = a->transform()->localPosition;
    Tweens::ShakePosition(a->transform(), 1.f, c.strength, c.vibrato, c.randomness, c.fadeOut);
    // Both tweens first run after this second call, so they can match only if a shake's randomness
    // is settled when it is created, not when it first moves.
    tweens().SetSeed(7);
    GameObject* b = Make("b");
    Prepare(b);
    Tweens::ShakePosition(b->transform(), 1.f, c.strength, c.vibrato, c.randomness, c.fadeOut)
        .SetUpdate(UpdateMode::Fixed);
    // Frame tweens on 0.1 s frames, fixed ones on 0.02 s steps: the same times are sampled.
    Vector3 atHalf;
    // Nine frames stop at 0.9 s, before the end, where the two would agree simply by being back at
    // the start.
    for (int i = 0; i < 9; ++i) {
        Frame(0.1);
        const Vector3 pa = a->transform()->localPosition;
        // The fifth frame ends at 0.5 s; this position is compared with the replay at the end of
        // the test.
        if (i == 4) atHalf = pa;
        EXPECT_NEAR(Vector3::Distance(pa, b->transform()->localPosition), 0.f, 1e-4f) << i;
        // Shows that the pair really moves, so their agreement is not that of two objects standing
        // still.
        if (i == 2) {
            EXPECT_GT(Vector3::Distance(pa, start), 1e-3f);
        }
    }
    tweens().SetSeed(8);
    GameObject* other = Make("other");
    Prepare(other);
    Tweens::ShakePosition(other->transform(), 1.f, c.strength, c.vibrato, c.randomness, c.fadeOut);
    tweens().SetSeed(7);
    GameObject* again = Make("again");
    Prepare(again);
    Tweens::ShakePosition(again->transform(), 1.f, c.strength, c.vibrato, c.randomness, c.fadeOut);
    // The new pair uses 0.25 s frames where the first shake used 0.1 s ones. After two of them it
    // has also reached 0.5 s, so atHalf must come out again.
    Frame(0.25);
    EXPECT_GT(Vector3::Distance(other->transform()->localPosition, again->transform()->localPosition), 1e-3f)
        << "another seed, another shake";
    Frame(0.25);
    EXPECT_NEAR(Vector3::Distance(again->transform()->localPosition, atHalf), 0.f, 1e-4f)
        << "seed 7 again replays the first shake";
}

TEST_F(TweenPunchShakeTest, WithoutRandomnessEachJoltReversesThePreviousOne) {
    GameObject* g = Make();
    Tweens::ShakeRotation(g->transform(), 1.f, 10.f, 4, 0.f, false);
    GameObject* p = Make();
    Tweens::ShakePosition(p->transform(), 1.f, 2.f, 4, 0.f, false);
    // Vibrato 4 over one second places a key at each 0.25 s. Without fading the jolts keep the
    // full 10 degrees, and the last key is the return to the start.
    const float angles[] = {10.f, -10.f, 10.f, 0.f};
    Vector3 first;
    for (int i = 0; i < 4; ++i) {
        Frame(0.25);  // exactly on the keys
        EXPECT_NEAR(g->transform()->localEulerAngles.z, angles[i], 1e-4f) << i;
        const Vector3 pos = p->transform()->localPosition;
        if (i == 0) {
            // The direction of the first jolt is not known in advance, only its length, so it
            // becomes the reference for the next two: reversed at i = 1, the same again at i = 2.
            first = pos;
            EXPECT_NEAR(pos.Length(), 2.f, 1e-4f) << "a planar jolt has the full strength";
        } else if (i < 3) {
            EXPECT_NEAR(Vector3::Distance(pos, first * (i % 2 ? -1.f : 1.f)), 0.f, 1e-4f) << i;
        } else {
            EXPECT_EQ(pos, Vector3{});
        }
    }
}

}  // namespace
}  // namespace gf
