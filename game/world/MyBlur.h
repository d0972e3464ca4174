// A full-screen blur on its camera: the picture is shrunk by `downSample` into a
// scratch target with the blur's first pass and drawn back with its second.
#pragma once
#include <memory>

#include "engine/core/Registry.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/RenderCodecs.h"
#include "game/world/MyImageEffectBase.h"

namespace eng {
class Material;
class RenderTexture;
class Shader;
}  // namespace eng

namespace game {

class MyBlur : public MyImageEffectBase, public eng::ImageEffect {
  ENG_COMPONENT(MyBlur)
 public:
  std::shared_ptr<eng::Shader> blurShader;
  int downSample = 2;

  void Describe(eng::FieldVisitor& v) override;
  void OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) override;

  eng::Material* blurMaterial() const { return mBlurMaterial.get(); }

 private:
  std::shared_ptr<eng::Material> mBlurMaterial;
  std::shared_ptr<eng::RenderTexture> mBuffer;
};

}  // namespace game
