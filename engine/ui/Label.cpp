#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace eng {

ENG_REGISTER(Label)

void Label::Describe(FieldVisitor& v) {
  Widget::Describe(v);
  v.Field("text", mText);
  v.Field("font", mFont);
  v.Field("fontSize", mFontSize);
  v.Field("alignment", mAlignment);
}

bool Label::ReportText(std::string& text) const {
  text = mText;
  return true;
}

void Label::SetText(const std::string& text) {
  if (text == mText) return;
  mText = text;
  MarkChanged();
}

void Label::SetFont(const std::string& font) {
  if (font == mFont) return;
  mFont = font;
  MarkChanged();
}

void Label::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == mFontSize) return;
  mFontSize = size;
  MarkChanged();
}

void Label::SetAlignment(Alignment a) {
  if (a == mAlignment) return;
  mAlignment = a;
  MarkChanged();
}

}  // namespace eng
