/*
 * Manages offscreen targets made of a colour texture, a framebuffer and an optional depth buffer,
 * and a pool of temporary ones. Constructing or resizing a target only records its settings; the
 * GL objects are made by Create, which Handle and Framebuffer call on first use. Each target
 * remembers the device generation its objects belong to, so after a change of generation they
 * count as gone and are made anew. Temporaries go from GetTemporary to ReleaseTemporary, and
 * CollectTemporaries drops those left idle too long.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderLocal.h"

namespace eng {
namespace {

struct GlFormat {
  GLint internal;
  GLenum format;
  GLenum type;
};

// In GLES 3 the internal format, format and type must form an allowed combination, so the three
// are chosen together.
GlFormat ToGl(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::ARGB1555:
      return {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case RenderTextureFormat::RGB565:
      return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case RenderTextureFormat::ARGB4444:
      return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case RenderTextureFormat::ARGB32:
    default:
      return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
  }
}

struct PoolEntry {
  std::shared_ptr<RenderTexture> texture;
  bool inUse = false;
  // Calls of CollectTemporaries since the entry was last in use.
  int idleCollections = 0;
};

// The engine's pool of temporary render textures, and the formats probed in its
// current context.
struct RenderTextureState {
  std::vector<PoolEntry> pool;
  std::map<int, bool> probed;
  // The generation the probed results belong to; a new context may support other formats.
  unsigned probedGeneration = 0;
};

RenderTextureState* State() { return RenderLocal<RenderTextureState>(); }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : mDepthBits(depthBits), mFormat(format), mActualFormat(format) {
  mWidth = std::max(1, width);
  mHeight = std::max(1, height);
  mWrap = WrapMode::Clamp;
}

RenderTexture::~RenderTexture() { Release(); }

// Drops the GL objects and with them the picture. The next use makes a new, transparent target of
// the new size; an unchanged size keeps everything.
void RenderTexture::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == mWidth && height == mHeight) return;
  Release();
  mWidth = width;
  mHeight = height;
}

void RenderTexture::SetDepth(int depthBits) {
  if (depthBits == mDepthBits) return;
  Release();
  mDepthBits = depthBits;
}

void RenderTexture::SetFormat(RenderTextureFormat format) {
  if (format == mFormat) return;
  Release();
  // Also undoes an earlier fallback, so the new format gets its own try.
  mFormat = mActualFormat = format;
}

bool RenderTexture::IsCreated() const { return mFbo != 0 && mGeneration == GraphicsDevice::generation(); }

void RenderTexture::Release() {
  // Names from an earlier generation are only forgotten: in the current context the same numbers
  // may belong to other objects.
  if (GraphicsDevice::available() && mGeneration == GraphicsDevice::generation()) {
    // The device must let go of this target before its framebuffer is deleted, above all when the
    // destructor is running.
    if (GraphicsDevice::renderTarget() == this) GraphicsDevice::SetRenderTarget(nullptr);
    if (mFbo) glDeleteFramebuffers(1, &mFbo);
    if (mTexture) glDeleteTextures(1, &mTexture);
    if (mDepthBuffer) glDeleteRenderbuffers(1, &mDepthBuffer);
    GraphicsDevice::InvalidateState();
  }
  mFbo = mTexture = mDepthBuffer = 0;
}

bool RenderTexture::Create() {
  if (!GraphicsDevice::available()) return false;
  if (IsCreated()) return true;
  // Any names still held here come from an earlier generation or are zero, so they are overwritten
  // without being deleted.
  mFbo = mTexture = mDepthBuffer = 0;
  mGeneration = GraphicsDevice::generation();
  // Creation may happen in the middle of drawing elsewhere: put that binding back.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // The second round is for the fallback: an RGB565 target that is not complete is tried again as
  // ARGB32. ARGB32 itself gets one try, as there is nothing further to fall back to.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const GlFormat f = ToGl(mActualFormat);
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, mWidth, mHeight, 0, f.format, f.type, nullptr);
    ApplySampler(false);
    glGenFramebuffers(1, &mFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    if (mDepthBits > 0) {
      glGenRenderbuffers(1, &mDepthBuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
      // Above 16 bits means 24, so a request for 32 also gets a 24-bit buffer. There is no
      // stencil.
      glRenderbufferStorage(GL_RENDERBUFFER, mDepthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, mWidth,
                            mHeight);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
      // A new target starts transparent: a picture that shows it before (or without)
      // a camera drawing into it, or after it was released, shows nothing rather than
      // whatever the memory held.
      const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
      // glClear obeys the scissor box and the write masks, so either could leave part of the new
      // target uncleared.
      if (scissor) glDisable(GL_SCISSOR_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 0);
      glClearDepthf(1.0f);
      glClear(GL_COLOR_BUFFER_BIT | (mDepthBuffer ? GL_DEPTH_BUFFER_BIT : 0));
      if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // Needed on success and failure alike, since the GL calls above changed bindings behind the
    // device's back.
    GraphicsDevice::InvalidateState();
    if (status == GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
      return true;
    }
    glDeleteFramebuffers(1, &mFbo);
    glDeleteTextures(1, &mTexture);
    if (mDepthBuffer) glDeleteRenderbuffers(1, &mDepthBuffer);
    // A zero framebuffer makes IsCreated false, so a later use tries again.
    mFbo = mTexture = mDepthBuffer = 0;
    if (mActualFormat == RenderTextureFormat::ARGB32) break;
    Log::Warning("Render texture format " + std::to_string(static_cast<int>(mActualFormat)) +
                 " is not supported here; using 32-bit RGBA");
    // Stays in force through Release, so making the target again goes straight to the format that
    // worked, with no second warning.
    mActualFormat = RenderTextureFormat::ARGB32;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  Log::Error("Cannot create a " + std::to_string(mWidth) + "x" + std::to_string(mHeight) + " render texture");
  return false;
}

unsigned RenderTexture::Handle() {
  if (!Create()) return 0;
  // Sampler settings changed after creation are applied here, when the texture is about to be
  // used.
  if (mSamplerDirty) {
    glBindTexture(GL_TEXTURE_2D, mTexture);
    ApplySampler(false);
  }
  return mTexture;
}

unsigned RenderTexture::Framebuffer() { return Create() ? mFbo : 0; }

bool RenderTexture::SupportsFormat(RenderTextureFormat format) {
  RenderTextureState* s = State();
  // With nothing to probe on, the format is assumed to work and the answer is not stored.
  if (!s || !GraphicsDevice::available()) return true;
  if (s->probedGeneration != GraphicsDevice::generation()) {
    s->probed.clear();
    s->probedGeneration = GraphicsDevice::generation();
  }
  auto it = s->probed.find(static_cast<int>(format));
  if (it != s->probed.end()) return it->second;
  RenderTexture probe(4, 4, 0, format);
  // Create also succeeds after falling back to ARGB32, so the actual format has to be compared
  // too. The probe frees its GL objects on return, and the stored answer spares the next caller
  // the work.
  const bool ok = probe.Create() && probe.actualFormat() == format;
  return s->probed[static_cast<int>(format)] = ok;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format) {
  // Clamped as the constructor does it; a request for width 0 would otherwise never match the
  // pooled texture of width 1.
  width = std::max(1, width);
  height = std::max(1, height);
  RenderTextureState* s = State();
  if (!s) {
    // No engine, no pool: the caller's texture is its own.
    auto t = std::make_shared<RenderTexture>(width, height, depthBits, format);
    t->name = "TempBuffer";
    return t;
  }
  for (auto& e : s->pool) {
    const auto& t = e.texture;
    // A reused texture is not cleared and still holds its last picture, so the caller must draw
    // over or clear whatever it reads.
    if (!e.inUse && t->width() == width && t->height() == height && t->depth() == depthBits && t->format() == format) {
      e.inUse = true;
      e.idleCollections = 0;
      // The previous user may have chosen another filter.
      t->SetFilterMode(FilterMode::Bilinear);
      return t;
    }
  }
  PoolEntry e;
  e.texture = std::make_shared<RenderTexture>(width, height, depthBits, format);
  e.texture->name = "TempBuffer";
  e.inUse = true;
  s->pool.push_back(e);
  return e.texture;
}

// The pool keeps the texture and may hand it to the next caller, so it must not be used after
// this. A texture that is not from the pool is ignored.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  RenderTextureState* s = FindRenderLocal<RenderTextureState>();
  if (!s) return;
  for (auto& e : s->pool) {
    if (e.texture == texture) {
      e.inUse = false;
      return;
    }
  }
}

void RenderTexture::CollectTemporaries(int frames) {
  RenderTextureState* s = FindRenderLocal<RenderTextureState>();
  if (!s) return;
  auto& pool = s->pool;
  for (auto& e : pool) {
    if (!e.inUse) ++e.idleCollections;
  }
  // With frames = 2 a released texture survives two calls, with counts 1 and 2, and goes on the
  // third. Its GL objects are freed once no one else holds it.
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [frames](const PoolEntry& e) { return !e.inUse && e.idleCollections > frames; }),
             pool.end());
}

// Counts idle textures as well as those in use.
int RenderTexture::temporaryCount() {
  RenderTextureState* s = FindRenderLocal<RenderTextureState>();
  return s ? static_cast<int>(s->pool.size()) : 0;
}

}  // namespace eng
