// A hole prop: a ninja part passing its trigger counts a pass through the hole.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Hole : public BaseComponent {
  ENG_COMPONENT(Hole)
 public:
  void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace game
