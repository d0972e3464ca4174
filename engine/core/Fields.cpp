#include "engine/core/Fields.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

std::string ReadContext::pointer() const {
  std::string p;
  for (const std::string& part : mWhere) {
    p += '/';
    for (char c : part) {
      if (c == '~') p += "~0";
      else if (c == '/') p += "~1";
      else p += c;
    }
  }
  return p;
}

std::string ReadContext::where() const {
  const std::string p = pointer();
  const std::string doc = documentName.empty() ? std::string("(document)") : documentName;
  return p.empty() ? doc : doc + " " + p;
}

void ReadContext::Expected(const std::string& what, const Json& found, const std::string& fallback) const {
  Log::Error(where() + ": expected " + what + ", found " + DescribeJson(found) + "; " + fallback);
}

void ReadContext::Problem(const std::string& text) const { Log::Error(where() + ": " + text); }

void Codec<Quat>::Read(const Json& j, Quat& v, ReadContext& ctx) {
  float f[4] = {0, 0, 0, 0};
  bool numbers = j.is_array() && (j.size() == 3 || j.size() == 4);
  for (size_t i = 0; numbers && i < j.size(); ++i) numbers = JsonToNumber(j[i], f[i]);
  if (!numbers) {
    ctx.Expected("[x, y, z] Euler degrees or an [x, y, z, w] quaternion", j);
    return;
  }
  if (j.size() == 3) {
    v = math::Euler(f[0], f[1], f[2]);
    return;
  }
  const Quat q(f[3], f[0], f[1], f[2]);
  const float length = glm::length(q);
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    ctx.Expected("a quaternion of non-zero length", j);
    return;
  }
  v = q / length;
}

void Codec<Quat>::Write(Json& j, const Quat& v, WriteContext&) { j = Json::array({v.x, v.y, v.z, v.w}); }

bool ParseColor(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return false;
    for (char ch : s) {
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    }
    auto channel = [&](int i) { return static_cast<float>(std::strtol(s.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = Color(channel(0), channel(1), channel(2), s.size() == 8 ? channel(3) : 1.0f);
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!JsonToNumber(j[i], c[i])) return false;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  return false;
}

void Codec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
  if (!ParseColor(j, v)) ctx.Expected("a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)])", j);
}

void Codec<Color>::Write(Json& j, const Color& v, WriteContext&) { j = Json::array({v.r, v.g, v.b, v.a}); }

void Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext& ctx) {
  if (j.is_array()) {
    unsigned bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      int layer = -1;
      if (!JsonToNumber(j[i], layer) || layer < 0 || layer > 31) {
        ReadContext::Scope at(ctx, i);
        ctx.Expected("a layer from 0 to 31", j[i], "the whole mask is ignored");
        return;
      }
      bits |= 1u << layer;
    }
    v.value = bits;
    return;
  }
  // A number is the bits themselves; -1 (every bit) is the usual "everything".
  long long bits = 0;
  if (!j.is_number_integer() || !JsonToNumber(j, bits) || bits < -1 || bits > 0xFFFFFFFFLL) {
    ctx.Expected("a list of layers or a 32-bit mask", j);
    return;
  }
  v.value = static_cast<unsigned>(bits & 0xFFFFFFFFLL);
}

}  // namespace eng
