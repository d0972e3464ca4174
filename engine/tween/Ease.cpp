/*
 * Turns the time fraction of a tween into an eased fraction, and maps curves to and from their
 * names. Evaluate keeps no state: it settles the two ends first, then computes the chosen curve
 * from a closed formula written for t strictly between 0 and 1. The name lookups share one table,
 * indexed by enum value.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// The index of a name is the value of its enumerator (OutQuad is 5), so a new curve must go into
// the same place here and in the enum.
const char* const kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

// Four parabolas of equal steepness, lifted so that neighbours meet at 1: the first ends at t = 1
// / 2.75 with 7.5625 / 7.5625 = 1, the second dips to 0.75 and climbs back to 0.25 + 0.75 = 1.
float OutBounce(float t) {
  const float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

float Pow(float b, float e) { return std::pow(b, e); }

}  // namespace

float EaseCurve::Evaluate(Ease ease, float t, float s) {
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine: return std::sin(t * kPiF / 2);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The
    // factors 2, 4, 8 and 16 of the power curves make the halves meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - Pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - Pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - Pow(1 - t, 4);
    case Ease::InOutQuart: return t < 0.5f ? 8 * Pow(t, 4) : 1 - Pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1 - Pow(1 - t, 5);
    case Ease::InOutQuint: return t < 0.5f ? 16 * Pow(t, 5) : 1 - Pow(-2 * t + 2, 5) / 2;
    case Ease::InExpo: return Pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - Pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? Pow(2, 20 * t - 10) / 2 : (2 - Pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InElastic: {
      const float c4 = 2 * kPiF / 3;
      // The phase brings the sine to -1 at t = 1, so the negated product ends on 1 while the power
      // lets the swings grow towards it.
      return -Pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      const float c4 = 2 * kPiF / 3;
      return Pow(2, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
      const float c5 = 2 * kPiF / 4.5f;
      return t < 0.5f ? -(Pow(2, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (Pow(2, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    // Negative until t = s / (s + 1): with the default overshoot it dips to about -0.1 near t =
    // 0.42. An overshoot of 0 leaves a plain cubic.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const float c2 = s * 1.525f;
      return t < 0.5f ? (Pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (Pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

bool EaseCurve::Parse(const std::string& name, Ease& out) {
  for (int i = 0; i < kCount; ++i) {
    if (name == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

// An out-of-range value gives "Linear", so the result is never null and agrees with the fallback
// of Evaluate.
const char* EaseCurve::Name(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

int EaseCurve::Count() { return kCount; }

}  // namespace eng
