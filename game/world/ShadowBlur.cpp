/*
 * Passes a camera image through a material that is built on demand and dropped on disable. Without
 * a material or source the image is copied unchanged; a material with a single pass is applied in
 * one blit, otherwise passes 0 and 1 run in turn.
 */
#include "game/world/ShadowBlur.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace game {

ENG_REGISTER(ShadowBlur)

eng::Material* ShadowBlur::material() {
  if (!mCurMat) {
    auto shader = eng::Shader::Find(SHADER_NAME);
    // Nothing is cached on failure, so the next call searches again.
    if (!shader) return nullptr;
    mCurMat = std::make_shared<eng::Material>(shader);
    mCurMat->dontSave = true;
  }
  return mCurMat.get();
}

void ShadowBlur::Start() {
  auto shader = eng::Shader::Find(SHADER_NAME);
  if (!eng::GraphicsDevice::supportsImageEffects() || !shader || !shader->isSupported()) SetEnabled(false);
}

void ShadowBlur::OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) {
  eng::Material* m = material();
  if (!m || !source) {
    eng::Graphics::Blit(source, destination);
    return;
  }
  if (m->passCount() < 2) {
    eng::Graphics::Blit(source, destination, m);
    return;
  }
  // The blur is separable: across into a scratch target, then down into the destination.
  auto across = eng::RenderTexture::GetTemporary(source->width(), source->height(), 0);
  eng::Graphics::Blit(source, across.get(), m, 0);
  eng::Graphics::Blit(across.get(), destination, m, 1);
  // Released only after the second blit has read it.
  eng::RenderTexture::ReleaseTemporary(across);
}

void ShadowBlur::OnDisable() { mCurMat.reset(); }

}  // namespace game
