/*
 * Pins down the small number and text helpers of DataExtension at their edges: negative times,
 * swapped bounds, NaN, text that is nearly a number, and values outside the int range. The helpers
 * are called as static functions and the tests share no state, so they can run in any order. Most
 * tests loop over a table of inputs and stream the input into the failure message, which names the
 * row that broke.
 */
#include "game/data/DataExtension.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace game {
namespace {

using D = DataExtension;

// Two digits is a minimum width, not a limit: 100 stays "100". Negative values show as "00",
// INT_MIN included.
TEST(DataExtension, ToD2) {
  const std::pair<int, const char*> cases[] = {{7, "07"}, {0, "00"}, {9, "09"}, {10, "10"}, {12, "12"},
                                               {100, "100"}, {-3, "00"}, {INT_MIN, "00"}};
  for (auto [value, text] : cases) EXPECT_EQ(D::ToD2(value), text) << value;
}

TEST(DataExtension, TimerTexts) {
  // ToMinute drops whole hours instead of letting the minutes grow: 3725 s is 1 h 2 min 5 s and
  // shows "02:05", and 3600 s shows "00:00".
  const std::pair<int, const char*> minutes[] = {{0, "00:00"},    {59, "00:59"}, {61, "01:01"},
                                                 {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"},
                                                 {-5, "00:00"}};
  for (auto [s, text] : minutes) EXPECT_EQ(D::ToMinute(s), text) << s;
  // Here the hours may outgrow two digits: 360000 / 3600 = 100 gives "100:00:00". Negative times
  // show as zero.
  const std::pair<int, const char*> hours[] = {{0, "00:00:00"}, {3725, "01:02:05"}, {86399, "23:59:59"},
                                               {360000, "100:00:00"}, {-3725, "00:00:00"}};
  for (auto [s, text] : hours) EXPECT_EQ(D::ToHour(s), text) << s;
}

// The bounds are sorted before use, so Clamp(5, 3, 0) means the range 0 to 3 and gives 3.
TEST(DataExtension, ClampTakesTheBoundsInEitherOrder) {
  EXPECT_EQ(D::Clamp(5, 0, 3), 3);
  EXPECT_EQ(D::Clamp(5, 3, 0), 3);
  EXPECT_EQ(D::Clamp(-1, 3, 0), 0);
  EXPECT_EQ(D::Clamp(2, 3, 0), 2);
  EXPECT_FLOAT_EQ(D::Clamp(0.05f, 0.4f, 0.1f), 0.1f);
  EXPECT_FLOAT_EQ(D::Clamp(0.9f, 0.1f, 0.4f), 0.4f);
  EXPECT_FLOAT_EQ(D::Clamp01(-2.0f), 0.0f);
  EXPECT_FLOAT_EQ(D::Clamp01(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(D::Clamp01(0.25f), 0.25f);
}

TEST(DataExtension, IsBetweenIncludesBothBoundsInEitherOrder) {
  EXPECT_TRUE(D::IsBetween(4.9f, 4.9f, 5.6f));
  EXPECT_TRUE(D::IsBetween(5.6f, 4.9f, 5.6f));
  EXPECT_TRUE(D::IsBetween(5.0f, 5.6f, 4.9f));
  EXPECT_FALSE(D::IsBetween(5.61f, 4.9f, 5.6f));
  EXPECT_FALSE(D::IsBetween(4.0f, 5.6f, 4.9f));
  EXPECT_TRUE(D::IsBetween(3.0f, 3.0f, 3.0f));
  // NaN compares false with every number, so it must come out as outside any range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(D::IsBetween(nan, 1.0f, 2.0f));
}

TEST(DataExtension, ParseIntIsStrict) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Blanks around the number are allowed, blanks inside it are not. One sign may lead, and zeros
  // in front don't switch to octal: "007" is 7. Both ends of the 32-bit range parse, and one step
  // past the upper end is refused instead of wrapping.
  const Case cases[] = {{"12", true, 12},          {"-12", true, -12},          {"+12", true, 12},
                        {" 12\t", true, 12},       {"12x", false, 0},           {"x12", false, 0},
                        {"1 2", false, 0},         {"", false, 0},              {"  ", false, 0},
                        {"+", false, 0},           {"+-1", false, 0},           {"--1", false, 0},
                        {"1.5", false, 0},         {"0x1F", false, 0},          {"2147483647", true, INT_MAX},
                        {"-2147483648", true, INT_MIN}, {"2147483648", false, 0}, {"007", true, 7}};
  for (const Case& c : cases) {
    // The odd starting value shows that a refused text leaves the output untouched, so a caller
    // may preload a default.
    int32_t out = -99;
    EXPECT_EQ(D::TryParseInt(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -99) << c.text;
    // ParseInt answers 0 for a bad text. Callers that must tell this from a real "0" need
    // TryParseInt.
    EXPECT_EQ(D::ParseInt(c.text), c.value) << c.text;
  }
}

TEST(DataExtension, ParseFloat) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // The decimal mark is a point, so "1,5" is refused. "inf" and "nan" are refused too, as is
  // "1e99", which lies beyond the float range.
  const Case cases[] = {{"1.5", true, 1.5f}, {"-2", true, -2.0f}, {"+0.25", true, 0.25f}, {" 1e3 ", true, 1000.0f},
                        {".5", true, 0.5f},  {"1,5", false, 0},   {"abc", false, 0},      {"inf", false, 0},
                        {"nan", false, 0},   {"1e99", false, 0},  {"", false, 0}};
  for (const Case& c : cases) {
    float out = -99;
    EXPECT_EQ(D::TryParseFloat(c.text, out), c.ok) << c.text;
    EXPECT_FLOAT_EQ(D::ParseFloat(c.text), c.value) << c.text;
  }
}

TEST(DataExtension, Rounding) {
  EXPECT_EQ(D::RoundToInt(1.4f), 1);
  EXPECT_EQ(D::RoundToInt(1.6f), 2);
  EXPECT_EQ(D::RoundToInt(2.5f), 2);  // halves go to the even neighbour
  EXPECT_EQ(D::RoundToInt(3.5f), 4);
  EXPECT_EQ(D::RoundToInt(-2.5f), -2);
  // Converting NaN or an out-of-range float to int is undefined in C++, so these inputs need fixed
  // answers: 0 for NaN, and the nearest int limit for the others.
  EXPECT_EQ(D::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(D::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(D::RoundToInt(-1e20f), INT_MIN);
  // ToEven takes the nearest even number: 101.2 goes to 102 and 4.9 to 4. 99 lies midway between
  // 98 and 100 and goes to 100.
  EXPECT_EQ(D::ToEven(101.2f), 102);
  EXPECT_EQ(D::ToEven(99.0f), 100);
  EXPECT_EQ(D::ToEven(4.9f), 4);
  // CeilToEven goes up to the next even number unless the value is already even: 4.1 gives 6, and
  // -3 gives -2.
  EXPECT_EQ(D::CeilToEven(4.0f), 4);
  EXPECT_EQ(D::CeilToEven(4.1f), 6);
  EXPECT_EQ(D::CeilToEven(-3.0f), -2);
  // At the limit saturation wins over evenness, since INT_MAX is odd.
  EXPECT_EQ(D::ToEven(3e9f), INT_MAX);
}

TEST(DataExtension, Abs) {
  EXPECT_EQ(D::Abs(-3), 3);
  EXPECT_EQ(D::Abs(3), 3);
  // The positive counterpart of INT_MIN doesn't fit in an int, so the result stops at INT_MAX.
  EXPECT_EQ(D::Abs(INT_MIN), INT_MAX);
  EXPECT_FLOAT_EQ(D::Abs(-2.5f), 2.5f);
}

}  // namespace
}  // namespace game
