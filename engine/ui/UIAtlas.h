// A sprite atlas baked at build time: a PNG of packed sprites and a JSON description
// (resource "UI/Atlas" for the game's UI) naming each sprite's rectangle, its size in
// UI units and its nine-slice borders. Atlases are found by resource path and cached;
// the texture is read only when something is drawn. Gives sprites their pixel sizes.
//
//   {"version": 1, "image": "Atlas.png", "width": 1024, "height": 512,
//    "sprites": {"btn_green": {"rect": [x, y, w, h], "size": [w, h], "border": [l, b, r, t]}},
//    "aliases": {"BT_next": "icon_next"}}
// Rects are image pixels from the top-left; sizes and borders are UI units.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MathUtil.h"

namespace eng {

class Texture2D;

class UIAtlas {
 public:
  static constexpr const char* DEFAULT_ATLAS = "UI/Atlas";

  struct Sprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // image pixels, from the top-left
    Vec2 size{0};                     // UI units
    Vec4 border{0};                   // left, bottom, right, top, UI units
    // Texture coordinates (0..1, from the bottom-left) of the sprite's rectangle.
    Vec2 uvMin{0}, uvMax{0};
    // Known once the image is read: every pixel of the sprite has full alpha (with
    // the ring of pixels that filtering reaches around it), or those of its middle
    // part between the nine-slice borders.
    bool opaque = false;
    bool opaqueCentre = false;
  };

  // The atlas at resource `path` ("" is DEFAULT_ATLAS); null (logged once) when it is
  // missing or malformed.
  static std::shared_ptr<UIAtlas> Find(const std::string& path);
  // A description from JSON; null and `error` set when it is malformed.
  static std::shared_ptr<UIAtlas> Parse(const nlohmann::json& doc, const std::string& name, std::string& error);

  const std::string& name() const { return mName; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  const std::map<std::string, Sprite>& sprites() const { return mSprites; }
  // A sprite by name or alias; null when there is none (logged once per name).
  const Sprite* FindSprite(const std::string& sprite);

  // The atlas image, read on first use (the file next to the description); null when
  // it cannot be read (logged). Reading it also finds which sprites are opaque.
  std::shared_ptr<Texture2D> texture();

 private:
  void FindOpaqueSprites(int w, int h, const std::vector<uint8_t>& rgba);

  std::string mName;
  std::string mImageFile;
  int mWidth = 0, mHeight = 0;
  std::map<std::string, Sprite> mSprites;
  std::map<std::string, std::string> mAliases;
  std::set<std::string> mReported;
  std::shared_ptr<Texture2D> mTexture;
  bool mTextureTried = false;
};

}  // namespace eng
