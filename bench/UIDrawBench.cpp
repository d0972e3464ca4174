// Frame cost of drawing the UI with the software GL driver: about 200 sprites from the
// baked UI atlas (simple, sliced and filled, in four panels, one of them clipping) and
// 20 labels whose text changes every frame, drawn over a cleared screen at 1280 x 720
// into an offscreen context. Prints median and 99th-percentile frame times with the UI
// and with it switched off, the CPU time of building the UI's draw list alone, and the
// UI's draw calls and vertices per frame.
//
//   UIDrawBench [--frames N] [--size WxH] [--widgets N] [--labels N]
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDrawBuilder.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"

#include "support/GLContext.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

Json Sprite(const std::string& name, const char* sprite, float x, float y, float size, int i) {
  Json c = {{"type", "Sprite"}, {"spriteName", sprite}, {"width", size}, {"height", size}, {"depth", i % 3}};
  if (std::strncmp(sprite, "btn_", 4) == 0 || std::strcmp(sprite, "panel_inner") == 0) {
    c["spriteType"] = "Sliced";
    c["width"] = size * 2.2f;
  }
  if (std::strcmp(sprite, "circle") == 0) {
    c["spriteType"] = "Filled";
    c["fillDirection"] = "Radial360";
    c["fillAmount"] = 0.3 + (i % 7) * 0.1;
  }
  return {{"name", name}, {"position", {x, y, 0}}, {"components", Json::array({c})}};
}

Json BenchUI(int widgets, int labels) {
  const char* sprites[] = {"icon_coin", "btn_green",  "star",      "icon_dart",   "btn_round_blue", "circle",
                           "icon_lock", "panel_inner", "mark_done", "icon_chest", "btn_orange",     "tile_current"};
  Json panels = Json::array();
  const int perPanel = std::max(1, widgets / 4);
  for (int p = 0; p < 4; ++p) {
    Json panel = {{"name", "Panel" + std::to_string(p)}, {"position", {-480 + p * 320, 0, 0}}};
    Json comp = {{"type", "Panel"}, {"depth", p}};
    if (p == 3) {
      comp["clipping"] = "Clip";
      comp["clipRegion"] = {0, 0, 280, 600};
    }
    panel["components"] = Json::array({comp});
    Json children = Json::array();
    for (int i = 0; i < perPanel; ++i) {
      const float x = -120.0f + (i % 5) * 60, y = 300.0f - (i / 5) * 60;
      children.push_back(Sprite("S" + std::to_string(i), sprites[(i + p) % 12], x, y, 48, i));
    }
    for (int i = p; i < labels; i += 4) {
      Json l = {{"type", "Label"}, {"text", "Score 0"}, {"fontSize", 20 + (i % 3) * 8}, {"depth", 5}, {"color", "#ffe14d"}};
      if (i % 4 == 0) {
        l["effect"] = "Outline";
        l["effectColor"] = "#5a3200";
      }
      children.push_back({{"name", "L" + std::to_string(i)}, {"position", {0, 280 - (i / 4) * 110, 0}},
                          {"components", Json::array({l})}});
    }
    panel["children"] = children;
    panels.push_back(panel);
  }
  Json camera = {{"name", "UICamera"},
                 {"components", Json::array({Json{{"type", "Camera"}, {"orthographic", true}, {"backgroundColor", "#406080"}},
                                             Json{{"type", "UICamera"}}})}};
  panels.insert(panels.begin(), camera);
  return {{"name", "UI"}, {"components", Json::array({Json{{"type", "UIRoot"}}})}, {"children", panels}};
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600, width = 1280, height = 720, widgets = 200, labels = 20;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
    else if (!std::strcmp(argv[i], "--widgets") && i + 1 < argc) widgets = std::max(4, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--labels") && i + 1 < argc) labels = std::max(0, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: UIDrawBench [--frames N] [--size WxH] [--widgets N] [--labels N]\n");
      return 2;
    }
  }
  testsupport::GLContext context(width, height, "UIDrawBench");
  if (!context.ok()) {
    std::fprintf(stderr, "no OpenGL ES 3.0 context: %s\n", context.error().c_str());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  eng::Log::SetEcho(true, eng::LogLevel::Warning);

  std::vector<double> withUI, without, build;
  eng::UIRenderer::Stats stats;
  {
    // An empty scene of its own, so that no game code runs; the atlas comes from the
    // baked tree.
    char folder[] = "/tmp/uidrawbench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::filesystem::path root(folder);
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/index.json") << R"({"scenes": ["scenes/Empty"]})";
    std::ofstream(root / "scenes/Empty.json") << R"({"name": "Empty", "nodes": []})";
    eng::EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.resourceRoots = {root.string(), DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    eng::Engine engine(config);
    const bool loaded = engine.scenes().LoadNow(0);
    std::filesystem::remove_all(root);
    if (!loaded) return 1;
    eng::Node* ui = eng::SceneBuilder::BuildNode(BenchUI(widgets, labels), nullptr, "UIDrawBench");
    std::vector<eng::Label*> texts = ui->GetComponentsInChildren<eng::Label>();
    eng::Renderer renderer;
    eng::UIRenderer uiRenderer(renderer);
    auto frame = [&](int i) {
      for (size_t k = 0; k < texts.size(); ++k) texts[k]->SetText("Score " + std::to_string(i * 37 + static_cast<int>(k) * 1000));
      engine.Frame(1.0f / 60.0f);
      renderer.Render(width, height);
      eng::GraphicsDevice::Finish();
    };
    for (int i = 0; i < 10; ++i) frame(i);  // warm-up: shader compiles, uploads, glyphs
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      frame(i);
      withUI.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    stats = uiRenderer.stats();
    eng::UIDrawList list;
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      eng::UIDrawBuilder::Build(eng::UIDrawSettings{eng::LayerMask{0xFFFFFFFFu}, eng::Vec2(width, height), 1}, list);
      build.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    // The same frames with every widget switched off: the clear and the frame loop.
    for (eng::Node* panel : {ui->Find("Panel0"), ui->Find("Panel1"), ui->Find("Panel2"), ui->Find("Panel3")}) {
      panel->SetActive(false);
    }
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      frame(i);
      without.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    engine.Quit();
  }

  std::printf("UIDrawBench %dx%d, %d frames, %d widgets drawn (%d labels)\n", width, height, frames, stats.widgets, labels);
  std::printf("UI draw calls/frame   %d\n", stats.drawCalls);
  std::printf("UI vertices/frame     %d\n", stats.vertices);
  std::printf("median frame ms       %.2f (UI off: %.2f)\n", Percentile(withUI, 0.5), Percentile(without, 0.5));
  std::printf("p99 frame ms          %.2f (UI off: %.2f)\n", Percentile(withUI, 0.99), Percentile(without, 0.99));
  std::printf("draw list build ms    %.3f median, %.3f p99 (CPU only)\n", Percentile(build, 0.5), Percentile(build, 0.99));
  return 0;
}
