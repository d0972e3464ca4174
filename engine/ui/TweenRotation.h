// Tweens its node's local rotation between two sets of Euler degrees, angle by
// angle, so that from (0, 0, 0) to (0, 0, 720) makes two full turns.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/ui/UITweener.h"

namespace eng {

class TweenRotation : public UITweener {
  ENG_COMPONENT(TweenRotation)

 public:
  Vec3 from{0};
  Vec3 to{0};
  void Describe(FieldVisitor& v) override;

 protected:
  void Apply(float f) override;
};

}  // namespace eng
