// Softens the shadow texture: on the shadow camera, the camera's image goes through
// the two-pass blur on its way into the texture.
#pragma once
#include <memory>

#include "engine/core/Registry.h"
#include "engine/render/CameraCallbacks.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Material;
}

namespace game {

class ShadowBlur : public BaseComponent, public eng::ImageEffect {
  ENG_COMPONENT(ShadowBlur)
 public:
  static constexpr const char* SHADER_NAME = "Custom/BlurEffect";

  void Start() override;
  void OnDisable() override;
  void OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) override;

  // Made on first use from the blur shader; null when that shader is missing.
  eng::Material* material();

 private:
  std::shared_ptr<eng::Material> mCurMat;
};

}  // namespace game
