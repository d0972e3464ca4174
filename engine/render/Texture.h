// Base of every texture a material can sample: size, filtering and wrapping, and the
// GL texture made on demand (none in headless runs).
#pragma once
#include <string>

namespace eng {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class WrapMode { Repeat = 0, Clamp = 1 };

class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  // Made at run time for one owner: scene and template writes leave it out.
  bool dontSave = false;
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  FilterMode filterMode() const { return mFilter; }
  void SetFilterMode(FilterMode mode) {
    mFilter = mode;
    mSamplerDirty = true;
  }
  WrapMode wrapMode() const { return mWrap; }
  void SetWrapMode(WrapMode mode) {
    mWrap = mode;
    mSamplerDirty = true;
  }

  // Renderer internals: the GL texture, created or refreshed first; 0 without a context.
  virtual unsigned Handle() = 0;

 protected:
  Texture() = default;
  // Applies filter and wrap to the texture bound to GL_TEXTURE_2D.
  void ApplySampler(bool hasMips);

  int mWidth = 0;
  int mHeight = 0;
  FilterMode mFilter = FilterMode::Bilinear;
  WrapMode mWrap = WrapMode::Repeat;
  bool mSamplerDirty = true;
};

}  // namespace eng
