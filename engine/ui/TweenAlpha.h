// Tweens the alpha of the widget on its node (or, without one, of its panel).
#pragma once
#include "engine/ui/UITweener.h"

namespace eng {

class TweenAlpha : public UITweener {
  ENG_COMPONENT(TweenAlpha)

 public:
  float from = 1;
  float to = 1;
  void Describe(FieldVisitor& v) override;

 protected:
  void Apply(float f) override;
};

}  // namespace eng
