/*
 * Holds the parts of a particle effect that work without the emitter: values over a particle's
 * life, random start points, and the JSON codecs for the authored settings. Evaluate searches the
 * keys in order and relies on them being sorted by time; the readers sort them, and code that
 * fills `keys` itself must do the same. Readers report a value of the wrong form through the
 * context and carry on, so one bad entry does not lose the rest of the effect.
 */
#include "engine/render/ParticleTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"

namespace eng {
namespace {

// Tells one colour from a pair: a list starting with a number is a single colour, while a list of
// two strings or two lists is a pair to pick between.
bool IsColorValue(const Json& j) { return j.is_string() || (j.is_array() && !j.empty() && j[0].is_number()); }

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

// Blends linearly between neighbouring keys and holds the end colours outside them. Without keys
// it gives white, which leaves the start colour unchanged when BuildMesh multiplies the two. Two
// keys at the same time make a hard edge: exactly at that time the earlier one applies, and just
// after it the later one.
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

// Same search as the gradient, with 1 as the neutral result. Keys (0, 1) and (1, 0) give 0.75 at t
// = 0.25, so a particle with start size 2 is drawn 1.5 wide.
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

// Gives a start point and a unit direction in the emitter's own space, where +z is forward.
// EmitOne scales the direction by the speed, so it must keep length 1.
void ParticleShape::Sample(RandomGenerator& rng, Vec3& position, Vec3& direction) const {
  auto unitVector = [&rng]() {
    // An even pick of z together with an even angle covers the sphere evenly; picking two even
    // angles would crowd the poles. The max below guards the root against a slightly negative
    // value from rounding.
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
      // Folds the back half onto the front, so the density stays even.
      if (type == ParticleShapeType::Hemisphere) direction.z = std::fabs(direction.z);
      // The cube root fills the volume evenly: a pick of 0.125 lands at half the radius, which
      // encloses an eighth of the volume. Without it particles would crowd the centre.
      position = direction * (radius * std::cbrt(rng.value()));
      break;
    }
    case ParticleShapeType::Cone: {
      // The square root spreads points evenly over the disc. The same factor sets the tilt, so the
      // centre fires straight ahead and the rim at the full angle: a pick of 0.25 gives half the
      // radius and, for an angle of 30, a tilt of 15 degrees.
      const float f = std::sqrt(rng.value());
      const float a = rng.Range(0.0f, 2 * kPi);
      position = Vec3(std::cos(a), std::sin(a), 0) * (radius * f);
      const float tilt = angle * kDeg2Rad * f;
      direction = Vec3(std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt));
      break;
    }
    case ParticleShapeType::Box:
      // `size` holds full edge lengths, with the box centred on the emitter.
      position = Vec3(rng.Range(-0.5f, 0.5f) * size.x, rng.Range(-0.5f, 0.5f) * size.y, rng.Range(-0.5f, 0.5f) * size.z);
      direction = Vec3(0, 0, 1);
      break;
  }
}

// A value of the wrong form is reported and leaves `v` as it was.
void Codec<MinMaxFloat>::Read(const Json& j, MinMaxFloat& v, ReadContext& ctx) {
  float a = 0, b = 0;
  if (JsonToNumber(j, a)) {
    v = MinMaxFloat(a);
  } else if (j.is_array() && j.size() == 2 && JsonToNumber(j[0], a) && JsonToNumber(j[1], b)) {
    v = MinMaxFloat(a, b);
  } else {
    ctx.Expected("a number or [min, max]", j);
  }
}

// Equal ends are written as one number, so [2, 2] comes back as 2, which reads as the same range.
void Codec<MinMaxFloat>::Write(Json& j, const MinMaxFloat& v, WriteContext&) {
  if (v.min == v.max) j = v.min;
  else j = Json::array({v.min, v.max});
}

void Codec<MinMaxColor>::Read(const Json& j, MinMaxColor& v, ReadContext& ctx) {
  Color a, b;
  // The single colour has to be ruled out first, or a list of numbers could be taken for a pair.
  if (IsColorValue(j) && ParseColor(j, a)) {
    v = MinMaxColor(a);
  } else if (j.is_array() && j.size() == 2 && ParseColor(j[0], a) && ParseColor(j[1], b)) {
    v = MinMaxColor(a, b);
  } else {
    ctx.Expected("a colour or [colour, colour]", j);
  }
}

void Codec<MinMaxColor>::Write(Json& j, const MinMaxColor& v, WriteContext&) {
  if (v.a == v.b) j = ColorJson(v.a);
  else j = Json::array({ColorJson(v.a), ColorJson(v.b)});
}

