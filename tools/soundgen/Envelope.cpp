/*
 * Computes loudness directly from time, without stored state. Level takes the value Held has
 * reached at the gate and fades from there, so a note released during its attack does not jump.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

double Held(const Envelope& e, double t) {
  if (t < 0) return 0;
  if (t < e.attack) return t / e.attack;
  const double s = std::clamp(static_cast<double>(e.sustain), 0.0, 1.0);
  if (e.decay <= 0) return s;
  // After one decay time about 2% of the drop remains: towards sustain 0.5 the level is 0.509.
  return s + (1.0 - s) * std::exp(-4.0 * (t - e.attack) / e.decay);
}

}  // namespace

float Envelope::Level(double t, double gate) const {
  if (t < gate) return static_cast<float>(Held(*this, t));
  const double atGate = Held(*this, gate);
  const double r = std::max(0.001, static_cast<double>(release));
  const double after = t - gate;
  if (after >= r) return 0;
  // Exponential fall, pulled to zero over the last stretch so nothing clicks.
  const double fall = std::exp(-5.0 * after / r);
  const double tail = std::min(1.0, (r - after) / (0.2 * r));
  return static_cast<float>(atGate * fall * tail);
}

}  // namespace soundgen
