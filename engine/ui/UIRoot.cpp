/*
 * Converts between screen pixels, the root's local UI units and world points. The conversions rest
 * on scale() and screenSize(), worked out anew on each call, so a changed screen or setting takes
 * effect at once; the world versions add the root's transform.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

namespace eng {

ENG_REGISTER(UIRoot)

void UIRoot::Describe(FieldVisitor& v) {
  v.Field("scalingStyle", scalingStyle);
  v.Field("manualWidth", manualWidth);
  v.Field("manualHeight", manualHeight);
  v.Field("fitWidth", fitWidth);
  v.Field("fitHeight", fitHeight);
}

Vec2 UIRoot::screenSize() const {
  Engine* e = Engine::Current();
  if (!e) return Vec2(static_cast<float>(manualWidth), static_cast<float>(manualHeight));
  return Vec2(static_cast<float>(std::max(1, e->screen().width)), static_cast<float>(std::max(1, e->screen().height)));
}

float UIRoot::scale() const {
  if (scalingStyle == Scaling::Flexible) return 1;
  const Vec2 screen = screenSize();
  // A reference side of zero or less gives the ratio 1 instead of a division by zero.
  const float sx = manualWidth > 0 ? screen.x / static_cast<float>(manualWidth) : 1;
  const float sy = manualHeight > 0 ? screen.y / static_cast<float>(manualHeight) : 1;
  // The smaller ratio keeps the whole reference area visible: 1280 x 720 on a 1920 x 1440 screen
  // gives 1.5 and 2, so 1.5, and a canvas of 1280 x 960.
  if (fitWidth && fitHeight) return std::min(sx, sy);
  if (fitWidth) return sx;
  return sy;
}

Vec2 UIRoot::activeSize() const { return screenSize() / scale(); }

Vec2 UIRoot::ScreenToUI(const Vec2& screen) const { return (screen - screenSize() * 0.5f) / scale(); }

Vec2 UIRoot::UIToScreen(const Vec2& ui) const { return ui * scale() + screenSize() * 0.5f; }

Vec3 UIRoot::ScreenToWorld(const Vec2& screen) const {
  const Vec2 ui = ScreenToUI(screen);
  return transform()->TransformPoint(Vec3(ui, 0));
}

Vec2 UIRoot::WorldToScreen(const Vec3& world) const {
  const Vec3 local = transform()->InverseTransformPoint(world);
  return UIToScreen(Vec2(local));
}

Vec3 UIRoot::viewDirection() const { return transform()->TransformDirection(Vec3(0, 0, 1)); }

}  // namespace eng
