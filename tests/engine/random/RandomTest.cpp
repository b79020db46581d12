// SPDX-License-Identifier: MIT
#include "engine/random/Random.h"

#include <climits>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <numeric>
#include <vector>

namespace gf {
namespace {

// Expected values come from an independent reimplementation of SplitMix32 + xoshiro128**.
TEST(RandomTest, SeedGivesFixedSequence) {
    struct Case {
        uint32_t seed;
        std::vector<uint32_t> first;
    };
    const Case cases[] = {
        {42, {2837322924u, 544945897u, 479756282u, 3500138142u}},
        {0, {3809008728u, 1133695204u}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(random.NextUInt(), c.first[i]) << c.seed << " #" << i;
    }
}

// SetState goes past the seeding, so this checks the generator step alone. The output is rotl(s1 *
// 5, 7) * 9: with s1 = 2 that is 10, then 1280, then 11520. The step leaves s1 = 2 ^ (3 ^ 1) = 0,
// hence the second output 0; next s1 = 1029, giving 5145, 658560 and 5927040.
TEST(RandomTest, GeneratorMatchesPublishedXoshiro128StarStar) {
    Random random;
    random.SetState({{1, 2, 3, 4}});
    EXPECT_EQ(random.NextUInt(), 11520u);
    EXPECT_EQ(random.NextUInt(), 0u);
    EXPECT_EQ(random.NextUInt(), 5927040u);
}

// Pins the mapping from raw numbers to results, so a change in how Range or Shuffle uses the
// generator shows up even when bounds and distribution stay right.
TEST(RandomTest, RangesAndShuffleAreFixedForASeed) {
    Random dice(12345);
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i) rolls.push_back(dice.Range(0, 6));
    EXPECT_EQ(rolls, (std::vector<int>{0, 0, 5, 5, 5, 1, 5, 2}));

    Random shifted(12345);
    std::vector<int> offsets;
    for (int i = 0; i < 8; ++i) offsets.push_back(shifted.Range(-5, 5));
    EXPECT_EQ(offsets, (std::vector<int>{-4, -4, 4, 3, 4, -2, 3, -1}));

    Random shuffler(7);
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    shuffler.Shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{0, 5, 6, 8, 9, 7, 1, 3, 4, 2}));
}

// Seeding the shared generator first makes the test independent of what ran before it. The state
// saved between the two draws must replay the second one without the first.
TEST(RandomTest, InitStateRestartsTheSequenceAndStateRoundTrips) {
    Random& global = Random::Global();
    global.InitState(99);
    const uint32_t first = global.NextUInt();
    const Random::State afterFirst = global.GetState();
    const uint32_t second = global.NextUInt();
    global.InitState(99);
    EXPECT_EQ(global.NextUInt(), first);
    global.SetState(afterFirst);
    EXPECT_EQ(global.NextUInt(), second);
}

TEST(RandomTest, IntegerRangesStayInBounds) {
    struct Case {
        int min;
        int max;
    };
    // The wide cases have a span that does not fit an int: INT_MIN to INT_MAX is 4294967295 and
    // the last one 2147483655, so max - min must not be computed in signed arithmetic.
    const Case cases[] = {{0, 1},
                          {0, 6},
                          {-3, 4},
                          {-10, -2},
                          {INT_MIN, INT_MAX},
                          {INT_MIN, INT_MIN + 2},
                          {INT_MAX - 3, INT_MAX},
                          {0, 1 << 30},
                          {-(1 << 30), (1 << 30) + 7}};
    Random random(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 20000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed integer range returns min; the ends are not swapped.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, SmallRangesHitEveryValueEvenly) {
    Random random(2024);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<size_t>(random.Range(0, 6))];
    // 60000 draws over 6 values give about 10000 each with a standard deviation near 91, so 400
    // catches real bias, and the fixed seed keeps the result repeatable.
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(RandomTest, FloatRangesStayInBoundsIncludingEnds) {
    struct Case {
        float a;
        float b;
    };
    // Here the ends may come in either order and both are allowed results. From -FLT_MAX to
    // FLT_MAX the difference overflows to infinity, and near 100000 floats lie 0.0078125 apart, so
    // rounding could step past an end.
    const Case cases[] = {{0.f, 1.f},          {-1.f, 1.f},      {2.5f, 2.5f},         {3.f, -3.f},
                          {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}, {100000.f, 100000.1f}};
    Random random(3);
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_GE(value, lo) << c.a << ".." << c.b;
            ASSERT_LE(value, hi) << c.a << ".." << c.b;
        }
    }
    float lowest = 1.f;
    float highest = 0.f;
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, InsideUnitCircleCoversTheDisc) {
    Random random(5);
    int quadrants[4] = {};
    for (int i = 0; i < 20000; ++i) {
        const Vector2 p = random.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
        // One bit per axis: x = -0.5, y = 0.2 gives 0 + 2, slot 2. A uniform disc puts about 5000
        // points in each slot.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    }
    for (int count : quadrants) EXPECT_NEAR(count, 5000, 300);
}

TEST(RandomTest, ShuffleKeepsEveryElement) {
    Random random(11);
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    random.Shuffle(std::span(items));
    // Guards against a Shuffle that does nothing, which the sorted comparison below would accept.
    EXPECT_NE(items, [] {
        std::vector<int> sorted(50);
        std::iota(sorted.begin(), sorted.end(), 0);
        return sorted;
    }());
    std::sort(items.begin(), items.end());
    // After sorting, a lost or doubled element would shift some value away from its index.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(items[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace gf
