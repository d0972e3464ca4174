// One typeface at one pixel size: line metrics, advances and kerning for laying out
// text, and a glyph atlas (white glyphs, coverage in alpha) filled on demand through
// SDL2_ttf, which also holds the glyphs stroked to an outline of a few pixels (so
// outlined text draws in two quads a glyph, from one texture). A font without a
// file lays out and draws hollow placeholder boxes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace eng {

class Texture2D;

class Font {
 public:
  struct Glyph {
    float advance = 0;
    // The ink box relative to the pen on the baseline, pixels, +y up.
    int left = 0, top = 0, width = 0, height = 0;
    // The ink's bottom-left corner in the atlas, pixels from the bottom-left.
    int atlasX = 0, atlasY = 0;
    bool rasterised = false;  // an attempt was made (ink or not)
    bool inAtlas = false;     // drawable: it has ink and found room
  };

  // Opens `file` at `pixelSize` (the em height in pixels); an empty file, or one
  // SDL2_ttf cannot open, gives the placeholder face.
  Font(const std::string& file, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool placeholder() const { return mFont == nullptr; }
  const std::string& file() const { return mFile; }
  int pixelSize() const { return mPixelSize; }
  float ascent() const { return mAscent; }
  float descent() const { return mDescent; }  // positive, below the baseline
  float lineHeight() const { return mLineHeight; }

  // Metrics of a code point (no rasterising).
  const Glyph& GetGlyph(char32_t c);
  float Kerning(char32_t previous, char32_t c) const;
  // Rasterises the glyph into the atlas once; true when it can be drawn.
  bool Rasterise(char32_t c);
  // The glyph stroked `outline` pixels wide all round (1..MAX_OUTLINE), rasterised
  // into the atlas on first use and placed about the plain glyph's ink; check
  // `inAtlas` before drawing it.
  static constexpr int MAX_OUTLINE = 16;
  const Glyph& GetOutlineGlyph(char32_t c, int outline);

  // The atlas with every glyph rasterised so far (new pixels are handed over here).
  const std::shared_ptr<Texture2D>& texture();
  int atlasWidth() const { return mAtlasW; }
  int atlasHeight() const { return mAtlasH; }
  // The glyph atlas reached its largest size and turned a glyph away.
  bool atlasFull() const { return mAtlasFull; }

 private:
  // Ink of one glyph, rows from the top, alpha only.
  bool RenderInk(char32_t c, int outline, std::vector<uint8_t>& alpha, int& w, int& h, int& left, int& top);
  // Puts ink into the atlas; false (logged once) when it is full.
  bool Store(const std::vector<uint8_t>& alpha, int w, int h, int& x, int& y);
  bool Place(int w, int h, int& x, int& y);
  void Grow();

  std::string mFile;
  int mPixelSize;
  _TTF_Font* mFont = nullptr;
  float mAscent = 0, mDescent = 0, mLineHeight = 0;
  std::unordered_map<char32_t, Glyph> mGlyphs;
  // By outline width and code point.
  std::unordered_map<uint64_t, Glyph> mOutlineGlyphs;

  // Shelf packing, rows from the bottom; pixels stored bottom row first, as GL samples them.
  std::vector<uint8_t> mPixels;
  int mAtlasW = 0, mAtlasH = 0;
  int mShelfX = 0, mShelfY = 0, mShelfH = 0;
  bool mAtlasFull = false;
  bool mDirty = false;
  std::shared_ptr<Texture2D> mTexture;
};

}  // namespace eng
