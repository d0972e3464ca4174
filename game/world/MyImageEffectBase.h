// Base of the game's full-screen effects: switches itself off on devices without
// image effects or render textures, and makes the effect's material for its shader.
#pragma once
#include <memory>

#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Material;
class Shader;
}  // namespace eng

namespace game {

class MyImageEffectBase : public BaseComponent {
  ENG_COMPONENT(MyImageEffectBase)
 public:
  void Start() override;

  // None when the shader is missing or unsupported; `material` when it already uses
  // that shader; otherwise a new material for it (never written to scene data).
  static std::shared_ptr<eng::Material> CheckShaderAndCreateMaterial(const std::shared_ptr<eng::Shader>& shader,
                                                                     const std::shared_ptr<eng::Material>& material);
};

}  // namespace game
