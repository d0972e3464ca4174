// A swinging prop: turns between +angle and -angle about its up axis, one full swing
// per period.
#pragma once
#include "engine/core/Registry.h"
#include "engine/tween/Sequence.h"
#include "game/core/BaseComponent.h"

namespace game {

class Rotater : public BaseComponent {
  ENG_COMPONENT(Rotater)
 public:
  float period = 4;
  float angle = 90;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;

 private:
  eng::Sequence mSwing;
  float mAngleNow = 0;
};

}  // namespace game
