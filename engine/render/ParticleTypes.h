// Value types of particle systems and how they are authored: a constant or a random
// pick between two ("startSpeed": 2 or [1, 3]; "startColor": "#ffffff" or ["#ff0000",
// "#ffff00"]), gradients and curves over a particle's life, emission bursts, emitter
// shapes, and the particle itself.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace eng {

struct MinMaxFloat {
  float min = 0, max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float v) : min(v), max(v) {}
  MinMaxFloat(float a, float b) : min(a), max(b) {}
  float Pick(RandomGenerator& rng) const { return min == max ? min : rng.Range(min, max); }
};

struct MinMaxColor {
  Color a = Color::White(), b = Color::White();
  MinMaxColor() = default;
  MinMaxColor(const Color& c) : a(c), b(c) {}
  MinMaxColor(const Color& c1, const Color& c2) : a(c1), b(c2) {}
  Color Pick(RandomGenerator& rng) const { return a == b ? a : Color::Lerp(a, b, rng.value()); }
};

// Colour keys over 0..1; no keys: white. Authored as a list of colours (evenly spread)
// or of {"time": t, "color": c}.
struct Gradient {
  std::vector<std::pair<float, Color>> keys;
  bool empty() const { return keys.empty(); }
  Color Evaluate(float t) const;
};

// Value keys over 0..1; no keys: 1. Authored as a number, a list of numbers (evenly
// spread) or of [t, v] pairs.
struct Curve {
  std::vector<std::pair<float, float>> keys;
  bool empty() const { return keys.empty(); }
  float Evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0;
  MinMaxFloat count{10};
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleShapeType { Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3, Box = 4 };

// Emission along the node's +z (cone, box), outwards (sphere, hemisphere) or in every
// direction (point). Authored as {"type": "cone", "radius": 0.2, "angle": 25,
// "size": [1, 1, 1]}.
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1;
  float angle = 25;  // degrees, cone
  Vec3 size{1};      // box
  // A start position and a unit direction in the emitter's local space.
  void Sample(RandomGenerator& rng, Vec3& position, Vec3& direction) const;
};

enum class SimulationSpace { Local = 0, World = 1 };

struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float remainingLifetime = 0;
  float startLifetime = 1;
  float startSize = 1;
  Color startColor = Color::White();
  float rotation = 0;  // degrees about the view axis
  float age() const { return startLifetime - remainingLifetime; }
};

template <>
struct Codec<MinMaxFloat> {
  static void Read(const Json& j, MinMaxFloat& v, ReadContext& ctx);
  static void Write(Json& j, const MinMaxFloat& v, WriteContext&);
};
template <>
struct Codec<MinMaxColor> {
  static void Read(const Json& j, MinMaxColor& v, ReadContext& ctx);
  static void Write(Json& j, const MinMaxColor& v, WriteContext&);
};
template <>
struct Codec<Gradient> {
  static void Read(const Json& j, Gradient& v, ReadContext& ctx);
  static void Write(Json& j, const Gradient& v, WriteContext&);
};
template <>
struct Codec<Curve> {
  static void Read(const Json& j, Curve& v, ReadContext& ctx);
  static void Write(Json& j, const Curve& v, WriteContext&);
};
template <>
struct Codec<ParticleBurst> {
  static void Read(const Json& j, ParticleBurst& v, ReadContext& ctx);
  static void Write(Json& j, const ParticleBurst& v, WriteContext&);
};
template <>
struct Codec<ParticleShape> {
  static void Read(const Json& j, ParticleShape& v, ReadContext& ctx);
  static void Write(Json& j, const ParticleShape& v, WriteContext&);
};
template <>
struct Codec<SimulationSpace> {
  static void Read(const Json& j, SimulationSpace& v, ReadContext& ctx);
  static void Write(Json& j, const SimulationSpace& v, WriteContext&);
};

}  // namespace eng
