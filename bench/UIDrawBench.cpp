// Frame cost of drawing the UI with the software GL driver, over a cleared screen at
// 1280 x 720 into an offscreen context. Two cases:
//   mixed: about 200 sprites from the baked UI atlas (simple, sliced and filled, in
//     four panels, one of them clipping) and 20 labels whose text changes every frame.
//   menu: a main menu: a clipping strip of 17 stage pages of 7 level tiles each (a
//     sliced tile, its name and score labels, three stars and a lock), one page in
//     view, with the page dots, two button groups and a gold counter around it;
//     --swipe moves the strip every frame, so two pages share the view; --picture puts
//     an opaque full-screen picture behind it in place of the translucent dark panel.
// Prints median and 99th-percentile frame times with the UI and with it switched off,
// the CPU time per frame over all threads (steadier on a shared machine), the CPU
// time of building the UI's draw list alone, and the UI's draw calls and vertices
// per frame; --draw-costs adds the driver's time per kind of draw (each draw
// then finished on its own, so the frame times are no longer the game's).
//
//   UIDrawBench [--case mixed|menu] [--swipe] [--picture] [--draw-costs] [--frames N] [--size WxH] [--widgets N] [--labels N]
#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>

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
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIDrawBuilder.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"

#include "bench/BenchReport.h"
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

Json Node(const std::string& name, float x, float y, Json components, Json children = Json::array()) {
  return {{"name", name}, {"position", {x, y, 0}}, {"components", components}, {"children", children}};
}

Json SpriteAt(const std::string& name, const char* sprite, float x, float y, float w, float h, int depth,
              const char* type = "Simple") {
  return Node(name, x, y,
              Json::array({Json{{"type", "Sprite"}, {"spriteName", sprite}, {"spriteType", type}, {"width", w},
                                {"height", h}, {"depth", depth}}}));
}

Json LabelAt(const std::string& name, const std::string& text, float x, float y, int size, int depth) {
  return Node(name, x, y,
              Json::array({Json{{"type", "Label"}, {"text", text}, {"fontSize", size}, {"depth", depth},
                                {"width", 120}, {"height", 30}, {"effect", "Outline"}, {"effectColor", "#3a2000"}}}));
}

constexpr int kStages = 17;
constexpr float kPageWidth = 1280;

