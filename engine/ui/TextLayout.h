// Text set in one font: lines split at "\n", glyphs advanced with kerning, each line
// placed inside the block's width by an alignment factor (0 left, 0.5 centre, 1
// right). Coordinates are pixels of the font, origin at the block's top-left, +y up.
// Wrap breaks long lines to a width first.
#pragma once
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace eng {

class Font;

class TextLayout {
 public:
  struct Item {
    char32_t c;
    Vec2 pen;  // on the baseline
  };

  static TextLayout Build(Font& font, const std::string& utf8, float alignFactor);
  // The text with a line break put in wherever a line would be wider than `maxWidth`
  // font pixels: at the last space that lets the line fit (the spaces there are
  // dropped), or, for a word wider than a whole line, inside the word (at least one
  // character a line). Lines measure as Build measures them; "\n" still breaks.
  static std::string Wrap(Font& font, const std::string& utf8, float maxWidth);
  // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
  static std::u32string Decode(const std::string& utf8);
  static std::string Encode(const std::u32string& text);

  const std::vector<Item>& items() const { return mItems; }
  // Widest line by the line count's height (0 x 0 for empty text).
  const Vec2& size() const { return mSize; }
  int lineCount() const { return mLines; }

 private:
  std::vector<Item> mItems;
  Vec2 mSize{0};
  int mLines = 0;
};

}  // namespace eng
