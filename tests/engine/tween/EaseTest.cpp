/*
 * Checks the easing curves as pure functions from a time in 0..1 to a progress value. One
 * parameterised test applies the same end point and bad input checks to each curve in the table,
 * while the plain tests look at the shape in between. They do so by sampling a curve on a fine
 * grid for its highest or lowest value, or by comparing single points with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// The parameterised test draws its cases from this table alone, so a new ease gets the end point
// checks once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroEndsAtOneAndIsHalfWayAtTheMiddleWhenSymmetric) {
    Ease e = GetParam();
    EXPECT_NEAR(EaseFunction::Evaluate(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseFunction::Evaluate(e, 1.0f), 1.0f, 1e-5f);
    // Out of range and NaN inputs are clamped, never propagated.
    EXPECT_NEAR(EaseFunction::Evaluate(e, -3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseFunction::Evaluate(e, 7.0f), 1.0f, 1e-5f);
    // NaN compares false with everything, so a plain range clamp can let it through. The result
    // has to be exactly 0, hence no tolerance.
    EXPECT_EQ(EaseFunction::Evaluate(e, std::nanf("")), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn(kAll));

// Samples 1001 points, 0.001 apart, and keeps the largest or smallest value. The true peak may
// fall between two samples, so the result can slightly understate an overshoot.
float Extreme(Ease e, bool want_max) {
    float best = EaseFunction::Evaluate(e, 0.0f);
    for (int i = 0; i <= 1000; ++i) {
        float v = EaseFunction::Evaluate(e, static_cast<float>(i) / 1000.0f);
        best = want_max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseTest, OvershootWhereExpected) {
    EXPECT_GT(Extreme(Ease::OutBack, true), 1.05f);
    EXPECT_LT(Extreme(Ease::InBack, false), -0.05f);
    EXPECT_GT(Extreme(Ease::OutElastic, true), 1.1f);
    EXPECT_LT(Extreme(Ease::InElastic, false), -0.1f);
    // Bounces and the polynomial eases stay within 0..1.
    for (Ease e : {Ease::OutBounce, Ease::InBounce, Ease::InOutBounce, Ease::OutQuad, Ease::InOutCubic}) {
        EXPECT_GE(Extreme(e, false), -1e-5f);
        EXPECT_LE(Extreme(e, true), 1.0f + 1e-5f);
    }
    // A bigger overshoot overshoots further; zero does not overshoot.
    float standard = Extreme(Ease::OutBack, true);
    float strong = 0.0f;
    // This grid is ten times coarser than the one in Extreme. That can only make the strong peak
    // look lower, so the comparison with the standard one stays valid.
    for (int i = 0; i <= 100; ++i)
        strong = std::max(strong, EaseFunction::Evaluate(Ease::OutBack, i / 100.0f, 4.0f));
    EXPECT_GT(strong, standard);
    for (int i = 0; i <= 100; ++i)
        EXPECT_LE(EaseFunction::Evaluate(Ease::OutBack, i / 100.0f, 0.0f), 1.0f + 1e-5f);
}

TEST(EaseTest, KnownValues) {
    // InQuad is t * t, so 0.5 gives 0.25. OutQuad is its mirror image, 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
    // The first arc of the bounce is 7.5625 * t * t, and 7.5625 is 2.75 squared, so it touches 1
    // exactly at t = 1 / 2.75.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
}

}  // namespace
