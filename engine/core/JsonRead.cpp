#include "engine/core/JsonRead.h"

namespace eng {
namespace {

// The deepest nesting of arrays and objects in `text`, counted outside strings; for a
// well-formed document this is its depth, and anything else the parser refuses.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// At most `limit` bytes of `s`, cut before a partial UTF-8 sequence so that the
// excerpt stays valid text.
std::string Excerpt(const std::string& s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end) + "...";
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
  if (!NestingWithin(text, kMaxJsonDepth)) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::exception& e) {
    error = e.what();
  }
  out = Json();
  return false;
}

std::string DescribeJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "a string (\"" + Excerpt(j.get<std::string>(), 40) + "\")";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return std::isfinite(j.get<double>()) ? "the number " + j.dump() : std::string("a number beyond any range");
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

}  // namespace eng
