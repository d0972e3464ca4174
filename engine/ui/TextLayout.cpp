/*
 * Converts between UTF-8 and code points, breaks text to a width and places glyphs in lines. Wrap
 * and Build both decode first and measure with the same kerning and advances, skipping "\r", so a
 * line that Wrap fits measures the same in Build. Wrap returns UTF-8 again, ready to be passed to
 * Build.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {

std::u32string TextLayout::Decode(const std::string& s) {
  std::u32string out;
  // A code point takes at least one byte, so this is always enough room.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    // The lead byte gives the first bits and the number of continuation bytes, each of which adds
    // six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      // The length test comes first, so a sequence cut off by the end of the string is not read
      // past it.
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      }
    }
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips one byte, not the whole sequence, so that valid text after a broken lead survives:
      // E2 82 41 gives U+FFFD twice, then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The reverse of Decode, without checks on the values: 0x20AC is split into 2, 0x02 and 0x2C and
// written as E2 82 AC.
std::string TextLayout::Encode(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Works piece by piece, a piece being spaces plus the word after them. With 10-pixel characters
// and maxWidth 50, "ab cdefgh" becomes "ab", "cdefg" and "h": the second piece does not fit, so
// its space turns into a break and its word is split.
std::string TextLayout::Wrap(Font& font, const std::string& utf8, float maxWidth) {
  const std::u32string text = Decode(utf8);
  std::u32string out;
  out.reserve(text.size() + 8);
  // The line being filled: its width in font pixels and its last character (for kerning).
  float width = 0;
  char32_t previous = 0;
  bool empty = true;
  const auto advance = [&font](char32_t before, char32_t c) {
    return c == '\r' ? 0.0f : font.Kerning(before, c) + font.GetGlyph(c).advance;
  };
  const auto breakLine = [&] {
    out.push_back('\n');
    width = 0;
    previous = 0;
    empty = true;
  };
  // Appends [from, to) one character at a time, breaking inside it where it overflows.
  const auto appendSplitting = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      float a = advance(previous, text[i]);
      // The test on empty puts at least one character on a line, even one wider than maxWidth;
      // without it such a character would just add blank lines.
      if (!empty && width + a > maxWidth) {
        breakLine();
        a = advance(previous, text[i]);  // no kerning against the last line's end
      }
      width += a;
      previous = text[i] == '\r' ? previous : text[i];
      empty = false;
      out.push_back(text[i]);
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      breakLine();
      ++i;
      continue;
    }
    // The next piece: spaces, then a word up to the next space or line end.
    size_t word = i;
    while (word < text.size() && text[word] == ' ') ++word;
    // A piece has at least one character, as "\n" was handled above, so the outer loop always
    // moves on.
    size_t end = word;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    float w = 0;
    // Measured on copies, because the piece may yet be dropped or moved to a new line.
    char32_t last = previous;
    for (size_t k = i; k < end; ++k) {
      w += advance(last, text[k]);
      if (text[k] != '\r') last = text[k];
    }
    // Spaces that alone make up a line are kept even when too wide.
    if (width + w <= maxWidth || (empty && word == end)) {
      out.append(text, i, end - i);
      width += w;
      previous = last;
      empty = empty && end == i;
    } else if (word == end) {
      // Trailing spaces that would overflow the line are dropped.
    } else if (!empty) {
      // The spaces before the word become the break.
      breakLine();
      appendSplitting(word, end);
    } else {
      appendSplitting(i, end);
    }
    i = end;
  }
  return Encode(out);
}

TextLayout TextLayout::Build(Font& font, const std::string& utf8, float alignFactor) {
  TextLayout t;
  if (utf8.empty()) return t;
  const std::u32string text = Decode(utf8);
  struct Line {
    // Index into mItems and number of items, so lines can be shifted once the widest is known.
    size_t first, count;
    float width;
  };
  std::vector<Line> lines;
  Line line{0, 0, 0};
  char32_t previous = 0;
  for (char32_t c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line = {t.mItems.size(), 0, 0};
      previous = 0;
      continue;
    }
    if (c == '\r') continue;
    line.width += font.Kerning(previous, c);
    // The pen is taken after kerning but before the glyph's own advance.
    t.mItems.push_back({c, Vec2(line.width, 0)});
    ++line.count;
    line.width += font.GetGlyph(c).advance;
    previous = c;
  }
  // The last line has no "\n" to close it; text ending in "\n" therefore gets an empty final line.
  lines.push_back(line);

  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  for (size_t i = 0; i < lines.size(); ++i) {
    // With widest 100, a line of 60 and factor 0.5, the shift is 20.
    const float dx = (widest - lines[i].width) * alignFactor;
    // y grows upwards, so baselines are negative: ascent 20 and line height 30 put the second line
    // at -50.
    const float baseline = -(font.ascent() + static_cast<float>(i) * font.lineHeight());
    for (size_t k = 0; k < lines[i].count; ++k) {
      Item& item = t.mItems[lines[i].first + k];
      item.pen = Vec2(item.pen.x + dx, baseline);
    }
  }
  t.mLines = static_cast<int>(lines.size());
  t.mSize = Vec2(widest, (t.mLines - 1) * font.lineHeight() + font.ascent() + font.descent());
  return t;
}

}  // namespace eng
