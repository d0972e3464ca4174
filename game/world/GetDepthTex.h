// Asks its camera for a depth texture and a depth-and-normals texture, for shaders
// that read the scene's depth.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class GetDepthTex : public BaseComponent {
  ENG_COMPONENT(GetDepthTex)
 public:
  void Awake() override;
};

}  // namespace game