// The main menu's carousel: pages side by side in a strip inside a clipping panel.
Json BenchMenuUI() {
  Json pages = Json::array();
  for (int p = 0; p < kStages; ++p) {
    Json tiles = Json::array();
    tiles.push_back(LabelAt("Title", "Stage " + std::to_string(p + 1), 0, 250, 40, 3));
    for (int t = 0; t < 7; ++t) {
      const float x = -450.0f + (t % 4) * 300 + (t >= 4 ? 150 : 0), y = t < 4 ? 90.0f : -150.0f;
      const bool locked = p * 7 + t > 20;
      Json parts = Json::array();
      parts.push_back(SpriteAt("Bg", locked ? "tile_locked" : t == 3 ? "tile_current" : "tile_unlocked", 0, 0, 200,
                               200, 1, "Sliced"));
      parts.push_back(LabelAt("Name", std::to_string(p + 1) + "-" + (t == 6 ? "Final" : std::to_string(t + 1)), 0, 50,
                              32, 3));
      parts.push_back(LabelAt("Score", std::to_string(1000 + p * 70 + t * 13), 0, -60, 22, 3));
      for (int s = 0; s < 3; ++s) {
        parts.push_back(SpriteAt("Star" + std::to_string(s), s < (p + t) % 4 ? "star" : "star_empty", -50.0f + s * 50,
                                 -10, 44, 44, 2));
      }
      if (locked) parts.push_back(SpriteAt("Lock", "icon_lock", 60, 60, 48, 48, 4));
      tiles.push_back(Node("Tile" + std::to_string(t), x, y, Json::array({Json{{"type", "Widget"}, {"width", 200},
                                                                                   {"height", 200}, {"hitBox", true}}}),
                           parts));
    }
    pages.push_back(Node("Page" + std::to_string(p), p * kPageWidth, 0, Json::array(), tiles));
  }
  Json strip = Node("Scenes", -3 * kPageWidth, 0, Json::array(), pages);
  Json carousel = Node("Carousel", 0, -20,
                       Json::array({Json{{"type", "Panel"}, {"depth", 1}, {"clipping", "Clip"},
                                         {"clipRegion", {0, 0, 1280, 600}}}}),
                       Json::array({strip}));
  Json dots = Json::array();
  for (int p = 0; p < kStages; ++p) {
    dots.push_back(SpriteAt("Dot" + std::to_string(p), p == 3 ? "circle" : "badge", -320.0f + p * 40, 0, 24, 24, 1));
  }
  Json groups = Json::array();
  const char* icons[] = {"icon_ninja", "icon_coin", "icon_settings", "icon_wheel"};
  for (int i = 0; i < 4; ++i) {
    const float x = i < 2 ? -580.0f + i * 110 : 470.0f + (i - 2) * 110;
    groups.push_back(Node("Button" + std::to_string(i), x, 300, Json::array(),
                          Json::array({SpriteAt("Bg", "btn_round_orange", 0, 0, 96, 96, 1),
                                       SpriteAt("Icon", icons[i], 0, 0, 56, 56, 2)})));
  }
  groups.push_back(SpriteAt("RedPoint", "badge", -540, 330, 28, 28, 3));
  groups.push_back(LabelAt("Gold", "12345", -360, 300, 30, 3));
  Json top = Node("Top", 0, 0, Json::array({Json{{"type", "Panel"}, {"depth", 2}}}), groups);
  Json back = SpriteAt("Bg", "panel_dark", 0, 0, 1440, 960, 0, "Sliced");
  Json dotRow = Node("Points", 0, -330, Json::array({Json{{"type", "Panel"}, {"depth", 2}}}), dots);
  Json camera = {{"name", "UICamera"},
                 {"components", Json::array({Json{{"type", "Camera"}, {"orthographic", true}, {"backgroundColor", "#406080"}},
                                             Json{{"type", "UICamera"}}})}};
  return {{"name", "UI"},
          {"components", Json::array({Json{{"type", "UIRoot"}}})},
          {"children", Json::array({camera, back, carousel, dotRow, top})}};
}

using bench::CpuSeconds;
using bench::Percentile;

}  // namespace

