// Frame cost of the renderer with the software GL driver: a stand-in scene of about
// 300 lit primitives (or a scene file given on the command line) drawn for 600 frames
// at 1280 x 720 into an offscreen context. Prints median and 99th-percentile frame
// times and the peak resident memory.
//
//   RenderBench [--scene N [--boot [--reach STAGE]] | --scene-file PATH.json] [--frames N] [--size WxH]
//               [--shader NAME] [--play] [--results] [--hide NODE-PATH]... [--times OUT.txt]
// --scene loads a scene of the game by build index (a stage's level scene, or the
// tutorial) and draws its UI too; with --boot the game starts from its boot scene on a
// returning player's saved game (in memory) and goes to scene N the way a player does,
// so the scene has the boot scene's services (the main menu, scene 2, always starts
// so); --reach sets that saved game to have every stage up to STAGE reached (the menu
// then shows a page for each); --play presses the level's play area for 0.3 s every
// 4 s, so the ninja jumps and the camera follows, and starts the level again at once
// when an attempt's results open, so that what is measured is play with the HUD (in
// the tutorial the finger instead does what the guided flip asks, 0.2 s after it
// asks); --results boots the game as a
// returning player, enters the first level of that stage, jumps once and measures from
// the moment the level results open (their fill, coins and pulses, over the stage);
// --shader draws the stand-in scene with another shader
// (to tell shading cost from the rest); --hide switches a node of the scene off after it
// is loaded (repeatable), to tell what one part of a scene costs; --times writes every
// frame's time in milliseconds with its draw calls and triangles, then the time of its
// game update, of handing its draws to the driver and of waiting for the rasteriser,
// one frame per line.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/ScenarioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/screens/UIFinal.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/UIManager.h"

#include "bench/BenchReport.h"
#include "support/GLContext.h"
#include "support/LevelFixture.h"
#include "support/ReturningPlayer.h"

namespace {

using Json = nlohmann::json;

// Rows of boxes, spheres, capsules and cylinders on a floor, under a light, seen by
// a perspective camera like the game's: 300 primitives in 6 materials.
std::string gShader = "Standard";

Json Renderer(const std::string& mesh, const char* colour) {
  return Json::parse(R"({"type": "MeshRenderer", "mesh": )" + mesh + R"(, "material": {"shader": ")" + gShader +
                     R"(", "_Color": ")" + colour + R"("}})");
}

Json StandInScene() {
  Json nodes = Json::array();
  nodes.push_back(Json::parse(R"({"name": "Camera", "position": [0, 6, -14], "rotation": [20, 0, 0],
      "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#9ec8e8"}]})"));
  nodes.push_back(Json::parse(R"({"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]})"));
  Json floor = {{"name", "Floor"}};
  floor["components"] = Json::array({Renderer(R"({"shape": "plane", "size": [40, 40]})", "#c8b890")});
  nodes.push_back(floor);
  const char* meshes[] = {R"({"shape": "box"})", R"({"shape": "sphere"})",
                          R"({"shape": "capsule", "radius": 0.25, "height": 1.0, "axis": 1})", R"({"shape": "cylinder"})"};
  const char* colours[] = {"#d04020", "#3080d0", "#40c060", "#e0c040", "#a050c0", "#e0e0e0"};
  for (int n = 0; n < 299; ++n) {
    const int x = n % 20, z = n / 20;
    Json node = {{"name", "P" + std::to_string(n)}};
    node["position"] = {(x - 9.5) * 1.2, 0.5, z * 1.2};
    node["rotation"] = {0, n * 17 % 360, 0};
    node["scale"] = {0.7, 0.7, 0.7};
    node["components"] = Json::array({Renderer(meshes[n % 4], colours[n % 6])});
    nodes.push_back(node);
  }
  Json doc = {{"name", "RenderBench"}};
  doc["nodes"] = nodes;
  return doc;
}

using bench::CpuSeconds;
using bench::Percentile;

