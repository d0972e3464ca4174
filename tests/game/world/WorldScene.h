// A headless engine with one empty scene loaded, for the world components: screen size
// and memory as a device would report them, nodes built from JSON, frames stepped.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace testsupport {

class WorldScene {
 public:
  WorldScene() {
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Empty"]})");
    fx.WriteResource("scenes/Empty.json", R"({"name": "Empty", "nodes": []})");
  }

  eng::Engine& Start(int width = 1280, int height = 720, int systemMemoryMB = 4096) {
    eng::EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.resourceRoots = {DOJOFLIP_CONTENT_DIR};  // the shaders' stages
    eng::Engine& e = fx.Start(config);
    e.screen().systemMemoryMB = systemMemoryMB;
    e.scenes().LoadNow(0);
    return e;
  }
  eng::Node* Build(const std::string& nodeJson, eng::Node* parent = nullptr) {
    return eng::SceneBuilder::BuildNode(nlohmann::json::parse(nodeJson), parent, "test");
  }
  void Frames(int n, float dt = 1.0f / 60.0f) { fx.Frames(n, dt); }
  eng::Scene& scene() { return *fx.engine->scenes().activeScene(); }

  EngineFixture fx;
};

}  // namespace testsupport
