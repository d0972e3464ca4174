// Small helpers on numbers and text used across the game: clamping, rounding to
// even sizes, two-digit resource numbers, timer texts and strict decimal parsing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class DataExtension {
 public:
  // Clamp to the range between a and b; whichever is smaller is the lower bound.
  static int Clamp(int val, int a, int b);
  static float Clamp(float val, float a, float b);
  static float Clamp01(float val);

  // Saturates at INT32_MAX for the most negative integer instead of overflowing.
  static int Abs(int val);
  static float Abs(float val);

  // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); NaN gives 0
  // and values beyond the int range saturate.
  static int RoundToInt(float val);
  // Nearest even integer: twice the rounded half.
  static int ToEven(float val);
  // Twice the rounded-up half.
  static int CeilToEven(float val);

  // "00" for a negative value, a leading zero below 10, plain decimal above.
  static std::string ToD2(int val);
  // "mm:ss" of `seconds` modulo one hour.
  static std::string ToMinute(int seconds);
  // "hh:mm:ss"; the hours are not wrapped.
  static std::string ToHour(int seconds);

  // Strict decimal parse: optional sign, digits only, surrounding spaces and tabs
  // allowed, the whole text must be used and the value must fit. False otherwise
  // (and `out` is left alone).
  static bool TryParseInt(std::string_view text, int32_t& out);
  // Decimal number with optional sign, fraction and exponent; surrounding spaces and
  // tabs allowed; infinities and NaN are refused.
  static bool TryParseFloat(std::string_view text, float& out);
  // The parses above with 0 for anything unparsable.
  static int ParseInt(std::string_view text);
  static float ParseFloat(std::string_view text);

  // True when val lies between a and b inclusive, in either order.
  static bool IsBetween(float val, float a, float b);
  // Total order on floats with NaN below every number (and equal to itself), so that
  // IsBetween never depends on how NaN compares.
  static int Compare(float x, float y);

  // `text` without leading and trailing spaces and tabs.
  static std::string_view TrimBlanks(std::string_view text);
};

}  // namespace game
