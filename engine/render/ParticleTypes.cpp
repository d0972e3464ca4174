#include "engine/render/ParticleTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"

namespace eng {
namespace {

bool IsColorValue(const Json& j) { return j.is_string() || (j.is_array() && !j.empty() && j[0].is_number()); }

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      const float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
      return Color::Lerp(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      const float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
      return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
    }
  }
  return keys.back().second;
}

void ParticleShape::Sample(RandomGenerator& rng, Vec3& position, Vec3& direction) const {
  auto unitVector = [&rng]() {
    const float z = rng.Range(-1.0f, 1.0f);
    const float a = rng.Range(0.0f, 2 * kPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
  };
  switch (type) {
    case ParticleShapeType::Point:
      position = Vec3(0);
      direction = unitVector();
      break;
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      direction = unitVector();
      if (type == ParticleShapeType::Hemisphere) direction.z = std::fabs(direction.z);
      position = direction * (radius * std::cbrt(rng.value()));
      break;
    }
    case ParticleShapeType::Cone: {
      const float f = std::sqrt(rng.value());
      const float a = rng.Range(0.0f, 2 * kPi);
      position = Vec3(std::cos(a), std::sin(a), 0) * (radius * f);
      const float tilt = angle * kDeg2Rad * f;
      direction = Vec3(std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt));
      break;
    }
    case ParticleShapeType::Box:
      position = Vec3(rng.Range(-0.5f, 0.5f) * size.x, rng.Range(-0.5f, 0.5f) * size.y, rng.Range(-0.5f, 0.5f) * size.z);
      direction = Vec3(0, 0, 1);
      break;
  }
}

void Codec<MinMaxFloat>::Read(const Json& j, MinMaxFloat& v, ReadContext& ctx) {
  if (j.is_number()) {
    v = MinMaxFloat(j.get<float>());
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = MinMaxFloat(j[0].get<float>(), j[1].get<float>());
  } else {
    Log::Error("Expected a number or [min, max] in " + ctx.documentName);
  }
}

void Codec<MinMaxFloat>::Write(Json& j, const MinMaxFloat& v, WriteContext&) {
  if (v.min == v.max) j = v.min;
  else j = Json::array({v.min, v.max});
}

void Codec<MinMaxColor>::Read(const Json& j, MinMaxColor& v, ReadContext& ctx) {
  Color a, b;
  if (IsColorValue(j) && ParseColor(j, a)) {
    v = MinMaxColor(a);
  } else if (j.is_array() && j.size() == 2 && ParseColor(j[0], a) && ParseColor(j[1], b)) {
    v = MinMaxColor(a, b);
  } else {
    Log::Error("Expected a colour or [colour, colour] in " + ctx.documentName);
  }
}

void Codec<MinMaxColor>::Write(Json& j, const MinMaxColor& v, WriteContext&) {
  if (v.a == v.b) j = ColorJson(v.a);
  else j = Json::array({ColorJson(v.a), ColorJson(v.b)});
}

void Codec<Gradient>::Read(const Json& j, Gradient& v, ReadContext& ctx) {
  v.keys.clear();
  if (!j.is_array()) {
    if (!j.is_null()) Log::Error("A gradient must be a list of colours in " + ctx.documentName);
    return;
  }
  const size_t n = j.size();
  for (size_t i = 0; i < n; ++i) {
    Color c;
    if (j[i].is_object()) {
      if (j[i].contains("color") && ParseColor(j[i]["color"], c)) v.keys.emplace_back(j[i].value("time", 0.0f), c);
    } else if (ParseColor(j[i], c)) {
      v.keys.emplace_back(n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f, c);
    }
  }
  std::stable_sort(v.keys.begin(), v.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Codec<Gradient>::Write(Json& j, const Gradient& v, WriteContext&) {
  j = Json::array();
  for (auto& [t, c] : v.keys) j.push_back({{"time", t}, {"color", ColorJson(c)}});
}

void Codec<Curve>::Read(const Json& j, Curve& v, ReadContext& ctx) {
  v.keys.clear();
  if (j.is_number()) {
    v.keys.emplace_back(0.0f, j.get<float>());
    return;
  }
  if (!j.is_array()) {
    if (!j.is_null()) Log::Error("A curve must be a number or a list in " + ctx.documentName);
    return;
  }
  const size_t n = j.size();
  for (size_t i = 0; i < n; ++i) {
    if (j[i].is_number()) {
      v.keys.emplace_back(n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f, j[i].get<float>());
    } else if (j[i].is_array() && j[i].size() == 2 && j[i][0].is_number() && j[i][1].is_number()) {
      v.keys.emplace_back(j[i][0].get<float>(), j[i][1].get<float>());
    }
  }
  std::stable_sort(v.keys.begin(), v.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Codec<Curve>::Write(Json& j, const Curve& v, WriteContext&) {
  j = Json::array();
  for (auto& [t, value] : v.keys) j.push_back(Json::array({t, value}));
}

void Codec<ParticleBurst>::Read(const Json& j, ParticleBurst& v, ReadContext& ctx) {
  if (!j.is_object()) {
    Log::Error("A burst must be {time, count} in " + ctx.documentName);
    return;
  }
  v.time = j.value("time", 0.0f);
  if (j.contains("count")) Codec<MinMaxFloat>::Read(j["count"], v.count, ctx);
  v.cycles = std::max(1, j.value("cycles", 1));
  v.interval = std::max(0.0f, j.value("interval", 0.01f));
}

void Codec<ParticleBurst>::Write(Json& j, const ParticleBurst& v, WriteContext& ctx) {
  j = {{"time", v.time}, {"cycles", v.cycles}, {"interval", v.interval}};
  Codec<MinMaxFloat>::Write(j["count"], v.count, ctx);
}

void Codec<ParticleShape>::Read(const Json& j, ParticleShape& v, ReadContext& ctx) {
  static const std::map<std::string, int> names = {
      {"point", 0}, {"sphere", 1}, {"hemisphere", 2}, {"cone", 3}, {"box", 4}};
  if (!j.is_object()) {
    Log::Error("A particle shape must be an object in " + ctx.documentName);
    return;
  }
  int type = static_cast<int>(v.type);
  if (j.contains("type") && !ReadEnumName(j["type"], names, type)) {
    Log::Error("Unknown particle shape in " + ctx.documentName);
  }
  v.type = static_cast<ParticleShapeType>(std::clamp(type, 0, 4));
  v.radius = j.value("radius", v.radius);
  v.angle = j.value("angle", v.angle);
  if (j.contains("size")) Codec<Vec3>::Read(j["size"], v.size, ctx);
}

void Codec<ParticleShape>::Write(Json& j, const ParticleShape& v, WriteContext&) {
  j = {{"type", static_cast<int>(v.type)}, {"radius", v.radius}, {"angle", v.angle}, {"size", {v.size.x, v.size.y, v.size.z}}};
}

void Codec<SimulationSpace>::Read(const Json& j, SimulationSpace& v, ReadContext& ctx) {
  static const std::map<std::string, int> names = {{"local", 0}, {"world", 1}};
  int value = 0;
  if (ReadEnumName(j, names, value) && (value == 0 || value == 1)) v = static_cast<SimulationSpace>(value);
  else Log::Error("Simulation space must be \"local\" or \"world\" in " + ctx.documentName);
}

}  // namespace eng
