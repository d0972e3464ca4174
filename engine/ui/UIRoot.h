// The UI canvas: a reference size scaled to the screen. Widgets below it are laid
// out in UI units in the root's local space, origin at the screen centre, +y up.
// Converts screen pixels (origin bottom-left) to UI units and back.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "engine/ui/NamedEnumCodec.h"

namespace eng {

class UIRoot : public Component {
  ENG_COMPONENT(UIRoot)

 public:
  // Flexible: one UI unit is one pixel. Constrained: the reference size fits the
  // screen (both fit flags: the whole reference area stays visible, the canvas
  // grows along the longer side; one flag: that side matches; none: the height).
  enum class Scaling { Flexible, Constrained };

  Scaling scalingStyle = Scaling::Constrained;
  int manualWidth = 1280;
  int manualHeight = 720;
  bool fitWidth = true;
  bool fitHeight = true;

  void Describe(FieldVisitor& v) override;

  // Screen pixels per UI unit.
  float scale() const;
  // UI units per screen pixel.
  float pixelSizeAdjustment() const { return 1.0f / scale(); }
  // The canvas in UI units (the whole screen).
  Vec2 activeSize() const;
  Vec2 screenSize() const;

  // Screen pixels <-> the root's local UI units.
  Vec2 ScreenToUI(const Vec2& screen) const;
  Vec2 UIToScreen(const Vec2& ui) const;
  // Screen pixels <-> world points on the root's plane.
  Vec3 ScreenToWorld(const Vec2& screen) const;
  Vec2 WorldToScreen(const Vec3& world) const;
  // The direction a touch looks along, in world space (the root's forward).
  Vec3 viewDirection() const;
};

inline constexpr const char* kUIRootScalingNames[] = {"Flexible", "Constrained"};
ENG_NAMED_ENUM_CODEC(UIRoot::Scaling, kUIRootScalingNames, "UI root scaling")

}  // namespace eng
