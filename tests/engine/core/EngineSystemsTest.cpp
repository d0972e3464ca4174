/*
 * Checks the order in which one frame calls the components and the engine's systems, and the order
 * in which both are shut down. A component in a loaded scene and a wrapper around the standard
 * systems write to one list, which shows how their calls interleave.
 */
#include "engine/core/EngineSystems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/StandardSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "support/TempDir.h"

using namespace eng;

namespace {
// Global because the scene loader makes the probe, leaving the test no chance to hand it a list.
// It also has to outlive the engine, whose end adds the last entries.
std::vector<std::string> gCalls;

class SystemsProbe : public Component {
  ENG_COMPONENT(SystemsProbe)
 public:
  void Describe(FieldVisitor&) override {}
  void Start() override { gCalls.push_back("Start"); }
  void FixedUpdate() override { gCalls.push_back("FixedUpdate"); }
  void Update() override { gCalls.push_back("Update"); }
  void LateUpdate() override { gCalls.push_back("LateUpdate"); }
  void OnDestroy() override { gCalls.push_back("OnDestroy"); }
};
// The scene file below asks for the component by this name.
ENG_REGISTER(SystemsProbe)

// The standard systems, with every hook the engine calls written down.
class RecordedSystems : public StandardSystems {
 public:
  ~RecordedSystems() override { gCalls.push_back("~systems"); }
  void BeginFrame(Input& input, SceneManager& scenes) override {
    gCalls.push_back("BeginFrame");
    StandardSystems::BeginFrame(input, scenes);
  }
  void FixedStep(float step) override {
    // std::to_string prints six decimals, hence "0.020000" in the expected list. Each hook is
    // noted before the standard work is done.
    gCalls.push_back("FixedStep " + std::to_string(step));
    StandardSystems::FixedStep(step);
  }
  void Animate(float scaled, float unscaled) override {
    gCalls.push_back("Animate " + std::to_string(scaled) + " " + std::to_string(unscaled));
    StandardSystems::Animate(scaled, unscaled);
  }
  void EndFrame(float unscaled) override {
    gCalls.push_back("EndFrame " + std::to_string(unscaled));
    StandardSystems::EndFrame(unscaled);
  }
  void Shutdown() override {
    gCalls.push_back("Shutdown");
    StandardSystems::Shutdown();
  }
};

TEST(EngineSystemsTest, TheFrameCallsTheSystemsInItsOrderAndShutsThemDownAfterTheScenes) {
  gCalls.clear();
  testsupport::TempDir dir;
  dir.Write("scenes/index.json", R"({"scenes": ["scenes/A"]})");
  dir.Write("scenes/A.json", R"({"name": "A", "nodes": [{"name": "n", "components": [{"type": "SystemsProbe"}]}]})");
  EngineConfig config;
  config.resourceRoots = {dir.path()};
  auto engine = std::make_unique<Engine>(config, std::make_unique<RecordedSystems>());
  ASSERT_TRUE(engine->scenes().LoadNow(0));
  // Makes scaled and real time differ, so the list shows which of them each hook is given.
  engine->clock().timeScale = 0.5f;
  // 0.08 s of real time is 0.04 s of game time: two fixed steps.
  engine->Frame(0.08f);
  // Start comes once, before the first fixed step, and in each step the components go before the
  // systems. Animate gets 0.08 x 0.5 = 0.04 and the real 0.08; EndFrame gets real time only.
  const std::vector<std::string> frame = {
      "BeginFrame", "Start",  "FixedUpdate", "FixedStep 0.020000", "FixedUpdate", "FixedStep 0.020000", "Update",
      "Animate 0.040000 0.080000", "LateUpdate", "EndFrame 0.080000"};
  EXPECT_EQ(gCalls, frame);

  // Emptied so that the second list holds the shutdown alone.
  gCalls.clear();
  engine.reset();
  // The component is destroyed before Shutdown is called, and the systems object itself goes last.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"OnDestroy", "Shutdown", "~systems"}));
}

}  // namespace
