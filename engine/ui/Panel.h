// A depth group of widgets: touches and drawing sort by panel depth first, then by
// widget depth. Its alpha multiplies into every widget below it, and an optional
// clipping rectangle hides (and stops touches on) what lies outside it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "engine/ui/NamedEnumCodec.h"

namespace eng {

class Panel : public Component {
  ENG_COMPONENT(Panel)

 public:
  // SoftClip clips like Clip; the softness only fades the edge when drawn.
  enum class Clipping { None, Clip, SoftClip };

  void Describe(FieldVisitor& v) override;

  int depth() const { return mDepth; }
  void SetDepth(int depth);
  float alpha() const { return mAlpha; }
  void SetAlpha(float alpha);
  // Own alpha times the inherited alpha of the widgets and panels above.
  float finalAlpha() const;

  Clipping clipping() const { return mClipping; }
  void SetClipping(Clipping c);
  // (centre x, centre y, width, height) in the panel's local units, moved by clipOffset.
  const Vec4& clipRegion() const { return mClipRegion; }
  void SetClipRegion(const Vec4& region);
  const Vec2& clipOffset() const { return mClipOffset; }
  void SetClipOffset(const Vec2& offset);
  const Vec2& clipSoftness() const { return mClipSoftness; }
  void SetClipSoftness(const Vec2& softness);

  // Inside the clipping rectangle (always, without clipping).
  bool IsVisible(const Vec3& worldPoint) const;

  unsigned version() const { return mVersion; }

 private:
  int mDepth = 0;
  float mAlpha = 1;
  Clipping mClipping = Clipping::None;
  Vec4 mClipRegion{0, 0, 300, 200};
  Vec2 mClipOffset{0};
  Vec2 mClipSoftness{4, 4};
  unsigned mVersion = 1;
};

inline constexpr const char* kPanelClippingNames[] = {"None", "Clip", "SoftClip"};
ENG_NAMED_ENUM_CODEC(Panel::Clipping, kPanelClippingNames, "panel clipping")

}  // namespace eng
