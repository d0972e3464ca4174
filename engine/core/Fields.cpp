#include "engine/core/Fields.h"

#include <cstdlib>

namespace eng {

void Codec<Quat>::Read(const Json& j, Quat& v, ReadContext&) {
  if (!j.is_array()) return;
  if (j.size() == 3) {
    v = math::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  } else if (j.size() == 4) {
    v = glm::normalize(Quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
  }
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
    for (auto& e : j) {
      if (!e.is_number()) return false;
    }
    out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
    return true;
  }
  return false;
}

void Codec<Color>::Read(const Json& j, Color& v, ReadContext&) { ParseColor(j, v); }

void Codec<Color>::Write(Json& j, const Color& v, WriteContext&) { j = Json::array({v.r, v.g, v.b, v.a}); }

void Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext&) {
  if (j.is_number_integer()) {
    v.value = j.get<unsigned>();
  } else if (j.is_array()) {
    v.value = 0;
    for (auto& e : j) {
      if (e.is_number_integer() && e.get<int>() >= 0 && e.get<int>() < 32) v.value |= 1u << e.get<int>();
    }
  }
}

}  // namespace eng
