/*
 * Checks that GoodPhone switches on the direct children of its node on a device with enough memory
 * and leaves them as authored on a small one. The fixture writes a one-scene project, and LoadOn()
 * starts the engine with a given memory size, loads the scene and returns the node that carries
 * the component. Grandchildren keep their own state.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/services/GoodPhone.h"
#include "game/services/Phone.h"
#include "support/EngineFixture.h"

namespace {

class Counter : public eng::Component {
 public:
  void Awake() override { ++awakes; }
  // Static, so it carries over between tests and SetUp has to reset it.
  static inline int awakes = 0;
};

class GoodPhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Counter::awakes = 0;
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Scenery"]})");
    // Everything below Extras is authored inactive, so any active child was switched on by the
    // component.
    fx.WriteResource("scenes/Scenery.json", R"({"name": "Scenery", "nodes": [
      {"name": "Extras", "components": [{"type": "GoodPhone"}], "children": [
        {"name": "Trees", "active": false, "children": [{"name": "Pine", "active": false}]},
        {"name": "Lanterns", "active": false}]}]})");
  }
  eng::Node* LoadOn(int systemMemoryMB) {
    eng::Engine& e = fx.Start();
    // The order matters: the memory size must be set before Phone::Init() judges the device, and
    // that must be done before the scene loads and GoodPhone acts.
    e.screen().systemMemoryMB = systemMemoryMB;
    game::Phone::Init();
    e.scenes().LoadScene(0);
    fx.Frames(1);
    return e.scenes().activeScene()->FindRoot("Extras");
  }
  testsupport::EngineFixture fx;
};

TEST_F(GoodPhoneTest, ACapableDeviceSwitchesOnEveryDirectChild) {
  eng::Node* extras = LoadOn(2048);
  ASSERT_NE(extras, nullptr);
  EXPECT_TRUE(extras->Find("Trees")->activeInHierarchy());
  EXPECT_TRUE(extras->Find("Lanterns")->activeInHierarchy());
  // Only the direct children.
  EXPECT_FALSE(extras->Find("Trees/Pine")->activeSelf());
}

TEST_F(GoodPhoneTest, ALittlePhoneKeepsTheChildrenAsAuthored) {
  eng::Node* extras = LoadOn(512);
  ASSERT_NE(extras, nullptr);
  EXPECT_FALSE(extras->Find("Trees")->activeSelf());
  EXPECT_FALSE(extras->Find("Lanterns")->activeSelf());
}

TEST_F(GoodPhoneTest, SwitchedOnChildrenWakeTheirComponents) {
  fx.Start();
  eng::Node* root = eng::Node::Create("Root");
  eng::Node* child = eng::Node::Create("Child", root);
  child->SetActive(false);
  child->AddComponent<Counter>();
  // An inactive node does not wake its components, so the count stays 0 until GoodPhone is added.
  // That takes effect at once, with no frame run in between.
  EXPECT_EQ(Counter::awakes, 0);
  root->AddComponent<game::GoodPhone>();
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Counter::awakes, 1);
}

}  // namespace
