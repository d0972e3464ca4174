// Hands its node and everything below it to static batching, so the static meshes
// under it are merged for drawing.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class StaticGO : public BaseComponent {
  ENG_COMPONENT(StaticGO)
 public:
  void Awake() override;
};

}  // namespace game
