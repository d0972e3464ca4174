// Tweens its node's local position from `from` to `to`.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/ui/UITweener.h"

namespace eng {

class TweenPosition : public UITweener {
  ENG_COMPONENT(TweenPosition)

 public:
  Vec3 from{0};
  Vec3 to{0};
  void Describe(FieldVisitor& v) override;

 protected:
  void Apply(float f) override;
};

}  // namespace eng
