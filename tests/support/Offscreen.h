// Draws what the renderer sees into an offscreen target and reads it back as RGBA
// rows (bottom row first, as GL reads). With DOJOFLIP_TEST_SHOTS=dir the picture is
// also written there as `name`.png, to look at by eye.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace testsupport {

inline std::vector<uint8_t> DrawOffscreen(eng::Renderer& renderer, int width, int height, const std::string& name) {
  eng::RenderTexture target(width, height, 24);
  renderer.Render(width, height, target.Framebuffer());
  std::vector<uint8_t> rgba;
  eng::Screenshot::ReadPixels(target, rgba);
  if (const char* dir = std::getenv("DOJOFLIP_TEST_SHOTS")) {
    std::string error;
    eng::Screenshot::Write(target, std::string(dir) + "/" + name + ".png", error);
  }
  return rgba;
}

}  // namespace testsupport
