/*
 * Copies rendered pixels from GL into memory and saves them as PNG. Capture has the renderer draw
 * a frame into a temporary target and passes it to Write, which gets the pixels through
 * ReadPixels. Both readers bind a framebuffer first, then share ReadBound, which reads whatever is
 * bound.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

bool ReadBound(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The callers' binds and the calls above go straight to GL, so the state GraphicsDevice
  // remembers may no longer hold.
  GraphicsDevice::InvalidateState();
  if (glGetError() != GL_NO_ERROR) return false;
  // GL returns the bottom row first, while callers expect the top row first.
  Image::FlipRows(width, height, rgba);
  return true;
}

}  // namespace

bool Screenshot::ReadPixels(RenderTexture& target, std::vector<uint8_t>& rgba) {
  if (!GraphicsDevice::available()) return false;
  const unsigned fbo = target.Framebuffer();
  if (!fbo) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const bool ok = ReadBound(target.width(), target.height(), rgba);
  GraphicsDevice::SetRenderTarget(nullptr);
  return ok;
}

bool Screenshot::ReadDefaultFramebuffer(int width, int height, std::vector<uint8_t>& rgba) {
  if (!GraphicsDevice::available()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadBound(width, height, rgba);
}

bool Screenshot::Capture(Renderer& renderer, int width, int height, const std::string& file, std::string& error) {
  if (!GraphicsDevice::available()) {
    error = "no graphics context";
    return false;
  }
  RenderTexture target(width, height, 24);
  const unsigned fbo = target.Framebuffer();
  if (!fbo) {
    error = "cannot create an offscreen target";
    return false;
  }
  renderer.Render(width, height, fbo);
  const bool ok = Write(target, file, error);
  // Render made the target's framebuffer the default one. The target dies on return, so the
  // default goes back to 0, even after a failed write.
  GraphicsDevice::SetDefaultFramebuffer(0, width, height);
  return ok;
}

bool Screenshot::Write(RenderTexture& target, const std::string& file, std::string& error) {
  std::vector<uint8_t> rgba;
  if (!ReadPixels(target, rgba)) {
    error = "cannot read the rendered pixels";
    return false;
  }
  if (!Image::WritePng(file, target.width(), target.height(), rgba)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace eng
