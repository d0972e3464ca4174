// The ninja's projected blob shadow: a small camera renders the casters into a
// texture that a projector lays on the receivers, following `target`.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Shadow : public BaseComponent {
  ENG_COMPONENT(Shadow)
 public:
  // What the shadow follows: the ninja's pelvis.
  eng::Ref<eng::Node> target;
};

}  // namespace game
