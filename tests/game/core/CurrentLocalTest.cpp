/*
 * Checks that the state the game keeps for a run belongs to the current engine and goes with it.
 * One test follows a plain counter through no engine, a first engine and a second. The other fills
 * singletons, data, delayed calls, listeners and caches under one engine, lets the fixture go out
 * of scope, and then expects a new engine to find them all unset.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/CurrentLocal.h"
#include "game/core/GlobalSingleton.h"
#include "game/core/SceneSingleton.h"
#include "game/data/Data.h"
#include "game/services/DelayCalls.h"
#include "game/services/MsgCenter.h"
#include "game/services/Phone.h"
#include "game/services/Platform.h"
#include "game/services/ResCenter.h"
#include "game/services/Tools.h"
#include "support/EngineFixture.h"

namespace {

class RunWideThing : public game::GlobalSingleton<RunWideThing> {
  ENG_COMPONENT(RunWideThing)
};
ENG_REGISTER(RunWideThing)

class SceneThing : public game::SceneSingleton<SceneThing> {
  ENG_COMPONENT(SceneThing)
};
ENG_REGISTER(SceneThing)

struct Counter {
  int value = 0;
};

TEST(CurrentLocalTest, EachEngineHasItsOwnAndThereIsNoneWithoutOne) {
  EXPECT_EQ(game::CurrentLocal<Counter>(), nullptr);
  testsupport::EngineFixture fx;
  fx.Start();
  // FindCurrentLocal only looks, so it stays null until CurrentLocal makes the object on first use
  // in the next line.
  EXPECT_EQ(game::FindCurrentLocal<Counter>(), nullptr);
  game::CurrentLocal<Counter>()->value = 7;
  EXPECT_EQ(game::FindCurrentLocal<Counter>()->value, 7);
  // Starting again replaces the engine, so the 7 must be gone: first nothing is found, then a new
  // counter starts at 0.
  fx.Start();
  EXPECT_EQ(game::FindCurrentLocal<Counter>(), nullptr);
  EXPECT_EQ(game::CurrentLocal<Counter>()->value, 0);
}

// Everything the game keeps for a run, set up in one engine, then looked for in the
// next one made in the same process.
TEST(CurrentLocalTest, TwoEnginesOneAfterTheOtherShareNothingOfTheGame) {
  const char* kTemplate = "Game/Display/Plane";
  // Declared outside the block because the callbacks capture them by reference: one that outlived
  // the first engine could still count here.
  int fired = 0, heard = 0, closed = 0;
  const int listener = 0;
  {
    testsupport::EngineFixture fx;
    fx.WriteResource("Game/Display/Plane.json", R"({"name": "Plane"})");
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Boot"]})");
    fx.WriteResource("scenes/Boot.json", R"({"name": "Boot", "nodes": [
      {"name": "Run", "components": [{"type": "RunWideThing"}]},
      {"name": "Scene", "components": [{"type": "SceneThing"}]}]})");
    eng::EngineConfig config;
    // A 2160 by 1080 screen gives a scaled width of 1440, unlike the 1280 expected of the second
    // engine, so a leftover width would show.
    config.screenWidth = 2160;
    config.screenHeight = 1080;
    config.resourceRoots = {DOJOFLIP_CONTENT_DIR};
    eng::Engine& e = fx.Start(config);
    e.scenes().LoadNow(0);
    fx.Frames(1);
    game::Phone::Init();
    game::Data::Init(false);
    ASSERT_NE(game::ResCenter::LoadTemplate(kTemplate), nullptr);
    // No frame runs in this engine after this call, so the half second cannot pass here.
    ASSERT_TRUE(game::Tools::DelayCall("later", [&] { ++fired; }, 0.5f));
    game::MsgCenter::AddListener("GoldChange", &listener, [&](const std::any&) { ++heard; });
    game::Platform::videoAdsClosed = [&] { ++closed; };
    // From here on the asserts prove that each piece of state exists, otherwise finding nothing in
    // the second engine would mean little.
    ASSERT_NE(game::Platform::Instance(), nullptr);
    ASSERT_NE(RunWideThing::Instance(), nullptr);
    ASSERT_NE(SceneThing::Instance(), nullptr);
    ASSERT_NE(game::Data::LevelList(), nullptr);
    ASSERT_FLOAT_EQ(game::Phone::ScaledWidth(), 1440);
    ASSERT_TRUE(game::ResCenter::IsCached(kTemplate));
    ASSERT_TRUE(game::Tools::IsDelayCalling("later"));
    ASSERT_EQ(game::MsgCenter::ListenerCount("GoldChange"), 1);
    ASSERT_TRUE(game::Platform::videoAdsClosed);
  }
  testsupport::EngineFixture fx;
  eng::Engine& e = fx.Start();
  // This engine loads no scene and calls no Init, so whatever is found here could only come from
  // the first one.
  EXPECT_EQ(RunWideThing::Instance(), nullptr);
  EXPECT_EQ(SceneThing::Instance(), nullptr);
  EXPECT_FALSE(game::Phone::initialized());
  EXPECT_FLOAT_EQ(game::Phone::ScaledWidth(), 1280);
  EXPECT_FALSE(game::Tools::IsDelayCalling("later"));
  EXPECT_EQ(game::MsgCenter::ListenerCount("GoldChange"), 0);
  EXPECT_EQ(game::Data::LevelList(), nullptr);
  EXPECT_EQ(game::Data::NinjaList(), nullptr);
  EXPECT_FALSE(game::ResCenter::IsCached(kTemplate));
  EXPECT_FALSE(game::Platform::videoAdsClosed);
  // Looked up by node name, not through Instance(), which was non-null in the first engine
  // although its scene places no Platform.
  EXPECT_EQ(e.scenes().runWideScene()->FindRoot("Platform"), nullptr);
  game::MsgCenter::SendMsg("GoldChange", 5);
  game::Platform::videoAdsClosed();
  // One second is longer than the 0.5 s delay, so a surviving "later" call would fire and raise
  // the count.
  e.Run(1);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(closed, 0);
}

}  // namespace
