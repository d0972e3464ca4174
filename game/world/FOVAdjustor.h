// Widens its camera's field of view on screens taller than 16:9 in portrait (or
// squarer than 16:9 in landscape), so they see more rather than less of the level.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class FOVAdjustor : public BaseComponent {
  ENG_COMPONENT(FOVAdjustor)
 public:
  static constexpr float RATIO = 0.5625f;  // 9 / 16

  void Start() override;
  // How much wider than authored the view must be on a screen of this size (at least 1).
  static float Factor(int width, int height, bool landscape);
};

}  // namespace game
