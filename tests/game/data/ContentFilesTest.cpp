// Every scene, template and layout that ships with the game reads cleanly: the
// checked readers report a value of the wrong kind, so authored content must have none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;

// Resource paths (no extension) of the JSON files under content/<folder>.
std::vector<std::string> Documents(const std::string& folder) {
  std::vector<std::string> paths;
  const fs::path content(DOJOFLIP_CONTENT_DIR);
  for (const auto& e : fs::recursive_directory_iterator(content / folder)) {
    if (e.path().extension() != ".json") continue;
    paths.push_back(fs::relative(e.path(), content).replace_extension().generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string Problems(const LogCapture& log) {
  std::string text;
  for (const auto& e : log.entries()) {
    if (e.level != LogLevel::Info) text += "\n  " + e.text;
  }
  return text;
}

class ContentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = {DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    engine = std::make_unique<eng::Engine>(config);
    // Built, not woken: this is about what the files say, not what the game does.
    engine->SuspendActivation();
  }
  void TearDown() override {
    engine->ResumeActivation();
    engine.reset();
  }
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(ContentFiles, EverySceneBuildsWithoutAProblem) {
  const auto scenes = Documents("scenes");
  ASSERT_GE(scenes.size(), 21u);
  for (const std::string& path : scenes) {
    if (path == "scenes/index") continue;
    LogCapture log;
    auto doc = engine->resources().LoadJson(path);
    ASSERT_TRUE(doc) << path;
    eng::Scene scene(0, path);
    EXPECT_TRUE(eng::SceneBuilder::BuildScene(*doc, scene, path)) << path;
    EXPECT_FALSE(scene.roots().empty()) << path;
    EXPECT_EQ(Problems(log), "") << path;
    while (!scene.roots().empty()) engine->DestroyNodeNow(scene.roots().front().get());
  }
}

TEST_F(ContentFiles, EveryTemplateAndLayoutBuildsWithoutAProblem) {
  std::vector<std::string> templates = Documents("Game");
  const auto layouts = Documents("layouts");
  templates.insert(templates.end(), layouts.begin(), layouts.end());
  ASSERT_GE(templates.size(), 60u);
  for (const std::string& path : templates) {
    LogCapture log;
    eng::Node* n = engine->resources().Instantiate(path);
    ASSERT_NE(n, nullptr) << path << Problems(log);
    EXPECT_EQ(Problems(log), "") << path;
    engine->DestroyNodeNow(n);
  }
}

}  // namespace
}  // namespace game
