/*
 * Turns a filter type, cut-off and q into normalised coefficients, which Process then applies
 * sample by sample.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void Biquad::Set(FilterType type, double freq, double q, double rate) {
  // The delay state is left alone, so a sweep can retune mid-signal. The upper clamp keeps the
  // cut-off below half the sample rate: at 44100 it stops at 19845 Hz.
  const double f = std::clamp(freq, 10.0, rate * 0.45);
  const double w = 6.283185307179586 * f / rate;
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  double b0, b1, b2;
  switch (type) {
    case FilterType::LowPass:
      b0 = (1.0 - c) / 2.0;
      b1 = 1.0 - c;
      b2 = b0;
      break;
    case FilterType::HighPass:
      b0 = (1.0 + c) / 2.0;
      b1 = -(1.0 + c);
      b2 = b0;
      break;
    default:  // band-pass with 0 dB at the centre
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  mB0 = b0 / a0;
  mB1 = b1 / a0;
  mB2 = b2 / a0;
  mA1 = -2.0 * c / a0;
  mA2 = (1.0 - alpha) / a0;
}

}  // namespace soundgen
