#include "Oscillator.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double TWO_PI = 6.283185307179586;

// Smooths the jump of a saw or square edge over one sample (polyBLEP), which keeps
// high notes from folding back as harsh aliases.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(const OscillatorParams& params, int rate, uint32_t seed)
    : mParams(params), mRate(rate), mNoise(seed) {}

float Oscillator::NextPluck(double freq) {
  if (mString.empty()) {
    // Karplus-Strong: a noise burst, darkened by `brightness`, circulating in a
    // delay line one period long (the averaging filter adds half a sample).
    const double period = std::max(2.0, mRate / std::max(freq, 1.0) - 0.5);
    mString.resize(static_cast<size_t>(std::lround(period)));
    float smooth = 0;
    const float b = std::clamp(mParams.brightness, 0.05f, 1.0f);
    for (float& s : mString) {
      smooth += b * (mNoise.Next() - smooth);
      s = smooth;
    }
    float mean = 0;
    for (float s : mString) mean += s;
    mean /= static_cast<float>(mString.size());
    for (float& s : mString) s -= mean;
  }
  const size_t n = mString.size();
  const size_t next = (mStringPos + 1) % n;
  const float out = mString[mStringPos];
  mString[mStringPos] = mParams.damping * 0.5f * (mString[mStringPos] + mString[next]);
  mStringPos = next;
  return out * 2.0f;
}

float Oscillator::Next(double freq, double t) {
  if (mParams.wave == Wave::Noise) return mNoise.Next();
  if (mParams.wave == Wave::Pluck) return NextPluck(freq);
  const double dt = std::min(0.5, freq / mRate);
  const double p = mPhase;
  mPhase += dt;
  mPhase -= std::floor(mPhase);
  switch (mParams.wave) {
    case Wave::Sine: {
      double mod = 0;
      if (mParams.fmRatio > 0 && mParams.fmIndex != 0) {
        const double index = mParams.fmDecay > 0 ? mParams.fmIndex * std::exp(-t / mParams.fmDecay) : mParams.fmIndex;
        mod = index * std::sin(TWO_PI * mModPhase);
        mModPhase += freq * mParams.fmRatio / mRate;
        mModPhase -= std::floor(mModPhase);
      }
      return static_cast<float>(std::sin(TWO_PI * p + mod));
    }
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
    case Wave::Square: {
      const double duty = std::clamp(static_cast<double>(mParams.duty), 0.05, 0.95);
      double v = p < duty ? 1.0 : -1.0;
      v += PolyBlep(p, dt);
      v -= PolyBlep(std::fmod(p + 1.0 - duty, 1.0), dt);
      // A pulse that is not half up, half down carries an offset; take it off.
      return static_cast<float>(v - (2.0 * duty - 1.0));
    }
    case Wave::Triangle:
      return static_cast<float>(1.0 - 4.0 * std::fabs(p - 0.5));
    default:
      return 0;
  }
}

}  // namespace soundgen
