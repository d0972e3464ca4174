/*
 * Stores what a sprite shows and how it is filled, on top of the widget's own fields. The setters
 * share one pattern: an equal value returns early, and a new one is stored before MarkChanged
 * reports it. Drawing is not done here; the atlas is consulted just for the sprite's size.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UIAtlas.h"

namespace eng {

ENG_REGISTER(Sprite)

void Sprite::Describe(FieldVisitor& v) {
  Widget::Describe(v);
  v.Field("spriteName", mSpriteName);
  v.Field("atlas", mAtlas);
  v.Field("spriteType", mType);  // "type" names the component in scene files
  v.Field("fillDirection", mFillDirection);
  // Visits the raw member, past the clamp in SetFillAmount; fillAmount() clamps again on reading.
  v.Field("fillAmount", mFillAmount);
  v.Field("invert", mInvert);
  v.Field("fillCenter", mFillCenter);
}

void Sprite::SetSpriteName(const std::string& name) {
  if (name == mSpriteName) return;
  mSpriteName = name;
  MarkChanged();
}

void Sprite::SetAtlas(const std::string& atlas) {
  if (atlas == mAtlas) return;
  mAtlas = atlas;
  MarkChanged();
}

void Sprite::SetType(Type type) {
  if (type == mType) return;
  mType = type;
  MarkChanged();
}

void Sprite::SetFillDirection(FillDirection d) {
  if (d == mFillDirection) return;
  mFillDirection = d;
  MarkChanged();
}

void Sprite::SetFillAmount(float amount) {
  amount = math::Clamp01(amount);
  if (amount == mFillAmount) return;
  mFillAmount = amount;
  MarkChanged();
}

void Sprite::SetInvert(bool invert) {
  if (invert == mInvert) return;
  mInvert = invert;
  MarkChanged();
}

void Sprite::SetFillCenter(bool fill) {
  if (fill == mFillCenter) return;
  mFillCenter = fill;
  MarkChanged();
}

bool Sprite::MakePixelPerfect() {
  auto atlas = UIAtlas::Find(mAtlas);
  const UIAtlas::Sprite* s = atlas ? atlas->FindSprite(mSpriteName) : nullptr;
  if (!s) return false;
  // This is the description's "size" in UI units, which equals the rectangle's pixel size when
  // none is given.
  SetSize(s->size.x, s->size.y);
  return true;
}

}  // namespace eng