// Accepts plain colours, spread evenly by their place in the list, and objects with their own
// time. Null gives an empty gradient without a message.
void Codec<Gradient>::Read(const Json& j, Gradient& v, ReadContext& ctx) {
  v.keys.clear();
  if (!j.is_array()) {
    if (!j.is_null()) ctx.Expected("a list of colours", j, "the gradient is empty");
    return;
  }
  const size_t n = j.size();
  for (size_t i = 0; i < n; ++i) {
    Color c;
    // Three plain colours land at 0, 0.5 and 1. Places count bad entries too, so leaving one out
    // does not shift the others. A single entry sits at 0, which avoids dividing by zero.
    float time = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
    bool ok = false;
    if (j[i].is_object()) {
      const Json* color = JsonMember(j[i], "color");
      const Json* t = JsonMember(j[i], "time");
      // An object without a time goes to 0, not to its place in the list.
      time = 0;
      ok = color && ParseColor(*color, c) && (!t || JsonToNumber(*t, time));
    } else {
      ok = ParseColor(j[i], c);
    }
    if (ok) {
      v.keys.emplace_back(time, c);
    } else {
      ReadContext::Scope at(ctx, i);
      ctx.Expected("a colour or {time, color}", j[i], "the key is left out");
    }
  }
  // Must be stable: keys with equal times keep their written order, which decides the two sides of
  // a hard edge.
  std::stable_sort(v.keys.begin(), v.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Codec<Gradient>::Write(Json& j, const Gradient& v, WriteContext&) {
  j = Json::array();
  for (auto& [t, c] : v.keys) j.push_back({{"time", t}, {"color", ColorJson(c)}});
}

void Codec<Curve>::Read(const Json& j, Curve& v, ReadContext& ctx) {
  v.keys.clear();
  float value = 0, time = 0;
  if (JsonToNumber(j, value)) {
    // One key is enough for a constant, since Evaluate holds the end values on both sides.
    v.keys.emplace_back(0.0f, value);
    return;
  }
  if (!j.is_array()) {
    if (!j.is_null()) ctx.Expected("a number or a list", j, "the curve is empty");
    return;
  }
  const size_t n = j.size();
  for (size_t i = 0; i < n; ++i) {
    // Bare numbers are spread by place like plain colours, and [time, value] pairs carry their own
    // time; one list may mix both.
    if (JsonToNumber(j[i], value)) {
      v.keys.emplace_back(n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f, value);
    } else if (j[i].is_array() && j[i].size() == 2 && JsonToNumber(j[i][0], time) && JsonToNumber(j[i][1], value)) {
      v.keys.emplace_back(time, value);
    } else {
      ReadContext::Scope at(ctx, i);
      ctx.Expected("a number or [time, value]", j[i], "the key is left out");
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
    ctx.Expected("a burst {time, count}", j, "the burst is empty");
    return;
  }
  ReadMember(j, "time", v.time, ctx);
  ReadMember(j, "count", v.count, ctx);
  ReadMember(j, "cycles", v.cycles, ctx);
  ReadMember(j, "interval", v.interval, ctx);
  // Step counts on these limits: a burst with no cycles would never fire, and a negative interval
  // would make later cycles due before earlier ones.
  v.cycles = std::max(1, v.cycles);
  v.interval = std::max(0.0f, v.interval);
}

void Codec<ParticleBurst>::Write(Json& j, const ParticleBurst& v, WriteContext& ctx) {
  j = {{"time", v.time}, {"cycles", v.cycles}, {"interval", v.interval}};
  Codec<MinMaxFloat>::Write(j["count"], v.count, ctx);
}

void Codec<ParticleShape>::Read(const Json& j, ParticleShape& v, ReadContext& ctx) {
  // These numbers are cast straight to ParticleShapeType, so they must follow its values. A new
  // shape also needs a higher limit in the clamp below.
  static const std::map<std::string, int> names = {
      {"point", 0}, {"sphere", 1}, {"hemisphere", 2}, {"cone", 3}, {"box", 4}};
  if (!j.is_object()) {
    ctx.Expected("a particle shape object", j);
    return;
  }
  // Starts from the current type, so a description without "type" changes only the other fields.
  int type = static_cast<int>(v.type);
  if (const Json* t = JsonMember(j, "type"); t && !ReadEnumName(*t, names, type)) {
    ReadContext::Scope at(ctx, "type");
    ctx.Expected("a particle shape name", *t);
  }
  v.type = static_cast<ParticleShapeType>(std::clamp(type, 0, 4));
  ReadMember(j, "radius", v.radius, ctx);
  ReadMember(j, "angle", v.angle, ctx);
  ReadMember(j, "size", v.size, ctx);
}

void Codec<ParticleShape>::Write(Json& j, const ParticleShape& v, WriteContext&) {
  j = {{"type", static_cast<int>(v.type)}, {"radius", v.radius}, {"angle", v.angle}, {"size", {v.size.x, v.size.y, v.size.z}}};
}

void Codec<SimulationSpace>::Read(const Json& j, SimulationSpace& v, ReadContext& ctx) {
  static const std::map<std::string, int> names = {{"local", 0}, {"world", 1}};
  int value = 0;
  // The range check keeps a number other than 0 or 1 from being cast to the enum; `v` then keeps
  // its value.
  if (ReadEnumName(j, names, value) && (value == 0 || value == 1)) v = static_cast<SimulationSpace>(value);
  else ctx.Expected("\"local\" or \"world\"", j);
}

void Codec<SimulationSpace>::Write(Json& j, const SimulationSpace& v, WriteContext&) {
  j = v == SimulationSpace::World ? "world" : "local";
}

}  // namespace eng