int main(int argc, char** argv) {
  int frames = 600, width = 1280, height = 720, widgets = 200, labels = 20;
  std::string benchCase = "mixed";
  bool swipe = false, drawCosts = false, picture = false;
  std::vector<eng::DrawCost> drawCostList;  // taken before the engine goes
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--case") && i + 1 < argc) benchCase = argv[++i];
    else if (!std::strcmp(argv[i], "--swipe")) swipe = true;
    else if (!std::strcmp(argv[i], "--picture")) picture = true;
    else if (!std::strcmp(argv[i], "--draw-costs")) drawCosts = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
    else if (!std::strcmp(argv[i], "--widgets") && i + 1 < argc) widgets = std::max(4, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--labels") && i + 1 < argc) labels = std::max(0, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: UIDrawBench [--case mixed|menu] [--swipe] [--picture] [--draw-costs] [--frames N] [--size WxH] [--widgets N] [--labels N]\n");
      return 2;
    }
  }
  const bool menu = benchCase == "menu";
  if (!menu && benchCase != "mixed") {
    std::fprintf(stderr, "unknown case %s (mixed or menu)\n", benchCase.c_str());
    return 2;
  }
  testsupport::GLContext context(width, height);
  if (!context.ok()) {
    std::fprintf(stderr, "no OpenGL ES 3.0 context: %s\n", context.error().c_str());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);

  std::vector<double> withUI, without, build;
  double cpuWith = 0, cpuWithout = 0;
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
    config.logEchoMinimum = eng::LogLevel::Warning;
    config.screenWidth = width;
    config.screenHeight = height;
    config.resourceRoots = {root.string(), DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    eng::Engine engine(config);
    const bool loaded = engine.scenes().LoadNow(0);
    std::filesystem::remove_all(root);
    if (!loaded) return 1;
    eng::Node* ui = eng::SceneBuilder::BuildNode(menu ? BenchMenuUI() : BenchUI(widgets, labels), nullptr, "UIDrawBench");
    // The menu's texts stay put (its gold counter aside); the mixed case changes all.
    std::vector<eng::Label*> texts = menu ? std::vector<eng::Label*>{ui->Find("Top/Gold")->GetComponent<eng::Label>()}
                                          : ui->GetComponentsInChildren<eng::Label>();
    eng::Node* strip = menu ? ui->Find("Carousel/Scenes") : nullptr;
    if (menu && picture) {
      // A sky-like gradient, every pixel opaque, as a menu's background art would be.
      auto sky = std::make_shared<eng::Texture2D>(64, 64);
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) sky->SetPixel(x, y, eng::Color(0.3f + y / 200.0f, 0.5f + y / 160.0f, 0.9f, 1));
      }
      sky->Apply();
      eng::Node* bg = ui->Find("Bg");
      bg->GetComponent<eng::Sprite>()->SetEnabled(false);
      auto* tex = bg->AddComponent<eng::UITexture>();
      tex->SetSize(1440, 960);
      tex->SetMainTexture(sky);
    }
    eng::Renderer renderer;
    eng::UIRenderer uiRenderer(renderer);
    auto frame = [&](int i) {
      for (size_t k = 0; k < texts.size(); ++k) texts[k]->SetText("Score " + std::to_string(i * 37 + static_cast<int>(k) * 1000));
      if (strip && swipe) {
        // Back and forth across the page boundary, half a page each way.
        const float phase = static_cast<float>(i % 120) / 60.0f;
        const float offset = (phase < 1 ? phase : 2 - phase) * 0.5f * kPageWidth;
        strip->transform()->SetLocalPosition(eng::Vec3(-3 * kPageWidth - offset, 0, 0));
      }
      engine.Frame(1.0f / 60.0f);
      renderer.Render(width, height);
      eng::GraphicsDevice::Finish();
    };
    for (int i = 0; i < 10; ++i) frame(i);  // warm-up: shader compiles, uploads, glyphs
    eng::GraphicsDevice::SetDrawTiming(drawCosts);
    double cpu0 = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      frame(i);
      withUI.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    cpuWith = (CpuSeconds() - cpu0) * 1000.0 / frames;
    drawCostList = eng::GraphicsDevice::DrawCosts();
    eng::GraphicsDevice::SetDrawTiming(false);
    stats = uiRenderer.stats();
    eng::UIDrawList list;
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      eng::UIDrawBuilder::Build(eng::UIDrawSettings{eng::LayerMask{0xFFFFFFFFu}, eng::Vec2(width, height), 1}, list);
      build.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    // The same frames with every widget switched off: the clear and the frame loop.
    for (auto& child : ui->children()) {
      if (child->name() != "UICamera") child->SetActive(false);
    }
    cpu0 = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      frame(i);
      without.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    cpuWithout = (CpuSeconds() - cpu0) * 1000.0 / frames;
    engine.Quit();
  }

  if (menu) {
    std::printf("UIDrawBench menu%s%s %dx%d, %d frames, %d widgets drawn\n", swipe ? " (swiping)" : "",
                picture ? " (picture behind)" : "", width, height, frames, stats.widgets);
  } else {
    std::printf("UIDrawBench %dx%d, %d frames, %d widgets drawn (%d labels)\n", width, height, frames, stats.widgets,
                labels);
  }
  std::printf("UI draw calls/frame   %d\n", stats.drawCalls);
  std::printf("UI vertices/frame     %d\n", stats.vertices);
  std::printf("median frame ms       %.2f (UI off: %.2f)\n", Percentile(withUI, 0.5), Percentile(without, 0.5));
  std::printf("p99 frame ms          %.2f (UI off: %.2f)\n", Percentile(withUI, 0.99), Percentile(without, 0.99));
  std::printf("CPU ms/frame          %.2f (UI off: %.2f), all threads\n", cpuWith, cpuWithout);
  std::printf("draw list build ms    %.3f median, %.3f p99 (CPU only)\n", Percentile(build, 0.5), Percentile(build, 0.99));
  if (drawCosts) {
    bench::PrintDrawCosts(drawCostList, frames);
  }
  return 0;
}
