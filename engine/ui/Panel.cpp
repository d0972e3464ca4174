/*
 * Keeps a panel's depth, alpha and clipping settings and counts their changes. A setter raises
 * mVersion when the new value differs from the old, so a caller can compare version() with a
 * remembered number instead of comparing fields. The clipping test works in the panel's local
 * space.
 */
#include "engine/ui/Panel.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace eng {

ENG_REGISTER(Panel)

void Panel::Describe(FieldVisitor& v) {
  v.Field("depth", mDepth);
  v.Field("alpha", mAlpha);
  v.Field("clipping", mClipping);
  v.Field("clipRegion", mClipRegion);
  v.Field("clipOffset", mClipOffset);
  v.Field("clipSoftness", mClipSoftness);
}

void Panel::SetDepth(int depth) {
  if (depth != mDepth) ++mVersion;
  mDepth = depth;
}

void Panel::SetAlpha(float alpha) {
  if (alpha != mAlpha) ++mVersion;
  mAlpha = alpha;
}

// Starts at the parent node, since mAlpha already stands for this one.
float Panel::finalAlpha() const { return mAlpha * Widget::InheritedColor(node()->parent()).a; }

void Panel::SetClipping(Clipping c) {
  if (c != mClipping) ++mVersion;
  mClipping = c;
}

void Panel::SetClipRegion(const Vec4& region) {
  if (region != mClipRegion) ++mVersion;
  mClipRegion = region;
}

void Panel::SetClipOffset(const Vec2& offset) {
  if (offset != mClipOffset) ++mVersion;
  mClipOffset = offset;
}

void Panel::SetClipSoftness(const Vec2& softness) {
  if (softness != mClipSoftness) ++mVersion;
  mClipSoftness = softness;
}

bool Panel::IsVisible(const Vec3& worldPoint) const {
  if (mClipping == Clipping::None) return true;
  const Vec3 local = transform()->InverseTransformPoint(worldPoint);
  // Edges count as inside and local z is ignored: with region (0, 0, 300, 200) and no offset,
  // (150, -100) passes and (151, 0) fails.
  const Vec2 c = Vec2(mClipRegion.x, mClipRegion.y) + mClipOffset;
  const Vec2 half = Vec2(mClipRegion.z, mClipRegion.w) * 0.5f;
  return std::fabs(local.x - c.x) <= half.x && std::fabs(local.y - c.y) <= half.y;
}

}  // namespace eng
