// One sound source sample by sample: band-limited sine, square, saw and triangle
// waves (optionally frequency-modulated), white noise, and a plucked string.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck };

struct OscillatorParams {
  Wave wave = Wave::Sine;
  float gain = 1;
  float detuneCents = 0;
  int octave = 0;
  float duty = 0.5f;        // square
  float fmRatio = 0;        // sine: modulator frequency / carrier frequency (0 = none)
  float fmIndex = 0;        // sine: modulation depth in radians
  float fmDecay = 0;        // seconds for the depth to fall to 1/e (0 = constant)
  float damping = 0.996f;   // pluck: energy kept per period
  float brightness = 0.7f;  // pluck: 1 = bright noise burst, lower is darker
};

// A small deterministic generator, so a description always bakes to the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : mState(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return static_cast<float>(mState) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t mState;
};

class Oscillator {
 public:
  Oscillator(const OscillatorParams& params, int rate, uint32_t seed);
  // The next sample at `freq` Hz, `t` seconds into the note.
  float Next(double freq, double t);

 private:
  float NextPluck(double freq);

  OscillatorParams mParams;
  double mRate;
  double mPhase = 0;
  double mModPhase = 0;
  Noise mNoise;
  std::vector<float> mString;
  size_t mStringPos = 0;
};

}  // namespace soundgen
