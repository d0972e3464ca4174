/*
 * Checks the JSON helpers that report bad input through return values: parsing with a depth limit,
 * number conversion with range checks, descriptions for messages, and member lookup with a
 * fallback.
 */
#include "engine/core/JsonRead.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace eng;

namespace {

TEST(JsonReadTest, ParseRefusesMalformedTextAndRunawayNestingWithoutThrowing) {
  Json out;
  std::string error;
  EXPECT_TRUE(ParseJson(R"({"a": [1, {"b": "[[[["}]})", out, error)) << error;
  EXPECT_EQ(out["a"][1]["b"], "[[[[");  // brackets inside strings do not count

  EXPECT_FALSE(ParseJson(R"({"a": )", out, error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  // A failed parse clears the result; the object from the first parse does not linger in it.
  EXPECT_TRUE(out.is_null());
  EXPECT_FALSE(ParseJson("[1e400]", out, error));  // beyond a double
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;

  // The limit itself is allowed: kMaxJsonDepth nested arrays parse, and one more pair of brackets
  // is refused.
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJson(deepest, out, error)) << error;
  const std::string deeper = "[" + deepest + "]";
  EXPECT_FALSE(ParseJson(deeper, out, error));
  EXPECT_EQ(error, "nested deeper than 200 levels");
  // Far deeper than any stack would survive if it were built.
  EXPECT_FALSE(ParseJson(std::string(1000000, '{'), out, error));
}

// `asInt` counts only where `fitsInt` is true; the 0 in the other rows is filler.
struct NumberCase {
  const char* json;
  bool fitsInt;
  int asInt;
  bool fitsFloat;
  bool fitsUnsigned;
};

// The fraction is cut before the range is judged: 2147483647.5 becomes 2147483647 and fits an int,
// while 2147483648.0 does not. A negative number is refused for unsigned, and 1e300 is too large
// even for a float.
TEST(JsonReadTest, NumbersConvertOnlyWhenTheyFit) {
  const NumberCase cases[] = {
      {"12", true, 12, true, true},
      {"-3", true, -3, true, false},
      {"2.9", true, 2, true, true},  // a fraction is cut off
      {"-2.9", true, -2, true, false},
      {"2147483647", true, 2147483647, true, true},
      {"2147483648", false, 0, true, true},
      {"-2147483648", true, INT32_MIN, true, false},
      {"-2147483649", false, 0, true, false},
      {"2147483647.5", true, 2147483647, true, true},
      {"2147483648.0", false, 0, true, true},
      {"18446744073709551615", false, 0, true, false},
      {"1e300", false, 0, false, false},
      {"true", false, 0, false, false},
      {"\"5\"", false, 0, false, false},
      {"null", false, 0, false, false},
      {"[1]", false, 0, false, false},
  };
  for (const NumberCase& c : cases) {
    const Json j = Json::parse(c.json);
    // No row expects -99, so finding it afterwards proves that a refused conversion left the
    // target alone.
    int i = -99;
    EXPECT_EQ(JsonToNumber(j, i), c.fitsInt) << c.json;
    EXPECT_EQ(i, c.fitsInt ? c.asInt : -99) << c.json;
    float f = -99;
    EXPECT_EQ(JsonToNumber(j, f), c.fitsFloat) << c.json;
    unsigned u = 99;
    EXPECT_EQ(JsonToNumber(j, u), c.fitsUnsigned) << c.json;
  }
}

TEST(JsonReadTest, DescriptionsNameTheKindAndQuoteShortValidText) {
  EXPECT_EQ(DescribeJson(Json(3)), "the number 3");
  // JSON text cannot spell infinity, so the value is built directly.
  EXPECT_EQ(DescribeJson(Json(std::numeric_limits<double>::infinity())), "a number beyond any range");
  EXPECT_EQ(DescribeJson(Json(nullptr)), "null");
  EXPECT_EQ(DescribeJson(Json::array()), "an array");
  EXPECT_EQ(DescribeJson(Json("ab")), "a string (\"ab\")");
  // A long text is cut at a character boundary: "é" is two bytes, the 40th and 41st.
  const std::string text = std::string(39, 'x') + "\xC3\xA9" + "tail";
  // Cutting at 40 bytes would split the "é", so it is dropped whole and 39 bytes remain.
  EXPECT_EQ(DescribeJson(Json(text)), "a string (\"" + std::string(39, 'x') + "...\")");
}

TEST(JsonReadTest, MembersAreLookedUpOnAnyKindOfValue) {
  const Json obj = Json::parse(R"({"name": "A", "n": 1})");
  EXPECT_EQ(JsonString(obj, "name", "x"), "A");
  // The member exists but is a number, so the fallback is returned and nothing is converted.
  EXPECT_EQ(JsonString(obj, "n", "x"), "x");
  EXPECT_EQ(JsonString(Json::array({1}), "name", "x"), "x");
  // A plain string has no members; the lookup gives null, as it does for a missing name.
  EXPECT_EQ(JsonMember(Json("name"), "name"), nullptr);
  EXPECT_EQ(JsonMember(obj, "missing"), nullptr);
}

}  // namespace
