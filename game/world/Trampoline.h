// A bounce prop: a ninja part touching it throws the ninja on to `target`, arriving
// `time` seconds later (the ninja decides whether it bounces).
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Trampoline : public BaseComponent {
  ENG_COMPONENT(Trampoline)
 public:
  eng::Ref<eng::Node> target;
  float time = 2.4f;

  void Describe(eng::FieldVisitor& v) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace game
