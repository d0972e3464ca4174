/*
 * Gives full-screen effects a capability check at start-up and a material that is remade only when
 * the shader changes, provided the caller passes back the one it got last time.
 */
#include "game/world/MyImageEffectBase.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

ENG_REGISTER(MyImageEffectBase)

void MyImageEffectBase::Start() {
  if (!eng::GraphicsDevice::supportsImageEffects() || !eng::GraphicsDevice::supportsRenderTextures()) {
    SetEnabled(false);
  }
}

std::shared_ptr<eng::Material> MyImageEffectBase::CheckShaderAndCreateMaterial(
    const std::shared_ptr<eng::Shader>& shader, const std::shared_ptr<eng::Material>& material) {
  if (!shader || !shader->isSupported()) return nullptr;
  // Reuse spares a caller that asks on each frame a new allocation, and keeps the values already
  // set on the material.
  if (material && material->shader() == shader) return material;
  auto made = std::make_shared<eng::Material>(shader);
  made->dontSave = true;
  return made;
}

}  // namespace game
