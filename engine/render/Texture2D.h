// A texture from pixels in memory or a PNG resource (cached by resource path), with
// the built-in 1x1 textures "white", "black", "gray" and "bump".
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace eng {

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, const Color& fill = Color::White());
  ~Texture2D() override;

  // RGBA8, the first row is the bottom one (as GL samples it).
  const std::vector<uint8_t>& pixels() const { return mPixels; }
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Pixel changes reach the GPU at the next draw.
  void Apply() { ++mVersion; }
  // Every pixel has full alpha: drawn unscaled in alpha or fully opaque, it needs no
  // blending (worked out once per change of the pixels).
  bool opaque() const;
  bool mipmaps = false;
  // Where the pixels came from ("" for textures made in code).
  const std::string& resourcePath() const { return mResourcePath; }

  // A PNG by resource path ("art/fx/Spark"), cached by its file; null and an error in
  // the log when missing or unreadable.
  static std::shared_ptr<Texture2D> Load(const std::string& path);
  // "white", "black", "gray", "bump" (flat normal), "particle" (soft spot); null otherwise.
  static std::shared_ptr<Texture2D> BuiltIn(const std::string& name);
  static std::shared_ptr<Texture2D> White() { return BuiltIn("white"); }

  unsigned Handle() override;

 private:
  std::vector<uint8_t> mPixels;
  std::string mResourcePath;
  unsigned mVersion = 1, mUploadedVersion = 0, mGeneration = 0, mTexture = 0;
  mutable unsigned mOpaqueVersion = 0;  // the version `mOpaque` was found for; 0: none
  mutable bool mOpaque = false;
};

}  // namespace eng
