// A widget that shows a line (or lines) of text in a font, size and alignment; its
// colour is the widget colour. The text sits in the widget's rectangle: across by
// its alignment (line by line), up and down by the pivot; with `wrap` on, lines
// break to fit the width. Active labels list their text in the scenario report.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/NamedEnumCodec.h"
#include "engine/ui/Widget.h"

namespace eng {

class Label : public Widget {
  ENG_COMPONENT(Label)

 public:
  enum class Alignment { Left, Center, Right };
  // Free: the text keeps its size and may spill out of the rectangle. Shrink: text
  // larger than the rectangle is scaled down to fit (wrapped text: to the largest
  // size whose lines, wrapped again at that size, fit the height). Resize: the
  // rectangle takes the text's size; wrapped text keeps the width and takes the height.
  enum class Overflow { Free, Shrink, Resize };
  // Glyphs in effectColor behind the text: a copy offset by effectDistance (UI units,
  // right and down) for Shadow; for Outline, a ring as wide as the larger part of
  // effectDistance around every glyph.
  enum class Effect { None, Shadow, Outline };

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  bool ReportText(std::string& text) const override;

  const std::string& text() const { return mText; }
  void SetText(const std::string& text);
  const std::string& font() const { return mFont; }
  void SetFont(const std::string& font);
  int fontSize() const { return mFontSize; }
  void SetFontSize(int size);
  Alignment alignment() const { return mAlignment; }
  void SetAlignment(Alignment a);
  // 0 (left), 0.5 (centre) or 1 (right).
  float alignFactor() const;
  Overflow overflow() const { return mOverflow; }
  void SetOverflow(Overflow o);
  // Lines longer than the width break at the last space that lets them fit, or inside
  // a word wider than the whole width; "\n" breaks as always. Needs a width above 0.
  bool wrap() const { return mWrap; }
  void SetWrap(bool wrap);
  Effect effect() const { return mEffect; }
  void SetEffect(Effect e);
  const Color& effectColor() const { return mEffectColor; }
  void SetEffectColor(const Color& c);
  const Vec2& effectDistance() const { return mEffectDistance; }
  void SetEffectDistance(const Vec2& d);

  // The text's size in UI units at the font size, wrapped to the width when wrapping
  // (0 x 0 when empty), for layout: larger than the rectangle when Shrink shrinks it.
  Vec2 printedSize() const;
  // What Shrink scales the text by to fit (1 when it fits or with other overflows).
  float fitScale() const;
  // The text as it is drawn: `text()` with a line break wherever wrapping broke a line
  // (wrapped text that Shrink shrinks is wrapped again at its drawn size, so it may
  // break elsewhere than at the font size); the report keeps `text()`.
  const std::string& processedText() const;
  // The size that drawn text takes in UI units.
  Vec2 drawnSize() const;
  // The face pixel size the text was last drawn at (0 before the first draw): the
  // drawing side tells a label that changes size from one that stays put.
  int drawnPixelSize() const { return mDrawnPixelSize; }
  void SetDrawnPixelSize(int size) const { mDrawnPixelSize = size; }

 protected:
  void OnResized() override;

 private:
  // The laid-out text and its size, made again when an input changed (fields read
  // from a scene bypass the setters, so the inputs themselves are compared).
  struct Layout {
    std::string font, text;
    int fontSize = 0;
    bool wrap = false;
    Overflow overflow = Overflow::Free;
    Vec2 box{-1};
    std::string processed;
    Vec2 printed{0}, drawn{0};
    float scale = 1;
  };
  const Layout& layout() const;
  void Fit();

  std::string mText;
  std::string mFont;
  int mFontSize = 24;
  Alignment mAlignment = Alignment::Center;
  Overflow mOverflow = Overflow::Free;
  bool mWrap = false;
  Effect mEffect = Effect::None;
  Color mEffectColor = Color::Black();
  Vec2 mEffectDistance{1, 1};
  mutable Layout mLayout;
  mutable bool mLayoutValid = false;
  mutable int mDrawnPixelSize = 0;
};

inline constexpr const char* kLabelAlignmentNames[] = {"Left", "Center", "Right"};
inline constexpr const char* kLabelOverflowNames[] = {"Free", "Shrink", "Resize"};
inline constexpr const char* kLabelEffectNames[] = {"None", "Shadow", "Outline"};
ENG_NAMED_ENUM_CODEC(Label::Alignment, kLabelAlignmentNames, "label alignment")
ENG_NAMED_ENUM_CODEC(Label::Overflow, kLabelOverflowNames, "label overflow")
ENG_NAMED_ENUM_CODEC(Label::Effect, kLabelEffectNames, "label effect")

}  // namespace eng
