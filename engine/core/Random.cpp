/*
 * Expands one 64-bit seed into four words of state and derives the integer, double and float draws
 * from that one stream, so a draw changes what later callers get. The static functions forward to
 * the current engine's generator and need an engine to exist.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace eng {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix advances x at each step, so the four words differ and even seed 0 avoids the all-zero
  // state, from which xoshiro never leaves.
  for (auto& s : mState) s = SplitMix(x);
}

uint64_t RandomGenerator::NextU64() {  // xoshiro256**
  const uint64_t result = Rotl(mState[1] * 5, 7) * 9;
  const uint64_t t = mState[1] << 17;
  mState[2] ^= mState[0];
  mState[3] ^= mState[1];
  mState[1] ^= mState[2];
  mState[0] ^= mState[3];
  mState[2] ^= t;
  mState[3] = Rotl(mState[3], 45);
  return result;
}

double RandomGenerator::NextDouble() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

int RandomGenerator::Range(int min, int max) {
  // Returns before drawing, so an empty range leaves the sequence where it was and span below is
  // never zero.
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float RandomGenerator::Range(float min, float max) {
  return min + static_cast<float>(NextDouble()) * (max - min);
}

int Random::Range(int min, int max) { return Engine::Current()->random().Range(min, max); }
float Random::Range(float min, float max) { return Engine::Current()->random().Range(min, max); }
float Random::value() { return Engine::Current()->random().value(); }
void Random::InitState(uint64_t seed) { Engine::Current()->random().Seed(seed); }

}  // namespace eng
