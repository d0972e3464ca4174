#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace eng {

ENG_REGISTER(Label)

void Label::Describe(FieldVisitor& v) {
  Widget::Describe(v);
  v.Field("text", mText);
  v.Field("font", mFont);
  v.Field("fontSize", mFontSize);
  v.Field("alignment", mAlignment);
  v.Field("overflow", mOverflow);
  v.Field("effect", mEffect);
  v.Field("effectColor", mEffectColor);
  v.Field("effectDistance", mEffectDistance);
  mPrintedValid = false;
}

void Label::Awake() { Fit(); }

bool Label::ReportText(std::string& text) const {
  text = mText;
  return true;
}

void Label::SetText(const std::string& text) {
  if (text == mText) return;
  mText = text;
  mPrintedValid = false;
  MarkChanged();
  Fit();
}

void Label::SetFont(const std::string& font) {
  if (font == mFont) return;
  mFont = font;
  mPrintedValid = false;
  MarkChanged();
  Fit();
}

void Label::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == mFontSize) return;
  mFontSize = size;
  mPrintedValid = false;
  MarkChanged();
  Fit();
}

void Label::SetAlignment(Alignment a) {
  if (a == mAlignment) return;
  mAlignment = a;
  MarkChanged();
}

float Label::alignFactor() const {
  switch (mAlignment) {
    case Alignment::Left: return 0.0f;
    case Alignment::Right: return 1.0f;
    case Alignment::Center: break;
  }
  return 0.5f;
}

void Label::SetOverflow(Overflow o) {
  if (o == mOverflow) return;
  mOverflow = o;
  MarkChanged();
  Fit();
}

void Label::SetEffect(Effect e) {
  if (e == mEffect) return;
  mEffect = e;
  MarkChanged();
}

void Label::SetEffectColor(const Color& c) {
  if (c == mEffectColor) return;
  mEffectColor = c;
  MarkChanged();
}

void Label::SetEffectDistance(const Vec2& d) {
  if (d == mEffectDistance) return;
  mEffectDistance = d;
  MarkChanged();
}

Vec2 Label::printedSize() const {
  // Fields read from a scene bypass the setters, so the cache also checks its inputs.
  const std::string key = mFont + '\x1f' + std::to_string(mFontSize) + '\x1f' + mText;
  if (mPrintedValid && key == mPrintedKey) return mPrinted;
  mPrinted = Vec2(0);
  if (!mText.empty()) {
    auto font = FontLibrary::Get(mFont, mFontSize);
    mPrinted = TextLayout::Build(*font, mText, 0).size();
    // Sizes below the smallest face scale down with the font size.
    if (font->pixelSize() != mFontSize) mPrinted *= static_cast<float>(mFontSize) / static_cast<float>(font->pixelSize());
  }
  mPrintedKey = key;
  mPrintedValid = true;
  return mPrinted;
}

void Label::Fit() {
  if (mOverflow != Overflow::Resize) return;
  const Vec2 s = printedSize();
  SetSize(s.x, s.y);
}

}  // namespace eng
