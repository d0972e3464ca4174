/*
 * Tests ScenarioDriver by playing JSON scenarios against a small UI scene and reading the results
 * from probe components and from the driver's report. The fixture writes the scene, starts the
 * engine, installs a desktop host and builds the driver on both. Each test then parses a scenario,
 * runs it to its end and checks what the widgets, the host or the log received. Probes record
 * events only, so the counts show exactly what was delivered to them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/ScenarioDriver.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/UIEventHandler.h"
#include "support/EngineFixture.h"

using namespace eng;
using Json = nlohmann::json;

namespace {

// Counts what a widget receives.
class Probe : public Component, public UIEventHandler {
  ENG_COMPONENT(Probe)
 public:
  // The conditional yields the counter itself, not its value, so the increment applies to
  // whichever one was picked.
  void OnPress(bool pressed) override { (pressed ? presses : releases)++; }
  void OnClick() override { ++clicks; }
  void OnDrag(const Vec2& delta) override { dragged += delta; }
  void OnDragEnd() override { ++dragEnds; }
  bool OnMessage(const std::string& method, const std::string&) override {
    messages.push_back(method);
    return true;
  }
  // The key is the node's bare name, not its path, so two probes on nodes of the same name would
  // share one entry.
  void ReportState(nlohmann::json& state) const override { state["probe"][node()->name()] = clicks; }
  int presses = 0, releases = 0, clicks = 0, dragEnds = 0;
  Vec2 dragged{0};
  std::vector<std::string> messages;
};
ENG_REGISTER(Probe)

class ScenarioDriverTest : public ::testing::Test {
 protected:
  // The scene files must be written before the engine starts and loads them, and the driver comes
  // last because it needs both the engine and the host.
  void SetUp() override {
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Ui"]})");
    fx.WriteResource("scenes/Ui.json", R"({"name": "Ui", "nodes": [
      {"name": "Platform", "components": [{"type": "Probe"}]},
      {"name": "UICamera", "components": [{"type": "UICamera"}]},
      {"name": "UI", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Pad", "tag": "PressArea", "components": [{"type": "Widget", "width": 1280, "height": 720, "hitBox": true},
                                                           {"type": "Probe"}]},
        {"name": "Button", "position": [300, 200, 0], "components": [
           {"type": "Widget", "width": 100, "height": 60, "depth": 5, "hitBox": true}, {"type": "Probe"}]},
        {"name": "Title", "components": [{"type": "Label", "text": "Dojo"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Label", "text": "no"}]}]}]})");
    fx.Start();
    auto h = std::make_unique<DesktopHost>();
    // The plain pointer is taken before ownership moves to the engine; it is valid for as long as
    // the engine keeps this host.
    host = h.get();
    fx.engine->SetHost(std::move(h));
    driver = std::make_unique<ScenarioDriver>(*fx.engine, *host);
  }
  // The path must name a node that exists, as the result of Find is used unchecked.
  Probe* ProbeAt(const std::string& path) { return fx.engine->scenes().Find(path)->GetComponent<Probe>(); }
  // Parses a scenario (which must be well formed) with these game steps and runs it.
  void Play(const std::string& text, const Scenario::StepKinds& gameSteps = {}) {
    Scenario scenario;
    std::string error;
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(Scenario::Parse(text, gameSteps, scenario, error)) << error;
    // The step kinds are needed twice: parsing uses them to accept the names, and the driver uses
    // them to carry the steps out.
    driver->SetGameSteps(gameSteps);
    driver->Run(scenario);
  }

  // Declared first and so destroyed last, after the driver that was built on its engine.
  testsupport::EngineFixture fx;
  DesktopHost* host = nullptr;
  std::unique_ptr<ScenarioDriver> driver;
};

TEST_F(ScenarioDriverTest, StepsReachWidgetsAsAFingerWould) {
  // The short runs between the steps give the engine frames in which to deliver each input before
  // the next one.
  Play(R"({"steps": [
    {"run": 0.1},
    {"click": "UI/Button"},
    {"run": 0.1},
    {"press": "UI/Button"}, {"run": 0.2}, {"release": "UI/Button"}, {"run": 0.1},
    {"touch": "down"}, {"run": 0.1}, {"touch": "up"}, {"run": 0.1},
    {"drag": "UI/Pad", "dx": -200},
    {"host": "VideoAdsClosedCallBack"}, {"run": 0.05},
    {"report": "end"}]})");
  Probe* button = ProbeAt("UI/Button");
  EXPECT_EQ(button->clicks, 2);  // a click, then a press and release in place
  EXPECT_EQ(button->presses, 2);
  EXPECT_EQ(button->releases, 2);
  // The touch steps name no widget; they arrive at Pad, the full-size hit box tagged PressArea.
  Probe* pad = ProbeAt("UI/Pad");
  EXPECT_EQ(pad->presses, 2);  // the touch and the drag
  EXPECT_EQ(pad->dragEnds, 1);
  // The probe adds up every drag delta, so however the move is split, the sum must come to -200.
  EXPECT_NEAR(pad->dragged.x, -200, 0.5f);
  // The host callback reaches the Platform node as a message of the same name.
  EXPECT_EQ(ProbeAt("Platform")->messages, std::vector<std::string>{"VideoAdsClosedCallBack"});

  const Json r = driver->Report();
  // An exact match, so the label on the inactive Hidden node must be absent.
  EXPECT_EQ(r["labels"], Json({{"UI/Title", "Dojo"}}));
  EXPECT_EQ(r["state"]["probe"]["Button"], 2);
  ASSERT_EQ(r["snapshots"].size(), 1u);
  EXPECT_EQ(r["snapshots"][0]["label"], "end");
}

// What only the running game can tell (a widget that is not there, a release with no
// press, a condition that never holds) is logged, and the run goes on.
TEST_F(ScenarioDriverTest, StepsThatCannotActAreLoggedAndTheRunGoesOn) {
  Play(R"({"steps": [
    {"click": "UI/Nowhere"}, {"release": "UI/Button"}, {"drag": "UI/Hidden", "dx": 5},
    {"runUntil": {"scene": 5}, "timeout": 0.5}, {"run": 0.1}]})");
  const Json log = driver->Report()["log"];
  // Looks at entries of level error only; the same text logged as a warning would not count.
  auto has = [&](const std::string& part) {
    for (auto& e : log) {
      if (e["level"] == "error" && e["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("UI/Nowhere"));
  EXPECT_TRUE(has("without a press"));
  EXPECT_TRUE(has("UI/Hidden is not on screen"));
  EXPECT_TRUE(has("Scenario runUntil {\"scene\":5} timed out"));
  // The three failed steps take no time of their own: 0.5 s of timeout and 0.1 s of running make
  // 0.6 s.
  EXPECT_NEAR(driver->Report()["time"].get<double>(), 0.6, 0.02);
}

TEST_F(ScenarioDriverTest, GameStepsAndHostStateAreHonoured) {
  Json seen;
  Scenario::StepKinds game;
  // A step kind is a pair of functions. The first checks the step's value and returns an error
  // text, empty when it is fine; the second carries the step out, here by keeping the value.
  game["enterLevel"] = {[](const Json&) { return std::string(); }, [&](const Json& v) { seen = v; }};
  Play(R"({"host": {"videoReady": true, "testType": 3},
    "steps": [{"enterLevel": [16, 6]}, {"set": {"interstitialReady": true}}]})", game);
  EXPECT_EQ(seen, Json::array({16, 6}));
  // Given in the scenario's own host block; the later set step adds its value without clearing
  // this one.
  EXPECT_TRUE(host->state().videoReady);
  EXPECT_TRUE(host->state().interstitialReady);
  EXPECT_EQ(host->CallInt("getTestType", {}), 3);
}

TEST_F(ScenarioDriverTest, HiddenNodesStayOutOfTheReport) {
  Play(R"({"steps": [{"run": 0.05}]})");
  Node* helper = Node::Create("Helper");
  helper->SetHidden(true);
  Node* inner = Node::Create("Inner", helper);
  // Inner is not hidden itself, only its parent is. Its probe and label would both show in the
  // report if the parent's flag were not honoured further down.
  inner->AddComponent<Probe>();
  inner->AddComponent("Label");
  const Json r = driver->Report();
  EXPECT_EQ(r["labels"], Json({{"UI/Title", "Dojo"}}));
  EXPECT_FALSE(r["state"]["probe"].contains("Inner"));
  // Shows that probes are still reported, so the missing Inner is not just an empty list.
  EXPECT_TRUE(r["state"]["probe"].contains("Platform"));
}

}  // namespace
