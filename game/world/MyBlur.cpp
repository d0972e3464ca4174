#include "game/world/MyBlur.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace game {

ENG_REGISTER(MyBlur)

void MyBlur::Describe(eng::FieldVisitor& v) {
  v.Field("blurShader", blurShader);
  v.Field("downSample", downSample);
}

void MyBlur::OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) {
  mBlurMaterial = CheckShaderAndCreateMaterial(blurShader, mBlurMaterial);
  if (!mBlurMaterial || !source) {
    eng::Graphics::Blit(source, destination);
    return;
  }
  // A factor below 1 would divide by zero or grow the target: treat it as no shrink.
  const int factor = std::max(1, downSample);
  const int w = std::max(1, source->width() / factor);
  const int h = std::max(1, source->height() / factor);
  mBuffer = eng::RenderTexture::GetTemporary(w, h, 0);
  mBuffer->SetFilterMode(eng::FilterMode::Bilinear);
  // A one-pass blur shader does both draws with its only pass.
  const int second = std::min(1, mBlurMaterial->passCount() - 1);
  eng::Graphics::Blit(source, mBuffer.get(), mBlurMaterial.get(), 0);
  eng::Graphics::Blit(mBuffer.get(), destination, mBlurMaterial.get(), second);
  eng::RenderTexture::ReleaseTemporary(mBuffer);
  mBuffer.reset();
}

}  // namespace game
