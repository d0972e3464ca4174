/*
 * Turns code points into metrics and white bitmaps packed in one growing atlas. A glyph passes
 * through GetGlyph for its metrics, RenderInk for its coverage cropped to the ink, and Store,
 * which finds room through Place and copies the pixels; plain and outlined glyphs share that path.
 * Results are cached, failures included, so each glyph costs one attempt. Pixels stay in memory
 * until texture() uploads them, so rasterise the glyphs before fetching the texture to draw.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

constexpr int kInitialAtlas = 256;
constexpr int kMaxAtlas = 2048;
constexpr int kGlyphPadding = 1;  // bilinear sampling must not reach a neighbour

bool TtfReady() {
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("SDL2_ttf cannot start: ") + TTF_GetError());
    return false;
  }();
  return ready;
}

// Control characters, spaces and the zero-width space: they may advance the pen but get no ink and
// no placeholder box.
bool IsBlank(char32_t c) { return c <= 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000; }

}  // namespace

Font::Font(const std::string& file, int pixelSize) : mFile(file), mPixelSize(std::max(1, pixelSize)) {
  if (!file.empty() && TtfReady()) {
    mFont = TTF_OpenFont(file.c_str(), mPixelSize);
    if (!mFont) Log::Error("Cannot open font " + file + ": " + TTF_GetError());
  }
  if (mFont) {
    TTF_SetFontKerning(mFont, 1);
    TTF_SetFontHinting(mFont, TTF_HINTING_LIGHT);
    mAscent = static_cast<float>(TTF_FontAscent(mFont));
    mDescent = static_cast<float>(-TTF_FontDescent(mFont));
    mLineHeight = static_cast<float>(std::max(TTF_FontLineSkip(mFont), TTF_FontHeight(mFont)));
  } else {
    // Proportions for the face without a file: 20 px gives an ascent of 16, a descent of 4 and a
    // line height of 23.
    mAscent = std::round(mPixelSize * 0.8f);
    mDescent = std::round(mPixelSize * 0.2f);
    mLineHeight = std::round(mPixelSize * 1.15f);
  }
}

Font::~Font() {
  // SDL2_ttf is never shut down, so fonts may close during static destruction.
  if (mFont) TTF_CloseFont(mFont);
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements. A code point whose metrics cannot be read is cached with zeros.
const Font::Glyph& Font::GetGlyph(char32_t c) {
  auto it = mGlyphs.find(c);
  if (it != mGlyphs.end()) return it->second;
  Glyph g;
  if (mFont) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(mFont, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      g.advance = static_cast<float>(advance);
      g.left = minx;
      g.top = maxy;
      g.width = maxx - minx;
      g.height = maxy - miny;
    }
  } else {
    // At 20 px the box advances 12, is 10 wide and 14 high, and stands on the baseline with a
    // pixel free on either side.
    g.advance = std::round(mPixelSize * 0.6f);
    if (!IsBlank(c)) {
      g.left = 1;
      g.width = std::max(1, static_cast<int>(g.advance) - 2);
      g.top = static_cast<int>(std::round(mPixelSize * 0.7f));
      g.height = g.top;
    }
  }
  return mGlyphs.emplace(c, g).first->second;
}

float Font::Kerning(char32_t previous, char32_t c) const {
  if (!mFont || previous == 0) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(mFont, previous, c));
}

// On success alpha holds one byte per pixel with no row padding. On false the outputs may be
// partly set and must not be used.
bool Font::RenderInk(char32_t c, int outline, std::vector<uint8_t>& alpha, int& w, int& h, int& left, int& top) {
  const Glyph& metrics = GetGlyph(c);
  if (IsBlank(c)) return false;
  if (!mFont) {
    // A hollow box: the text still reads as text-shaped, and a missing font shows.
    w = metrics.width + 2 * outline;
    h = metrics.height + 2 * outline;
    left = metrics.left - outline;
    top = metrics.top + outline;
    if (w <= 0 || h <= 0) return false;
    const int t = std::max(1, mPixelSize / 12);
    alpha.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (x < t || y < t || x >= w - t || y >= h - t) alpha[static_cast<size_t>(y) * w + x] = 255;
      }
    }
    return true;
  }
  const SDL_Color white{255, 255, 255, 255};
  // The stroke is a setting of the face: on for this glyph only.
  if (outline > 0) TTF_SetFontOutline(mFont, outline);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(mFont, c, white);
  if (outline > 0) TTF_SetFontOutline(mFont, 0);
  if (!rendered) return false;
  // Glyphs come out as ARGB; ABGR8888 puts the bytes in R, G, B, A order in memory.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return false;
  SDL_LockSurface(s);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  // The bounds start inside out, so a bitmap with no covered pixel leaves x1 and y1 at -1 and
  // counts as no ink.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (px[y * s->pitch + x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  const bool ink = x1 >= x0 && y1 >= y0;
  if (ink) {
    w = x1 - x0 + 1;
    h = y1 - y0 + 1;
    alpha.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
    }
    // The surface's top row is the ascent line; its left column is the pen, or the
    // glyph's left bearing when that reaches back past the pen.
    left = x0 + std::min(0, metrics.left);
    // With an ascent of 18 and the first ink in row 4, the ink's top is 14 above the baseline.
    top = static_cast<int>(mAscent) - y0;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return ink;
}

bool Font::Store(const std::vector<uint8_t>& alpha, int w, int h, int& x, int& y) {
  if (!Place(w, h, x, y)) {
    if (!mAtlasFull) Log::Error("Glyph atlas of " + mFile + " at " + std::to_string(mPixelSize) + " px is full");
    mAtlasFull = true;
    return false;
  }
  // With y = 10 and h = 5, ink row 0 lands in atlas row 14 and ink row 4 in atlas row 10.
  for (int row = 0; row < h; ++row) {
    // Ink rows run from the top; atlas rows from the bottom.
    uint8_t* dst = &mPixels[(static_cast<size_t>(y + h - 1 - row) * mAtlasW + x) * 4];
    for (int col = 0; col < w; ++col, dst += 4) {
      dst[0] = dst[1] = dst[2] = 255;
      dst[3] = alpha[static_cast<size_t>(row) * w + col];
    }
  }
  mDirty = true;
  return true;
}

const Font::Glyph& Font::GetOutlineGlyph(char32_t c, int outline) {
  outline = std::clamp(outline, 1, MAX_OUTLINE);
  // The outline sits above the 32 bits of the code point: outline 2 of 'A' (0x41) gives
  // 0x200000041.
  const uint64_t key = (static_cast<uint64_t>(outline) << 32) | c;
  auto it = mOutlineGlyphs.find(key);
  if (it != mOutlineGlyphs.end()) return it->second;
  Glyph g;
  g.rasterised = true;
  std::vector<uint8_t> alpha;
  int w = 0, h = 0, left = 0, top = 0, x = 0, y = 0;
  // Rasterise comes first because it replaces the plain glyph's metrics with its measured ink box,
  // which the centring below relies on.
  if (Rasterise(c) && RenderInk(c, outline, alpha, w, h, left, top) && Store(alpha, w, h, x, y)) {
    // The stroke rings the plain glyph's ink evenly, whatever offset its bitmap has.
    const Glyph& plain = mGlyphs[c];
    g.advance = plain.advance;
    g.width = w;
    g.height = h;
    // Plain ink 10 wide at left 1, stroked to 14, starts at -1: the extra 4 is split over both
    // sides.
    g.left = plain.left - (w - plain.width) / 2;
    g.top = plain.top + (h - plain.height) / 2;
    g.atlasX = x;
    g.atlasY = y;
    g.inAtlas = true;
  }
  return mOutlineGlyphs.emplace(key, g).first->second;
}

bool Font::Rasterise(char32_t c) {
  // Makes the entry with its advance, so the lookup below cannot create a blank one.
  GetGlyph(c);
  Glyph& g = mGlyphs[c];
  if (g.rasterised) return g.inAtlas;
  // Marked before the attempt, so a blank, or a glyph that found no room, is not tried again.
  g.rasterised = true;
  std::vector<uint8_t> alpha;
  int w = 0, h = 0, left = 0, top = 0;
  if (!RenderInk(c, 0, alpha, w, h, left, top)) return false;
  int x = 0, y = 0;
  if (!Store(alpha, w, h, x, y)) return false;
  g.left = left;
  g.top = top;
  g.width = w;
  g.height = h;
  g.atlasX = x;
  g.atlasY = y;
  g.inAtlas = true;
  return true;
}

bool Font::Place(int w, int h, int& x, int& y) {
  if (mAtlasW == 0) {
    mAtlasW = mAtlasH = kInitialAtlas;
    mPixels.assign(static_cast<size_t>(mAtlasW) * mAtlasH * 4, 0);
  }
  const int pw = w + kGlyphPadding, ph = h + kGlyphPadding;
  for (;;) {
    if (mShelfX + pw > mAtlasW) {
      // Next shelf.
      mShelfY += mShelfH;
      mShelfX = 0;
      mShelfH = 0;
    }
    // The current shelf may still get taller, as nothing lies above it yet.
    if (pw <= mAtlasW && mShelfY + std::max(mShelfH, ph) <= mAtlasH) {
      x = mShelfX;
      y = mShelfY;
      mShelfX += pw;
      mShelfH = std::max(mShelfH, ph);
      return true;
    }
    // Gives up only at full size in both directions; otherwise the loop tries again in a larger
    // atlas.
    if (mAtlasW >= kMaxAtlas && mAtlasH >= kMaxAtlas) return false;
    Grow();
  }
}

// Sizes run 256x256, 256x512, 512x512 and so on to 2048x2048. Extra height only appends rows,
// while extra width changes the row length, so every row is copied. Texture coordinates worked out
// from the earlier size no longer hold.
void Font::Grow() {
  // Taller first, then wider, so existing glyphs keep their pixel places.
  if (mAtlasH <= mAtlasW && mAtlasH < kMaxAtlas) {
    mAtlasH *= 2;
    mPixels.resize(static_cast<size_t>(mAtlasW) * mAtlasH * 4, 0);
    return;
  }
  const int newW = std::min(kMaxAtlas, mAtlasW * 2);
  std::vector<uint8_t> wider(static_cast<size_t>(newW) * mAtlasH * 4, 0);
  for (int row = 0; row < mAtlasH; ++row) {
    std::copy_n(&mPixels[static_cast<size_t>(row) * mAtlasW * 4], static_cast<size_t>(mAtlasW) * 4,
                &wider[static_cast<size_t>(row) * newW * 4]);
  }
  mAtlasW = newW;
  mPixels = std::move(wider);
}

const std::shared_ptr<Texture2D>& Font::texture() {
  if (!mTexture) {
    // A clear 1x1 texture serves until a glyph is stored, so callers get a usable texture even
    // then.
    mTexture = std::make_shared<Texture2D>(1, 1, Color::Clear());
    mTexture->name = "glyphs " + mFile + " " + std::to_string(mPixelSize);
    mTexture->SetFilterMode(FilterMode::Bilinear);
    mTexture->SetWrapMode(WrapMode::Clamp);
    mDirty = mAtlasW > 0;
  }
  if (mDirty) {
    mTexture->SetPixels(mAtlasW, mAtlasH, mPixels);
    mDirty = false;
  }
  return mTexture;
}

}  // namespace eng