// A returning player's saved game with stages 0 to `reach` reached (the earlier ones
// passed perfectly), then the game from its boot scene to scene `index`: the menu
// through the loading scene, a level scene through the menu's way in. Runs one more
// second so that entrances are over.
bool BootTo(eng::Engine& engine, int index, int reach) {
  eng::Prefs& p = engine.prefs();
  testsupport::SeedReturningPlayer(p);
  for (int s = 0; s < reach; ++s) {
    for (int l = 0; l < 7; ++l) p.SetString("LevelInfo_" + std::to_string(s) + "_" + std::to_string(l), "1,100000,1,1,1");
  }
  p.SetString("LevelInfo_" + std::to_string(reach) + "_0", "1,0,0,0,0");
  p.SetInt("CurStage", reach);
  if (!engine.scenes().LoadNow(0)) return false;
  const auto runUntil = [&](int scene) {
    for (int i = 0; i < 600 && engine.scenes().activeIndex() != scene; ++i) engine.Frame(1.0f / 60.0f);
    return engine.scenes().activeIndex() == scene;
  };
  if (!runUntil(2)) return false;
  if (index != 2) {
    game::GameMain* game = game::GameMain::Instance();
    if (!game || index < 4) return false;
    game->EnterLevel(index - 4, 0);
    if (!runUntil(index)) return false;
  }
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sceneFile;
  int sceneIndex = -1;
  int frames = 600, width = 1280, height = 720;
  bool play = false;
  bool results = false;
  std::vector<std::string> hidden;
  std::string timesFile;
  bool drawCosts = false;
  std::vector<eng::DrawCost> drawCostList;  // taken before the engine goes
  bool boot = false;
  int reach = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--scene-file") && i + 1 < argc) sceneFile = argv[++i];
    else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) sceneIndex = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--shader") && i + 1 < argc) gShader = argv[++i];
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
    else if (!std::strcmp(argv[i], "--play")) play = true;
    else if (!std::strcmp(argv[i], "--results")) results = true;
    else if (!std::strcmp(argv[i], "--hide") && i + 1 < argc) hidden.push_back(argv[++i]);
    else if (!std::strcmp(argv[i], "--times") && i + 1 < argc) timesFile = argv[++i];
    else if (!std::strcmp(argv[i], "--draw-costs")) drawCosts = true;
    else if (!std::strcmp(argv[i], "--boot")) boot = true;
    else if (!std::strcmp(argv[i], "--reach") && i + 1 < argc) reach = std::clamp(std::atoi(argv[++i]), 0, 16);
    else {
      std::fprintf(stderr, "usage: RenderBench [--scene N | --scene-file PATH.json] [--frames N] [--size WxH] [--shader NAME] [--play] [--results] [--hide NODE-PATH]... [--times OUT.txt] [--draw-costs] [--boot [--reach STAGE]]\n");
      return 2;
    }
  }
  // The main menu needs the boot scene's services, so it is always reached by booting.
  if (sceneIndex == 2) boot = true;
  if (results && sceneIndex < 4) {
    std::fprintf(stderr, "--results needs --scene N of a level scene (4 or more)\n");
    return 2;
  }
  if (results) play = false;
  Json doc = StandInScene();
  if (!sceneFile.empty()) {
    std::ifstream in(sceneFile);
    try {
      doc = Json::parse(in);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "cannot read scene %s: %s\n", sceneFile.c_str(), e.what());
      return 2;
    }
  }

  testsupport::GLContext context(width, height);
  if (!context.ok()) {
    std::fprintf(stderr, "no OpenGL ES 3.0 context: %s\n", context.error().c_str());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);

  std::vector<double> ms;
  std::vector<eng::RenderStats> perFrame;
  // Each frame's game update, draw submission and wait for the rasteriser, in ms.
  struct Phases {
    double update, submit, wait;
  };
  std::vector<Phases> phases;
  double cpuPerFrame = 0;
  eng::RenderStats stats;
  {
    eng::EngineConfig config;
    config.logEchoMinimum = eng::LogLevel::Warning;
    config.screenWidth = width;
    config.screenHeight = height;
    std::unique_ptr<testsupport::LevelFixture> booted;
    std::unique_ptr<eng::Engine> own;
    if (results) {
      testsupport::LevelFixture::Setup setup;
      setup.beforeBoot = [&](eng::Engine& e) {
        e.screen().width = width;
        e.screen().height = height;
      };
      booted = std::make_unique<testsupport::LevelFixture>(sceneIndex - 4, 0, setup);
      booted->Jump(0.3f);
      if (!booted->RunUntilResults(12)) {
        std::fprintf(stderr, "the results did not open after a jump on scene %d\n", sceneIndex);
        return 1;
      }
    } else {
      own = std::make_unique<eng::Engine>(config);
    }
    eng::Engine& engine = booted ? *booted->engine : *own;
    // The stand-in or a scene file goes into the engine's first, empty scene (scene 0
    // of the game is its boot scene, which would move on to the menu).
    if (sceneIndex >= 0 && !booted && boot) {
      if (!BootTo(engine, sceneIndex, reach)) {
        std::fprintf(stderr, "the game did not reach scene %d from the boot scene\n", sceneIndex);
        return 1;
      }
    } else if (sceneIndex >= 0 && !booted && !engine.scenes().LoadNow(sceneIndex)) {
      return 1;
    }
    eng::Scene* scene = engine.scenes().activeScene();
    if (sceneIndex < 0 && (!scene || !eng::SceneBuilder::BuildScene(doc, *scene, sceneFile.empty() ? "stand-in" : sceneFile))) {
      return 1;
    }
    for (const std::string& path : hidden) {
      eng::Node* node = scene->Find(path);
      if (!node) {
        std::fprintf(stderr, "no node %s in the scene\n", path.c_str());
        return 2;
      }
      node->SetActive(false);
    }
    eng::Renderer renderer;
    eng::UIRenderer uiRenderer(renderer);
    // A finger on the play area: down at 0 s, up at 0.3 s of every 4 s.
    // In the tutorial: the finger the guided flip asks for, after a player's reaction.
    bool tutorialDown = false;
    int asking = 0;
    const auto tutorialFinger = [&](game::TutorialUI& tutorial) {
      const bool wanted = tutorial.isTutorial() && !tutorial.hasEnd() &&
                          (tutorial.hasStart() ? tutorial.neededPressState() : true);
      asking = wanted != tutorialDown ? asking + 1 : 0;
      if (asking < 12) return;
      tutorialDown = wanted;
      asking = 0;
      engine.input().QueueTouch({1, wanted ? eng::TouchPhase::Began : eng::TouchPhase::Ended,
                                 eng::ScenarioDriver::PressAreaPoint(engine)});
    };
    const auto finger = [&](int frame) {
      if (!play) return;
      if (game::TutorialUI* tutorial = game::TutorialUI::Instance()) {
        tutorialFinger(*tutorial);
        return;
      }
      // Play is the HUD over the stage: when an attempt's results open, the level
      // starts again at once, as the retry button's step does behind its curtain.
      if (game::UIManager* ui = game::UIManager::Instance()) {
        game::UIFinal* final = ui->uiFinal.get();
        game::GameManager* level = game::GameManager::Instance();
        if (final && final->isOpen() && level) {
          level->TryRetry();
          final->Back();
        }
      }
      const int t = frame % 240;
      if (t != 0 && t != 18) return;
      engine.input().QueueTouch({1, t == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Ended,
                                 eng::ScenarioDriver::PressAreaPoint(engine)});
    };
    // The results measure from their first frame on, so they warm up without
    // advancing the game.
    for (int i = 0; i < 10; ++i) {  // warm-up: shader compiles, uploads
      if (results) {
        renderer.Render(width, height);
        eng::GraphicsDevice::Finish();
        continue;
      }
      engine.Frame(1.0f / 60.0f);
      renderer.Render(width, height);
      eng::GraphicsDevice::Finish();
    }
    ms.reserve(frames);
    eng::GraphicsDevice::SetDrawTiming(drawCosts);
    const double cpuStart = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
      finger(i);
      const auto t0 = std::chrono::steady_clock::now();
      engine.Frame(1.0f / 60.0f);
      const auto t1 = std::chrono::steady_clock::now();
      renderer.Render(width, height);
      const auto t2 = std::chrono::steady_clock::now();
      eng::GraphicsDevice::Finish();
      const auto t3 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t3 - t0).count());
      phases.push_back({std::chrono::duration<double, std::milli>(t1 - t0).count(),
                        std::chrono::duration<double, std::milli>(t2 - t1).count(),
                        std::chrono::duration<double, std::milli>(t3 - t2).count()});
      perFrame.push_back(renderer.stats());
    }
    cpuPerFrame = (CpuSeconds() - cpuStart) * 1000.0 / frames;
    drawCostList = eng::GraphicsDevice::DrawCosts();
    eng::GraphicsDevice::SetDrawTiming(false);
    stats = renderer.stats();
    engine.Quit();
  }

  if (!timesFile.empty()) {
    std::ofstream out(timesFile);
    for (size_t i = 0; i < ms.size(); ++i) {
      out << ms[i] << " " << perFrame[i].drawCalls << " " << perFrame[i].triangles << " " << phases[i].update << " "
          << phases[i].submit << " " << phases[i].wait << "\n";
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("RenderBench %dx%d, %d frames%s, %s\n", width, height, frames,
              play ? ", jumping" : results ? ", level results open" : "", sceneIndex >= 0 ? ("scene " + std::to_string(sceneIndex)).c_str() : sceneFile.empty() ? "stand-in scene" : sceneFile.c_str());
  std::printf("draw calls/frame    %d\n", stats.drawCalls);
  std::printf("triangles/frame     %d\n", stats.triangles);
  std::printf("median frame ms     %.2f\n", Percentile(ms, 0.5));
  std::printf("p99 frame ms        %.2f\n", Percentile(ms, 0.99));
  std::printf("max frame ms        %.2f\n", Percentile(ms, 1.0));
  // The work itself, summed over the driver's threads: steadier than the wall clock
  // when the machine is shared.
  std::printf("CPU ms/frame        %.2f\n", cpuPerFrame);
  // Where the wall time goes: the game's update, handing the draws to the driver (a
  // software rasteriser works meanwhile on what was flushed) and the wait for the rest.
  const auto phase = [&phases](double Phases::*field) {
    std::vector<double> v;
    for (const Phases& p : phases) v.push_back(p.*field);
    return v;
  };
  std::printf("update ms (median)  %.2f\n", Percentile(phase(&Phases::update), 0.5));
  std::printf("submit ms (median)  %.2f\n", Percentile(phase(&Phases::submit), 0.5));
  std::printf("wait ms (median)    %.2f\n", Percentile(phase(&Phases::wait), 0.5));
  std::printf("peak RSS MB         %.1f\n", usage.ru_maxrss / 1024.0);
  if (drawCosts) {
    bench::PrintDrawCosts(drawCostList, frames);
  }
  return 0;
}
