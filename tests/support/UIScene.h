// A render scene for UI tests: a small atlas of known sprites in the resource tree,
// a screen the size of the render target, a UI root (one unit a pixel, origin at the
// centre) whose camera clears to black and carries the UI camera, and the UI
// renderer attached. Widgets built with Add() go under the root.
//   Atlas sprites: "white" and "red" (solid), "frame" (2 px blue border around white,
//   nine-slice border 2), each 8 x 8.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRenderer.h"
#include "support/RenderScene.h"

namespace testsupport {

class UIScene : public RenderScene {
 public:
  explicit UIScene(int width = 64, int height = 64) : mWidth(width), mHeight(height) { WriteAtlas(); }

  void Start() {
    RenderScene::Start();
    fx.engine->screen().width = mWidth;
    fx.engine->screen().height = mHeight;
    root = Build(R"({"name": "UI", "components": [{"type": "UIRoot", "scalingStyle": "Flexible"}], "children": [
      {"name": "UICamera", "components": [{"type": "Camera", "orthographic": true, "backgroundColor": "#000000"},
                                          {"type": "UICamera"}]}]})");
  }
  eng::Node* Add(const std::string& nodeJson, eng::Node* parent = nullptr) { return Build(nodeJson, parent ? parent : root); }
  bool Draw() { return Render(mWidth, mHeight); }
  // A pixel by UI coordinates (origin at the centre, +y up).
  eng::Color At(int x, int y) const { return Pixel(mWidth / 2 + x, mHeight / 2 - 1 - y); }

  eng::Node* root = nullptr;
  eng::UIRenderer ui{renderer};

 private:
  void WriteAtlas() {
    // Each sprite sits in a 10 x 10 block whose outer ring repeats its edge, so
    // filtering never reaches a neighbour.
    const int W = 30, H = 10;
    std::vector<uint8_t> rgba(W * H * 4, 0);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
      uint8_t* p = &rgba[(y * W + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    };
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < 10; ++x) {
        put(x, y, 255, 255, 255);
        put(10 + x, y, 255, 0, 0);
        const bool inner = x >= 3 && x <= 6 && y >= 3 && y <= 6;
        put(20 + x, y, inner ? 255 : 0, inner ? 255 : 0, 255);
      }
    }
    std::filesystem::create_directories(fx.dir.File("UI"));
    eng::Image::WritePng(fx.dir.File("UI/Atlas.png"), W, H, rgba);
    fx.WriteResource("UI/Atlas.json", R"({"version": 1, "width": 30, "height": 10, "sprites": {
      "white": {"rect": [1, 1, 8, 8]}, "red": {"rect": [11, 1, 8, 8]},
      "frame": {"rect": [21, 1, 8, 8], "border": [2, 2, 2, 2]}}})");
  }

  int mWidth, mHeight;
};

}  // namespace testsupport
