/*
 * Keeps a texture's RGBA bytes in memory, from which Handle fills the GL texture. SetPixels raises
 * a version number; Handle compares it with the version last uploaded, and the context generation
 * with its own, to decide whether to make, fill or just re-filter the GL texture. Load and BuiltIn
 * share their textures through a cache local to the engine, so a change made to one of them shows
 * wherever it is used.
 */
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/Image.h"

namespace eng {
namespace {

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and values outside 0 to 1 end at 0
// or 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); }

// The engine's loaded textures, keyed by the file and its modification time so that an
// edited file never gets a stale copy, and its built-in ones by name.
struct TextureCache {
  std::map<std::string, std::shared_ptr<Texture2D>> loaded;
  std::map<std::string, std::shared_ptr<Texture2D>> builtIns;
};

}  // namespace

Texture2D::Texture2D(int width, int height, const Color& fill) {
  // At least one pixel each way, which GetPixel's clamping relies on.
  mWidth = std::max(1, width);
  mHeight = std::max(1, height);
  mPixels.resize(static_cast<size_t>(mWidth) * mHeight * 4);
  for (size_t i = 0; i < mPixels.size(); i += 4) {
    mPixels[i] = ToByte(fill.r);
    mPixels[i + 1] = ToByte(fill.g);
    mPixels[i + 2] = ToByte(fill.b);
    mPixels[i + 3] = ToByte(fill.a);
  }
}

Texture2D::~Texture2D() {
  if (mTexture && mGeneration == GraphicsDevice::generation() && GraphicsDevice::available()) {
    glDeleteTextures(1, &mTexture);
    GraphicsDevice::InvalidateState();  // its name may be handed out again
  }
}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // A 2x2 picture needs exactly 16 bytes; on a mismatch the old pixels and size stay in place.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture2D::SetPixels: pixel count does not match " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  mWidth = width;
  mHeight = height;
  mPixels = std::move(rgba);
  ++mVersion;
}

bool Texture2D::opaque() const {
  if (mOpaqueVersion != mVersion) {
    mOpaque = true;
    // Alpha is every fourth byte from index 3. The scan ends at the first value below 255, and the
    // answer is kept for this version.
    for (size_t i = 3; i < mPixels.size() && mOpaque; i += 4) mOpaque = mPixels[i] == 255;
    mOpaqueVersion = mVersion;
  }
  return mOpaque;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  mOpaqueVersion = 0;  // pixels set one by one reach the GPU at Apply, their alpha now
  uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

// Coordinates outside the picture read the nearest edge pixel, whereas SetPixel ignores them.
Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, mWidth - 1);
  y = std::clamp(y, 0, mHeight - 1);
  const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
  Engine* engine = Engine::Current();
  const std::string file = engine ? engine->resources().FindFile(path, {".png"}) : std::string();
  if (file.empty()) {
    Log::Error("Texture not found: " + path);
    return nullptr;
  }
  const std::string key = Resources::VersionKey(file);
  TextureCache& cache = *RenderLocal<TextureCache>();
  auto it = cache.loaded.find(key);
  if (it != cache.loaded.end()) return it->second;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!Image::LoadPng(file, w, h, rgba, error)) {
    Log::Error("Cannot read texture " + path + ": " + error);
    return nullptr;
  }
  // PNG rows run from the top, GL's from the bottom; after the flip row 0 is the lowest.
  Image::FlipRows(w, h, rgba);
  auto t = std::make_shared<Texture2D>(1, 1);
  t->SetPixels(w, h, std::move(rgba));
  t->name = path;
  t->mResourcePath = path;
  t->mipmaps = true;
  t->SetFilterMode(FilterMode::Trilinear);
  // Reached only on success, so a file that failed to load is tried again next time.
  cache.loaded[key] = t;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::BuiltIn(const std::string& name) {
  // With no engine alive the caller gets a texture of its own.
  TextureCache* cache = RenderLocal<TextureCache>();
  std::map<std::string, std::shared_ptr<Texture2D>> unshared;
  auto& builtIns = cache ? cache->builtIns : unshared;
  auto it = builtIns.find(name);
  if (it != builtIns.end()) return it->second;
  if (name == "particle") {
    // A soft round spot, the default look of particles.
    constexpr int N = 32;
    auto t = std::make_shared<Texture2D>(N, N, Color::Clear());
    for (int y = 0; y < N; ++y) {
      for (int x = 0; x < N; ++x) {
        const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
        // Alpha falls from the centre to zero at distance 1: pixel (15, 15) lies 0.044 away and
        // gets 0.956 squared, about 0.91, while a corner is clamped to 0.
        const float a = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        t->SetPixel(x, y, Color(1, 1, 1, a * a));
      }
    }
    t->name = name;
    return builtIns[name] = t;
  }
  Color c;
  if (name == "white") c = Color::White();
  else if (name == "black") c = Color::Black();
  else if (name == "gray" || name == "grey") c = Color(0.5f, 0.5f, 0.5f, 1);
  else if (name == "bump") c = Color(0.5f, 0.5f, 1.0f, 1);
  else return nullptr;
  auto t = std::make_shared<Texture2D>(1, 1, c);
  t->name = name;
  return builtIns[name] = t;
}

unsigned Texture2D::Handle() {
  if (!GraphicsDevice::available()) return 0;
  if (mGeneration != GraphicsDevice::generation()) {
    // The old name went with its context, so it is forgotten rather than deleted.
    mTexture = 0;
    mUploadedVersion = 0;
    mGeneration = GraphicsDevice::generation();
  }
  if (!mTexture) {
    glGenTextures(1, &mTexture);
    // A new GL texture starts with default filters and wrapping, so the stored settings have to be
    // applied again.
    mSamplerDirty = true;
  }
  if (mUploadedVersion != mVersion || mSamplerDirty) {
    glBindTexture(GL_TEXTURE_2D, mTexture);
    if (mUploadedVersion != mVersion) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, mPixels.data());
      // glTexImage2D replaced level 0 alone; the smaller levels must be rebuilt from it after each
      // upload.
      if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
      mUploadedVersion = mVersion;
    }
    ApplySampler(mipmaps);
  }
  return mTexture;
}

}  // namespace eng
