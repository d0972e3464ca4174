// Checked reading of JSON that comes from outside the code (scenes, templates,
// layouts, atlases, materials): a parse that never throws and refuses runaway
// nesting, numbers converted only when they fit, member look-ups that tolerate any
// type, and short descriptions of what was found for the log.
#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

// Deeper documents are refused: building, copying and writing JSON recurse once per
// level, and no authored file comes near this.
constexpr int kMaxJsonDepth = 200;

// Parses `text`; false with a message (the parser's, with its byte position, or the
// nesting limit) when it is not one well-formed document.
bool ParseJson(std::string_view text, Json& out, std::string& error);

// What a value is, for messages: "a string (\"abc\")", "the number 2.5", "an array".
std::string DescribeJson(const Json& j);

// The member `key` of `obj`; null when `obj` is not an object or has no such member.
inline const Json* JsonMember(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}
inline Json* JsonMember(Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// The member `key` when it is a string, else `fallback`.
inline std::string JsonString(const Json& obj, const char* key, const std::string& fallback) {
  const Json* m = JsonMember(obj, key);
  return m && m->is_string() ? m->get<std::string>() : fallback;
}

// A JSON number as T when it fits: integers within T's range (a fraction is cut off),
// floats finite and within float's range. Booleans and everything else do not fit.
template <class T>
bool JsonToNumber(const Json& j, T& out) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!j.is_number()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  } else {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      const auto u = j.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(Limits::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto i = j.get<long long>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<unsigned long long>(i) > static_cast<unsigned long long>(Limits::max())) return false;
      } else {
        if (i < static_cast<long long>(Limits::min()) || i > static_cast<long long>(Limits::max())) return false;
      }
      out = static_cast<T>(i);
      return true;
    }
    const double d = std::trunc(j.get<double>());
    // Compared in double: both limits of every integer type up to 64 bits are exact
    // powers of two (minus one, which rounds up to the excluded bound).
    if (!std::isfinite(d) || d < static_cast<double>(Limits::min()) || d >= static_cast<double>(Limits::max()) + 1.0) {
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
}

// "a number" or "an integer from A to B", naming what JsonToNumber<T> accepts.
template <class T>
std::string JsonNumberKind() {
  if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else {
    return "an integer from " + std::to_string(+std::numeric_limits<T>::min()) + " to " +
           std::to_string(+std::numeric_limits<T>::max());
  }
}

}  // namespace eng
