/*
 * Checks EaseCurve from three sides: sampled values against a table, exact end points, and names
 * going out through Name and back through Parse. The loops cast 0 to Count() - 1 straight to Ease,
 * so they rely on the enumerators being contiguous from zero. A curve added inside that range is
 * picked up by the loops, but its shape is checked only if it gets rows in the table.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheCurveAtSamplePoints) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseCurve::Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseCurve::Name(c.ease) << " at " << c.t;
}

// The two InOutQuad rows sit on either side of 0.5 because each half has its own formula: 2 *
// 0.25^2 = 0.125 and 1 - 2 * 0.25^2 = 0.875. InBounce mirrors OutBounce, so its middle is 1 -
// 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InSine, 0.5f, 0.292893f}, EaseCase{Ease::OutSine, 0.5f, 0.707107f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      // Back: s = 1.70158; OutBack overshoots past 1 before settling.
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::OutBack, 0.8f, 1.0464506f}, EaseCase{Ease::InOutBack, 0.25f, -0.0996818f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InCirc, 0.6f, 0.2f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < EaseCurve::Count(); ++i) {
    const Ease e = static_cast<Ease>(i);
    // Compared exactly, so that a tween can land on its end value. The bare OutExpo formula 1 -
    // 2^(-10t) gives about 0.999 at 1 and would fail here.
    EXPECT_EQ(EaseCurve::Evaluate(e, 0), 0.0f) << EaseCurve::Name(e);
    EXPECT_EQ(EaseCurve::Evaluate(e, 1), 1.0f) << EaseCurve::Name(e);
  }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < EaseCurve::Count(); ++i) {
    Ease parsed = Ease::Linear;
    const Ease e = static_cast<Ease>(i);
    ASSERT_TRUE(EaseCurve::Parse(EaseCurve::Name(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  // "outback" differs from the real name only in case, so matching is case-sensitive; a failed
  // Parse must leave its output argument as it was.
  Ease untouched = Ease::OutBack;
  EXPECT_FALSE(EaseCurve::Parse("outback", untouched));
  EXPECT_FALSE(EaseCurve::Parse("", untouched));
  EXPECT_EQ(untouched, Ease::OutBack);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace eng
