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
  v.Field("wrap", mWrap);
  v.Field("effect", mEffect);
  v.Field("effectColor", mEffectColor);
  v.Field("effectDistance", mEffectDistance);
  mLayoutValid = false;
}

void Label::Awake() { Fit(); }

bool Label::ReportText(std::string& text) const {
  text = mText;
  return true;
}

void Label::SetText(const std::string& text) {
  if (text == mText) return;
  mText = text;
  mLayoutValid = false;
  MarkChanged();
  Fit();
}

void Label::SetFont(const std::string& font) {
  if (font == mFont) return;
  mFont = font;
  mLayoutValid = false;
  MarkChanged();
  Fit();
}

void Label::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == mFontSize) return;
  mFontSize = size;
  mLayoutValid = false;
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

void Label::SetWrap(bool wrap) {
  if (wrap == mWrap) return;
  mWrap = wrap;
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

const Label::Layout& Label::layout() const {
  const bool wraps = mWrap && width() > 0;
  // Resize sets the size from the layout, so only what the layout reads is compared.
  const Vec2 box(wraps || mOverflow == Overflow::Shrink ? width() : 0, mOverflow == Overflow::Shrink ? height() : 0);
  Layout& l = mLayout;
  if (mLayoutValid && l.text == mText && l.font == mFont && l.fontSize == mFontSize && l.wrap == wraps &&
      l.overflow == mOverflow && l.box == box) {
    return l;
  }
  l.font = mFont;
  l.text = mText;
  l.fontSize = mFontSize;
  l.wrap = wraps;
  l.overflow = mOverflow;
  l.box = box;
  l.processed = mText;
  l.printed = l.drawn = Vec2(0);
  l.scale = 1;
  mLayoutValid = true;
  if (mText.empty()) return l;

  auto font = FontLibrary::Get(mFont, mFontSize);
  // UI units per font pixel: sizes below the smallest face scale down with the font size.
  const float unit = static_cast<float>(mFontSize) / static_cast<float>(font->pixelSize());
  // The text wrapped for drawing at `scale` times the font size, and its size at the font size.
  const auto at = [&](float scale, std::string& processed) {
    processed = wraps ? TextLayout::Wrap(*font, mText, box.x / (unit * scale)) : mText;
    return TextLayout::Build(*font, processed, 0).size() * unit;
  };
  Vec2 size = at(1, l.processed);
  l.printed = size;
  if (mOverflow == Overflow::Shrink) {
    const auto fits = [&](const Vec2& s, float scale) {
      return s.x * scale <= box.x + 1e-3f && s.y * scale <= box.y + 1e-3f;
    };
    if (!wraps) {
      if (size.x > 0 && size.x > box.x) l.scale = std::min(l.scale, box.x / size.x);
      if (size.y > 0 && size.y > box.y) l.scale = std::min(l.scale, box.y / size.y);
      l.scale = std::max(l.scale, 1e-3f);
    } else if (!fits(size, 1)) {
      // Smaller text fits more on a line, so the height it needs falls with the
      // scale: the largest scale that fits is found by halving.
      float lo = 0, hi = 1;
      std::string processed;
      for (int i = 0; i < 20; ++i) {
        const float mid = (lo + hi) * 0.5f;
        const Vec2 s = at(mid, processed);
        (fits(s, mid) ? lo : hi) = mid;
      }
      l.scale = std::max(lo, 1e-3f);
      size = at(l.scale, l.processed);
    }
  }
  l.drawn = size * l.scale;
  return l;
}

const std::string& Label::processedText() const { return layout().processed; }

Vec2 Label::printedSize() const { return layout().printed; }

Vec2 Label::drawnSize() const { return layout().drawn; }

float Label::fitScale() const { return layout().scale; }

void Label::OnResized() {
  if (mWrap) Fit();
}

void Label::Fit() {
  if (mOverflow != Overflow::Resize) return;
  const Vec2 s = printedSize();
  // Wrapped text keeps its width: that is what it wraps to.
  if (mWrap && width() > 0) {
    SetSize(width(), s.y);
  } else {
    SetSize(s.x, s.y);
  }
}

}  // namespace eng
