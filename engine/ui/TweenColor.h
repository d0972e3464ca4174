// Tweens the colour (alpha included) of the widget on its node.
#pragma once
#include "engine/core/Color.h"
#include "engine/ui/UITweener.h"

namespace eng {

class TweenColor : public UITweener {
  ENG_COMPONENT(TweenColor)

 public:
  Color from = Color::White();
  Color to = Color::White();
  void Describe(FieldVisitor& v) override;

 protected:
  void Apply(float f) override;
};

}  // namespace eng
