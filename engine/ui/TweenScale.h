// Tweens its node's local scale from `from` to `to`.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/ui/UITweener.h"

namespace eng {

class TweenScale : public UITweener {
  ENG_COMPONENT(TweenScale)

 public:
  Vec3 from{1};
  Vec3 to{1};
  void Describe(FieldVisitor& v) override;

 protected:
  void Apply(float f) override;
};

}  // namespace eng
