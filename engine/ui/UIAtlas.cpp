/*
 * Loads sprite atlases in two stages. Find locates the JSON description, has Parse check it and
 * caches the result; texture() later reads the image, on the first call. Parse works out texture
 * coordinates from the described image size, so texture() refuses an image of another size. The
 * opaque flags stay false until the image has been read. Lookups by name go through FindSprite,
 * which also follows aliases.
 */
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// The engine's atlases by resource path (a missing one as null, so it is looked for once).
struct AtlasCache {
  std::map<std::string, std::shared_ptr<UIAtlas>> byPath;
};

// Exactly n numbers that fit T.
template <class T>
bool ReadNumbers(const Json& j, T* out, size_t n) {
  // On failure `out` may be partly overwritten, so callers must give up rather than fall back on
  // its defaults.
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!JsonToNumber(j[i], out[i])) return false;
  }
  return true;
}

// Sprite sizes and borders are in canvas units; far beyond any screen they only
// overflow the geometry built from them.
constexpr float kMaxSpriteUnits = 1e6f;

// Compares magnitudes, so large negative numbers are refused too.
bool WithinUnits(const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (std::fabs(v[i]) > kMaxSpriteUnits) return false;
  }
  return true;
}

}  // namespace

// Stops at the first problem, with its JSON path in `error`; a half-filled atlas is never
// returned.
std::shared_ptr<UIAtlas> UIAtlas::Parse(const Json& doc, const std::string& name, std::string& error) {
  const Json* sprites = JsonMember(doc, "sprites");
  if (!sprites || !sprites->is_object()) {
    error = "/sprites: expected an object of sprites, found " + (sprites ? DescribeJson(*sprites) : "nothing");
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>();
  atlas->mName = name;
  const Json* width = JsonMember(doc, "width");
  const Json* height = JsonMember(doc, "height");
  // Checked before the sprites, whose rectangles are compared with these sizes and divided by
  // them.
  if (!width || !JsonToNumber(*width, atlas->mWidth) || atlas->mWidth <= 0 || !height ||
      !JsonToNumber(*height, atlas->mHeight) || atlas->mHeight <= 0) {
    error = "/width, /height: expected the image size in pixels, found " + (width ? DescribeJson(*width) : "nothing") +
            " x " + (height ? DescribeJson(*height) : "nothing");
    return nullptr;
  }
  for (auto& [key, value] : sprites->items()) {
    Sprite s;
    s.name = key;
    const std::string where = "/sprites/" + key;
    int rect[4];
    const Json* rectJson = JsonMember(value, "rect");
    if (!rectJson || !ReadNumbers(*rectJson, rect, 4)) {
      error = where + "/rect: expected [x, y, w, h] in pixels, found " + (rectJson ? DescribeJson(*rectJson) : "nothing");
      return nullptr;
    }
    // In an image 1024 wide, x 1000 with w 24 just fits, since 1000 > 1024 - 24 is false; w 25
    // fails. The sign checks run first, so the subtraction cannot overflow either.
    s.x = rect[0];
    s.y = rect[1];
    s.w = rect[2];
    s.h = rect[3];
    // Compared without adding, so that no sum overflows.
    if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x > atlas->mWidth - s.w || s.y > atlas->mHeight - s.h) {
      error = where + "/rect: the sprite lies outside the image";
      return nullptr;
    }
    // Without a "size" a pixel counts as one UI unit. A malformed one is an error, not a reason to
    // use this default.
    float size[2] = {static_cast<float>(s.w), static_cast<float>(s.h)};
    if (const Json* sizeJson = JsonMember(value, "size");
        sizeJson && (!ReadNumbers(*sizeJson, size, 2) || !WithinUnits(size, 2))) {
      error = where + "/size: expected [w, h], found " + DescribeJson(*sizeJson);
      return nullptr;
    }
    s.size = Vec2(size[0], size[1]);
    float border[4] = {0, 0, 0, 0};
    if (const Json* borderJson = JsonMember(value, "border");
        borderJson && (!ReadNumbers(*borderJson, border, 4) || !WithinUnits(border, 4))) {
      error = where + "/border: expected [left, bottom, right, top], found " + DescribeJson(*borderJson);
      return nullptr;
    }
    s.border = Vec4(border[0], border[1], border[2], border[3]);
    const float W = static_cast<float>(atlas->mWidth), H = static_cast<float>(atlas->mHeight);
    // Flips y from top-down pixels to bottom-up coordinates: in an image 512 high, y 0 and h 128
    // give v from 0.75 to 1.
    s.uvMin = Vec2(s.x / W, 1.0f - (s.y + s.h) / H);
    s.uvMax = Vec2((s.x + s.w) / W, 1.0f - s.y / H);
    atlas->mSprites[key] = s;
  }
  if (const Json* aliases = JsonMember(doc, "aliases")) {
    if (!aliases->is_object()) {
      error = "/aliases: expected an object of sprite names, found " + DescribeJson(*aliases);
      return nullptr;
    }
    for (auto& [alias, target] : aliases->items()) {
      if (!target.is_string()) {
        error = "/aliases/" + alias + ": expected a sprite name, found " + DescribeJson(target);
        return nullptr;
      }
      // The target is not looked up here; an alias to an unknown sprite shows up as a failed
      // FindSprite.
      atlas->mAliases[alias] = target.get<std::string>();
    }
  }
  // Optional: Find falls back on the description's own file name with ".png".
  if (const Json* image = JsonMember(doc, "image")) {
    if (!image->is_string()) {
      error = "/image: expected an image file name, found " + DescribeJson(*image);
      return nullptr;
    }
    atlas->mImageFile = image->get<std::string>();
    // The image lies next to its description.
    if (atlas->mImageFile.empty() || atlas->mImageFile.find_first_of("/\\") != std::string::npos ||
        atlas->mImageFile == "." || atlas->mImageFile == "..") {
      error = "/image: expected a file name beside the description, found " + DescribeJson(*image);
      return nullptr;
    }
  }
  return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::Find(const std::string& requested) {
  // Resolved before the cache is used, so "" and the default path share one entry.
  const std::string path = requested.empty() ? DEFAULT_ATLAS : requested;
  AtlasCache* cache = RenderLocal<AtlasCache>();
  // Without a cache the lookup still works, but loads the description anew on each call.
  if (cache) {
    auto it = cache->byPath.find(path);
    if (it != cache->byPath.end()) return it->second;
  }
  std::shared_ptr<UIAtlas> atlas;
  Engine* engine = Engine::Current();
  // Stays empty without an engine, so the branches that use `engine` below are reached with a
  // valid pointer.
  const std::string file = engine ? engine->resources().FindFile(path, {".json"}) : std::string();
  if (file.empty()) {
    Log::Error("UI atlas not found: " + path + " (is the atlas baked? sprites draw as placeholders)");
  } else if (auto doc = engine->resources().LoadJson(path)) {
    std::string error;
    atlas = Parse(*doc, path, error);
    if (!atlas) {
      Log::Error("Malformed UI atlas " + path + ": " + error);
    } else {
      const std::string image = atlas->mImageFile.empty() ? std::filesystem::path(file).stem().string() + ".png"
                                                          : atlas->mImageFile;
      // Replaces the bare file name with a path that texture() can open; an atlas made by Parse
      // alone keeps the bare name.
      atlas->mImageFile = (std::filesystem::path(file).parent_path() / image).string();
    }
  }
  if (cache) cache->byPath[path] = atlas;
  return atlas;
}

// The pointer leads into mSprites and lives as long as the atlas, so callers must hold on to the
// shared pointer from Find meanwhile.
const UIAtlas::Sprite* UIAtlas::FindSprite(const std::string& sprite) {
  auto it = mSprites.find(sprite);
  if (it != mSprites.end()) return &it->second;
  // Real names win over aliases, and an alias is followed one step: its target must be a sprite,
  // not another alias.
  auto alias = mAliases.find(sprite);
  if (alias != mAliases.end()) {
    it = mSprites.find(alias->second);
    if (it != mSprites.end()) return &it->second;
  }
  // insert reports true the first time a name is added, which keeps a sprite asked for repeatedly
  // from flooding the log.
  if (mReported.insert(sprite).second) Log::Error("UI atlas " + mName + " has no sprite \"" + sprite + "\"");
  return nullptr;
}

// Expects four bytes a pixel with the top row first.
void UIAtlas::FindOpaqueSprites(int w, int h, const std::vector<uint8_t>& rgba) {
  // Pixels from the top-left, as rects are given; beyond the image edge, clamping
  // samples the edge itself.
  const auto solid = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w, x1);
    y1 = std::min(h, y1);
    // An empty area counts as not opaque, for instance when the borders leave no middle.
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255) return false;
      }
    }
    return true;
  };
  for (auto& [key, s] : mSprites) {
    // A bilinear sample reaches one pixel past what it covers.
    s.opaque = solid(s.x - 1, s.y - 1, s.x + s.w + 1, s.y + s.h + 1);
    // Without borders there is no separate middle part, and opaqueCentre stays false.
    if (s.border == Vec4(0) || s.size.x <= 0 || s.size.y <= 0) continue;
    // Pixels per UI unit: 64 pixels shown at size 32 give 2, so a border of 10.6 units is 21.2
    // pixels, floored to 21. Rounding down makes the tested middle larger rather than smaller, so
    // a translucent pixel on its edge is not missed.
    const float px = s.w / s.size.x, py = s.h / s.size.y;
    const int l = static_cast<int>(std::floor(s.border.x * px)), r = static_cast<int>(std::floor(s.border.z * px));
    const int t = static_cast<int>(std::floor(s.border.w * py)), b = static_cast<int>(std::floor(s.border.y * py));
    s.opaqueCentre = solid(s.x + l - 1, s.y + t - 1, s.x + s.w - r + 1, s.y + s.h - b + 1);
  }
}

