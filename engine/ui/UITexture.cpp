/*
 * Holds what a texture widget shows; each setter returns early on an equal value, so MarkChanged
 * runs only for a real change.
 */
#include "engine/ui/UITexture.h"

#include "engine/core/Fields.h"

namespace eng {

ENG_REGISTER(UITexture)

void UITexture::Describe(FieldVisitor& v) {
  Widget::Describe(v);
  v.Field("textureName", mTextureName);
  v.Field("uvRect", mUVRect);
}

void UITexture::SetTextureName(const std::string& name) {
  if (name == mTextureName) return;
  mTextureName = name;
  MarkChanged();
}

void UITexture::SetMainTexture(std::shared_ptr<Texture> texture) {
  // Compares handles, so new contents in the same texture object mark nothing.
  if (texture == mTexture) return;
  mTexture = std::move(texture);
  MarkChanged();
}

void UITexture::SetUVRect(const Vec4& rect) {
  if (rect == mUVRect) return;
  mUVRect = rect;
  MarkChanged();
}

}  // namespace eng
