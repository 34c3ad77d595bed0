/*
 * Checks the seeded generator in two ways: exact values and equal sequences for its repeatability,
 * and many draws for the limits of its ranges. Seeds are fixed, so even the statistical checks
 * give the same result on each run. Int and float ranges follow different rules for the upper
 * bound and for reversed bounds.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace engine {
namespace {

TEST(Random, FollowsTheXorshift128Sequence) {
    // Reference values computed independently from Marsaglia's xorshift128 and the seeding rule.
    Random random(42);
    EXPECT_EQ(random.NextUInt(), 4076870683u);
    EXPECT_EQ(random.NextUInt(), 2922739962u);
    EXPECT_EQ(random.NextUInt(), 1700172395u);
    EXPECT_EQ(random.NextUInt(), 2620808347u);
}

TEST(Random, SameSeedSameSequenceAndReseedingRestarts) {
    Random a(7);
    Random b(7);
    Random other(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float value = a.Range(-5.0f, 5.0f);
        EXPECT_EQ(value, b.Range(-5.0f, 5.0f));
        // Two seeds may agree on single draws, so one difference in 100 is enough.
        differs |= value != other.Range(-5.0f, 5.0f);
    }
    EXPECT_TRUE(differs);
    // This generator has already drawn 100 values, so matching a new one shows that seeding resets
    // its whole position.
    a.InitState(7);
    Random fresh(7);
    EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 10'000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The range holds -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 1000; ++i) {
        // The width here is 4294967295, which does not fit in an int, so the range must be
        // computed without signed overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
}

TEST(Random, FloatRangesStayInsideTheClosedInterval) {
    Random random(11);
    double sum = 0;
    for (int i = 0; i < 10'000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        const float ranged = random.Range(0.1f, 0.3f);
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.3f);
        // Reversed float bounds span the same interval, while a reversed int range gives its first
        // argument.
        const float reversed = random.Range(2.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    // For an even spread, the mean of 10,000 draws strays by about 0.003, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(sum / 10'000, 0.5, 0.02);
    EXPECT_EQ(random.Range(1.25f, 1.25f), 1.25f);
}

TEST(Random, UnitCircleAndSpherePoints) {
    Random random(5);
    for (int i = 0; i < 1000; ++i) {
        const auto [cx, cy] = random.InsideUnitCircle();
        ASSERT_LE(cx * cx + cy * cy, 1.0f);
        const auto [sx, sy, sz] = random.InsideUnitSphere();
        ASSERT_LE(sx * sx + sy * sy + sz * sz, 1.0f);
        const auto [ox, oy, oz] = random.OnUnitSphere();
        // Surface points must have length 1, with a small tolerance for float rounding.
        ASSERT_NEAR(std::sqrt(ox * ox + oy * oy + oz * oz), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
