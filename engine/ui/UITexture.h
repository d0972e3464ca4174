// A widget that shows a whole texture: a texture resource by name, or a texture
// object handed over at run time (a render target of a model preview), which wins.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

// Defined by the renderer; the UI only keeps the handle.
class Texture;

class UITexture : public Widget {
  ENG_COMPONENT(UITexture)

 public:
  void Describe(FieldVisitor& v) override;

  const std::string& textureName() const { return mTextureName; }
  void SetTextureName(const std::string& name);
  const std::shared_ptr<Texture>& mainTexture() const { return mTexture; }
  void SetMainTexture(std::shared_ptr<Texture> texture);
  // The part of the texture shown: (x, y, width, height) in 0..1.
  const Vec4& uvRect() const { return mUVRect; }
  void SetUVRect(const Vec4& rect);

 private:
  std::string mTextureName;
  std::shared_ptr<Texture> mTexture;
  Vec4 mUVRect{0, 0, 1, 1};
};

}  // namespace eng
