// A two-pole filter (the usual audio-cookbook low-pass, high-pass and band-pass) for
// shaping tones, sweeping whooshes and building vowel formants.
#pragma once

namespace soundgen {

enum class FilterType { LowPass, HighPass, BandPass };

class Biquad {
 public:
  void Set(FilterType type, double freq, double q, double rate);
  float Process(float x) {
    const double y = mB0 * x + mZ1;
    mZ1 = mB1 * x - mA1 * y + mZ2;
    mZ2 = mB2 * x - mA2 * y;
    return static_cast<float>(y);
  }
  void Reset() { mZ1 = mZ2 = 0; }

 private:
  double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
  double mZ1 = 0, mZ2 = 0;
};

}  // namespace soundgen
