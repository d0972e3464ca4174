// A headless engine with one empty scene loaded, for render tests: builds nodes from
// JSON, renders them into an offscreen target and reads pixels back (rows from the
// top, x from the left).
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/EngineFixture.h"

namespace testsupport {

class RenderScene {
 public:
  RenderScene() {
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Empty"]})");
    fx.WriteResource("scenes/Empty.json", R"({"name": "Empty", "nodes": []})");
  }
  // Call after writing any extra resources. The authored tree comes after them: the
  // shaders' stages are read from it.
  void Start() {
    eng::EngineConfig config;
    config.resourceRoots = {DOJOFLIP_CONTENT_DIR};
    fx.Start(config);
    fx.engine->scenes().LoadNow(0);
  }
  eng::Node* Build(const std::string& nodeJson, eng::Node* parent = nullptr) {
    return eng::SceneBuilder::BuildNode(nlohmann::json::parse(nodeJson), parent, "test");
  }
  // One frame drawn into a `width` x `height` target; false without a context.
  bool Render(int width = 64, int height = 64) {
    mWidth = width;
    mHeight = height;
    eng::RenderTexture target(width, height, 24);
    if (!target.Framebuffer()) return false;
    renderer.Render(width, height, target.Framebuffer());
    return eng::Screenshot::ReadPixels(target, pixels);
  }
  eng::Color Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return eng::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  }
  eng::Color Centre() const { return Pixel(mWidth / 2, mHeight / 2); }
  // Pixels that differ from `background` by more than `tolerance` in any channel.
  int CountDifferent(const eng::Color& background, float tolerance = 0.05f) const {
    int n = 0;
    for (int y = 0; y < mHeight; ++y) {
      for (int x = 0; x < mWidth; ++x) {
        const eng::Color c = Pixel(x, y);
        if (std::fabs(c.r - background.r) > tolerance || std::fabs(c.g - background.g) > tolerance ||
            std::fabs(c.b - background.b) > tolerance) {
          ++n;
        }
      }
    }
    return n;
  }

  EngineFixture fx;
  eng::Renderer renderer;
  std::vector<uint8_t> pixels;

 private:
  int mWidth = 0, mHeight = 0;
};

}  // namespace testsupport
