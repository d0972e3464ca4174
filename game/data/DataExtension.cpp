/*
 * Number and text helpers that keep no state. Rounding works in double and ends in SaturateToInt,
 * so no out-of-range value reaches an int cast. The timer texts are built from ToD2, and both
 * strict parsers trim blanks, then require std::from_chars to use up the rest. IsBetween rests on
 * Compare, which gives NaN a fixed place in the order.
 */
#include "game/data/DataExtension.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace game {
namespace {

// Saturating conversion of an already rounded value.
int SaturateToInt(double v) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it and for
  // values outside int.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int DataExtension::Clamp(int val, int a, int b) {
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  return val < lo ? lo : (val > hi ? hi : val);
}

float DataExtension::Clamp(float val, float a, float b) {
  // Ordering the bounds first lets callers pass them either way round: 5 with bounds 10 and 0
  // stays 5. A NaN val fails both tests and comes back as NaN.
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return val < lo ? lo : (val > hi ? hi : val);
}

float DataExtension::Clamp01(float val) { return Clamp(val, 0.0f, 1.0f); }

int DataExtension::Abs(int val) {
  // Negating INT_MIN would overflow, as its positive counterpart does not fit in an int.
  if (val == INT_MIN) return INT_MAX;
  return val < 0 ? -val : val;
}

float DataExtension::Abs(float val) { return std::fabs(val); }

int DataExtension::RoundToInt(float val) {
  // nearbyint follows the default rounding mode, which rounds halves to even.
  return SaturateToInt(std::nearbyint(static_cast<double>(val)));
}

int DataExtension::ToEven(float val) {
  // Odd inputs are ties after halving and go to the even half: 3 gives 1.5, then 2, then 4, while
  // 5 gives 2.5, then 2, then 4 as well.
  return SaturateToInt(2.0 * std::nearbyint(static_cast<double>(val) / 2.0));
}

int DataExtension::CeilToEven(float val) {
  // 4.1 gives 2.05, then 3, then 6; -3 gives -1.5, then -1, then -2.
  return SaturateToInt(2.0 * std::ceil(static_cast<double>(val) / 2.0));
}

std::string DataExtension::ToD2(int val) {
  if (val < 0) return "00";
  if (val < 10) return "0" + std::to_string(val);
  return std::to_string(val);
}

std::string DataExtension::ToMinute(int seconds) {
  // Truncating division: a negative count gives negative parts, which ToD2 shows as 00.
  const int s = seconds % 3600;
  // Whole hours are dropped: 3725 leaves 125, shown as 02:05, and ToHour puts 01: before it.
  return ToD2(s / 60) + ":" + ToD2(s % 60);
}

std::string DataExtension::ToHour(int seconds) { return ToD2(seconds / 3600) + ":" + ToMinute(seconds); }

std::string_view DataExtension::TrimBlanks(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // The result is a view into the caller's text and must not outlive it.
  return text.substr(begin, end - begin);
}

bool DataExtension::TryParseInt(std::string_view text, int32_t& out) {
  std::string_view t = TrimBlanks(text);
  if (!t.empty() && t.front() == '+') {
    // std::from_chars takes a leading minus but not a plus, so the plus is removed here.
    t.remove_prefix(1);
    // "+-5" and "+" alone are not numbers.
    if (t.empty() || t.front() == '-') return false;
  }
  if (t.empty()) return false;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
  // Parsing stops at the first unusable character, so "12a" is caught by the pointer test and an
  // overflowing number by the error code. `out` is written only after both pass.
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  out = value;
  return true;
}

bool DataExtension::TryParseFloat(std::string_view text, float& out) {
  std::string_view t = TrimBlanks(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() == '-') return false;
  }
  if (t.empty()) return false;
  float value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // std::from_chars also reads "inf" and "nan" successfully, hence the finite test.
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

int DataExtension::ParseInt(std::string_view text) {
  int32_t v = 0;
  return TryParseInt(text, v) ? v : 0;
}

float DataExtension::ParseFloat(std::string_view text) {
  float v = 0;
  return TryParseFloat(text, v) ? v : 0.0f;
}

int DataExtension::Compare(float x, float y) {
  const bool xn = std::isnan(x);
  const bool yn = std::isnan(y);
  if (xn || yn) return xn && yn ? 0 : (xn ? -1 : 1);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Inside the range both comparisons have the same sign, whichever bound is larger: 5 with 10 and 1
// gives -1 * -1 = 1. 12 gives 1 * -1 = -1, and a value on a bound gives 0, which counts as inside.
bool DataExtension::IsBetween(float val, float a, float b) { return Compare(val, a) * Compare(b, val) >= 0; }

}  // namespace game
