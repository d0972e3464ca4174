/*
 * Checks how the run-wide and the per-scene singleton treat duplicates, scene changes, quitting
 * and a new engine. Two small components record which copy they are and how often they were
 * initialised. The fixture writes three scenes that place them in different numbers, and each test
 * loads some of these and then looks at Instance(), the counters and the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "game/core/GlobalSingleton.h"
#include "game/core/SceneSingleton.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class RunWide : public game::GlobalSingleton<RunWide> {
  ENG_COMPONENT(RunWide)
 public:
  // Ties the "tag" key of the scene files to tagValue, so a test can tell which placed copy is
  // registered.
  void Describe(FieldVisitor& v) override { v.Field("tag", tagValue); }
  // Stays at 1 for a registered instance however many copies or scenes follow.
  int initCount = 0;
  int tagValue = 0;

 protected:
  void InitOnAwake() override { ++initCount; }
};
ENG_REGISTER(RunWide)

class PerScene : public game::SceneSingleton<PerScene> {
  ENG_COMPONENT(PerScene)
 public:
  void Describe(FieldVisitor& v) override { v.Field("tag", tagValue); }
  int initCount = 0;
  int tagValue = 0;

 protected:
  void InitOnAwake() override { ++initCount; }
};
ENG_REGISTER(PerScene)

const char* kWarning = "There is more than one instance of Singleton of type";

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Boot", "scenes/Other", "scenes/Empty"]})");
    // Two copies of each kind, tagged 1 and 2 in node order: the tests expect tag 1 to stay
    // registered.
    fx.WriteResource("scenes/Boot.json", R"({"name": "Boot", "nodes": [
      {"name": "First", "components": [{"type": "RunWide", "tag": 1}]},
      {"name": "Second", "components": [{"type": "RunWide", "tag": 2}]},
      {"name": "SceneA", "components": [{"type": "PerScene", "tag": 1}]},
      {"name": "SceneB", "components": [{"type": "PerScene", "tag": 2}]}]})");
    fx.WriteResource("scenes/Other.json", R"({"name": "Other", "nodes": [
      {"name": "Copy", "components": [{"type": "RunWide", "tag": 3}]}]})");
    fx.WriteResource("scenes/Empty.json", R"({"name": "Empty", "nodes": []})");
    fx.Start();
  }
  // The index is the position in index.json: 0 is Boot, 1 is Other, 2 is Empty. The two frames let
  // the scene change and the removal of duplicates finish before a test looks.
  void Load(int index) {
    fx.engine->scenes().LoadScene(index);
    fx.Frames(2);
  }
  testsupport::EngineFixture fx;
  // Must stay below fx, since members are initialised in the order they are declared and this
  // refers into it.
  LogCapture& log = fx.log;
};

TEST_F(SingletonTest, TheFirstGlobalInstanceStaysAndIsInitialisedOnce) {
  Load(0);
  RunWide* g = RunWide::Instance();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tagValue, 1);
  EXPECT_EQ(g->initCount, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           std::string(kWarning) + " \"RunWide\". Keeping the first one. Destroying the others."));
  Scene* boot = fx.engine->scenes().activeScene();
  // The duplicate's whole node is gone from the scene, not just its component.
  EXPECT_EQ(boot->FindRoot("Second"), nullptr);
  // The registered one moved to the run-wide scene.
  EXPECT_EQ(g->node()->scene(), fx.engine->scenes().runWideScene());
}

TEST_F(SingletonTest, ALaterSceneCopyIsDestroyedAndTheRegisteredOneKeepsItsState) {
  Load(0);
  RunWide* g = RunWide::Instance();
  // No scene file holds 42, so a replaced or reloaded instance would show up as another value.
  g->tagValue = 42;
  // Boot already logged a warning for its own duplicate; clearing it makes sure the one found
  // below comes from Other.
  log.Clear();
  Load(1);
  EXPECT_EQ(RunWide::Instance(), g);
  EXPECT_EQ(g->tagValue, 42);
  EXPECT_EQ(g->initCount, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"RunWide\""));
  EXPECT_EQ(fx.engine->scenes().activeScene()->FindRoot("Copy"), nullptr);
}

TEST_F(SingletonTest, SceneSingletonGoesWithItsScene) {
  Load(0);
  PerScene* s = PerScene::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->tagValue, 1);
  EXPECT_EQ(s->initCount, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"PerScene\""));
  // The duplicate's destruction left the first one registered.
  EXPECT_EQ(PerScene::Instance(), s);
  // Empty places no PerScene, so nothing can take over the registration and Instance() must fall
  // back to null.
  Load(2);
  EXPECT_EQ(PerScene::Instance(), nullptr);
}

TEST_F(SingletonTest, NoInstanceWhenNoneWasPlacedAndNothingIsLogged) {
  Load(2);
  EXPECT_EQ(RunWide::Instance(), nullptr);
  EXPECT_EQ(PerScene::Instance(), nullptr);
  // Asking for a missing instance is a normal case and must not log anything.
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(SingletonTest, QuitClearsTheGlobalReference) {
  Load(0);
  ASSERT_NE(RunWide::Instance(), nullptr);
  // The engine object still exists after Quit, so it is quitting, not destruction, that clears the
  // reference here.
  fx.engine->Quit();
  EXPECT_EQ(RunWide::Instance(), nullptr);
}

TEST_F(SingletonTest, AnEngineMadeLaterHasNoneOfTheEarlierOnesInstances) {
  Load(0);
  ASSERT_NE(RunWide::Instance(), nullptr);
  ASSERT_NE(PerScene::Instance(), nullptr);
  // With no engine at all, Instance() must still be callable and give null.
  fx.engine.reset();
  EXPECT_EQ(RunWide::Instance(), nullptr);
  EXPECT_EQ(PerScene::Instance(), nullptr);
  fx.Start();
  EXPECT_EQ(RunWide::Instance(), nullptr);
  EXPECT_EQ(PerScene::Instance(), nullptr);
  log.Clear();
  Load(0);
  ASSERT_NE(RunWide::Instance(), nullptr);
  // Tag 1 and a count of 1 show that the new engine registered and initialised its own first copy
  // from scratch.
  EXPECT_EQ(RunWide::Instance()->tagValue, 1);
  EXPECT_EQ(RunWide::Instance()->initCount, 1);
  EXPECT_EQ(PerScene::Instance()->tagValue, 1);
}

}  // namespace
