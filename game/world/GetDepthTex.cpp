/*
 * Adds two depth texture flags to the camera on its own node, keeping those already set.
 */
#include "game/world/GetDepthTex.h"

#include "engine/render/Camera.h"

namespace game {

ENG_REGISTER(GetDepthTex)

void GetDepthTex::Awake() {
  BaseComponent::Awake();
  if (auto* cam = GetComponent<eng::Camera>()) {
    cam->depthTextureMode |= eng::DEPTH_TEXTURE_DEPTH | eng::DEPTH_TEXTURE_DEPTH_NORMALS;
  }
}

}  // namespace game
