// Easing curves by enum and by name, in the usual Penner family. `kDefaultEase`
// (OutQuad) is what a tween uses until told otherwise; sequences default to Linear.
#pragma once
#include <string>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kDefaultOvershoot = 1.70158f;

class EaseCurve {
 public:
  // Eased fraction of t in [0, 1]; Back and Elastic leave [0, 1] on the way.
  // `overshoot` only shapes the Back curves.
  static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
  // Case-sensitive names as in the enum ("OutBack"); false for an unknown name.
  static bool Parse(const std::string& name, Ease& out);
  static const char* Name(Ease ease);
  static int Count();
};

}  // namespace eng
