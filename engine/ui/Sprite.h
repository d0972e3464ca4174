// A widget that shows one sprite of an atlas by name: simple, nine-sliced, tiled or
// filled (a fill amount over a direction, for bars and radial timers). An empty name
// shows nothing; the atlas "" is the game's UI atlas.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/NamedEnumCodec.h"
#include "engine/ui/Widget.h"

namespace eng {

class Sprite : public Widget {
  ENG_COMPONENT(Sprite)

 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  // Horizontal fills from the left (inverted: from the right), Vertical from the
  // bottom (inverted: from the top). Radial fills sweep clockwise: Radial90 about the
  // bottom-left corner from the left edge, Radial180 about the middle of the bottom
  // edge from the left, Radial360 about the centre from the top; inverted, they
  // sweep anticlockwise from the other end (Radial360: from the top).
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  void Describe(FieldVisitor& v) override;

  const std::string& spriteName() const { return mSpriteName; }
  void SetSpriteName(const std::string& name);
  const std::string& atlas() const { return mAtlas; }
  void SetAtlas(const std::string& atlas);
  Type type() const { return mType; }
  void SetType(Type type);
  FillDirection fillDirection() const { return mFillDirection; }
  void SetFillDirection(FillDirection d);
  // 0..1 (clamped); drawn only by filled sprites.
  float fillAmount() const { return math::Clamp01(mFillAmount); }
  void SetFillAmount(float amount);
  bool invert() const { return mInvert; }
  void SetInvert(bool invert);
  // Sliced sprites draw their middle part (off: a frame only).
  bool fillCenter() const { return mFillCenter; }
  void SetFillCenter(bool fill);

  // Resizes the widget to the sprite's own pixel size in its atlas; false (size
  // unchanged) when the atlas or the sprite is unknown.
  bool MakePixelPerfect();

 private:
  std::string mSpriteName;
  std::string mAtlas;
  Type mType = Type::Simple;
  FillDirection mFillDirection = FillDirection::Horizontal;
  float mFillAmount = 1;
  bool mInvert = false;
  bool mFillCenter = true;
};

inline constexpr const char* kSpriteTypeNames[] = {"Simple", "Sliced", "Tiled", "Filled"};
inline constexpr const char* kSpriteFillNames[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
ENG_NAMED_ENUM_CODEC(Sprite::Type, kSpriteTypeNames, "sprite type")
ENG_NAMED_ENUM_CODEC(Sprite::FillDirection, kSpriteFillNames, "sprite fill direction")

}  // namespace eng
