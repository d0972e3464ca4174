// The bridge from the play area's single-finger press to the level controller.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Ctrl : public BaseComponent {
  ENG_COMPONENT(Ctrl)
 public:
  void Start() override;
};

}  // namespace game
