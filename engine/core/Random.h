// The run's seeded random generator. The same seed gives the same sequence on every
// platform (no standard-library distributions are used).
#pragma once
#include <cstdint>

namespace eng {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  // [0, 1)
  double NextDouble();
  // [min, max) for integers; min when max <= min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  float value() { return static_cast<float>(NextDouble()); }

 private:
  uint64_t mState[4];
};

// Static access to the current engine's generator.
class Random {
 public:
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static void InitState(uint64_t seed);
};

}  // namespace eng
