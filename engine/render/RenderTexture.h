// A texture that cameras and blits draw into: colour format, optional depth buffer,
// and a pool of temporary targets for image effects. The GL objects are made on
// first use; formats the context cannot render to fall back to 32-bit RGBA.
#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

enum class RenderTextureFormat {
  ARGB32 = 0,    // 8 bits a channel
  ARGB1555 = 1,  // 16 bits: 5 a colour channel, 1 bit of alpha
  RGB565 = 2,
  ARGB4444 = 3,
  Default = ARGB32,
};

class RenderTexture : public Texture {
 public:
  // depthBits 0 (none), 16 or 24.
  RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;

  int depth() const { return mDepthBits; }
  RenderTextureFormat format() const { return mFormat; }
  // The format in use: `format()`, or ARGB32 after a fallback.
  RenderTextureFormat actualFormat() const { return mActualFormat; }
  // Resizing or changing the format releases the GPU objects first.
  void SetSize(int width, int height);
  void SetDepth(int depthBits);
  void SetFormat(RenderTextureFormat format);

  // Makes the GPU objects now; false without a context.
  bool Create();
  void Release();
  bool IsCreated() const;

  // Whether a colour buffer of `format` can be drawn into. Without a context the
  // formats every GL ES 3.0 device renders to count as supported.
  static bool SupportsFormat(RenderTextureFormat format);

  // A target from the pool (made when no free one matches); give it back with
  // ReleaseTemporary. Targets unused for a while are freed by the renderer.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  // Frees pooled targets not handed out in the last `frames` calls of this (one a frame).
  static void CollectTemporaries(int frames = 30);
  static int temporaryCount();

  unsigned Handle() override;
  unsigned Framebuffer();

 private:
  int mDepthBits;
  RenderTextureFormat mFormat;
  RenderTextureFormat mActualFormat;
  unsigned mGeneration = 0;
  unsigned mTexture = 0, mDepthBuffer = 0, mFbo = 0;
};

}  // namespace eng