std::shared_ptr<Texture2D> UIAtlas::texture() {
  if (mTextureTried) return mTexture;
  // Set before reading, so a failed image is tried and logged once; later calls return the null
  // mTexture.
  mTextureTried = true;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!Image::LoadPng(mImageFile, w, h, rgba, error)) {
    Log::Error("Cannot read the image of UI atlas " + mName + ": " + error);
    return nullptr;
  }
  if (w != mWidth || h != mHeight) {
    Log::Error("The image of UI atlas " + mName + " is " + std::to_string(w) + "x" + std::to_string(h) +
               ", its description says " + std::to_string(mWidth) + "x" + std::to_string(mHeight));
    return nullptr;
  }
  // Must come before FlipRows, as rectangles count from the top row, and before the pixels are
  // moved into the texture.
  FindOpaqueSprites(w, h, rgba);
  Image::FlipRows(w, h, rgba);
  mTexture = std::make_shared<Texture2D>(1, 1);
  mTexture->SetPixels(w, h, std::move(rgba));
  mTexture->name = mName;
  // Sprites sit edge to edge (with padding): no mipmaps, which would blend neighbours.
  mTexture->SetFilterMode(FilterMode::Bilinear);
  // FindOpaqueSprites relies on this: it leaves out pixels beyond the image edge because clamping
  // repeats the edge.
  mTexture->SetWrapMode(WrapMode::Clamp);
  return mTexture;
}

}  // namespace eng
