/*
 * Tests how a node trails the ninja's pelvis: by a fixed share of the remaining distance, with a
 * larger share when a final level asks for physics steps. The GameManager has to exist and have
 * run a frame before the follower is built, because its final state and its useFixedUpdate setting
 * decide the rate together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "game/core/GameManager.h"
#include "game/world/PlayerFollow.h"
#include "tests/game/world/WorldScene.h"

namespace {

// A level controller with no spawns, which a test can move into its final level.
game::GameManager* MakeLevel(testsupport::WorldScene& world, bool useFixedUpdate, bool final) {
  eng::Node* n = world.Build(std::string(R"({"name": "GameManager", "components": [{"type": "GameManager",
      "useFixedUpdate": )") + (useFixedUpdate ? "true" : "false") + "}]}");
  auto* game = n->GetComponent<game::GameManager>();
  world.Frames(1);
  if (final) {
    // Six steps forward bring the level built here to its final one; the check below fails if that
    // number no longer fits.
    for (int i = 0; i < 6; ++i) game->NextLevel();
  }
  EXPECT_EQ(game->isFinal(), final);
  return game;
}

TEST(PlayerFollowTest, TrailsTheNinjaPerFrameOrPerPhysicsStepInAFinalThatAsksForIt) {
  struct Case {
    bool useFixedUpdate, final;
    float share;  // of the remaining distance covered in one frame of one physics step (0.02 s)
  };
  const Case cases[] = {
      {false, false, 0.02f * 3},
      {true, false, 0.02f * 3},
      {false, true, 0.02f * 3},
      {true, true, 0.02f * 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.useFixedUpdate) + " " + std::to_string(c.final));
    testsupport::WorldScene world;
    world.Start();
    game::GameManager* game = MakeLevel(world, c.useFixedUpdate, c.final);
    EXPECT_EQ(game->finalUseFixedUpdate(), c.useFixedUpdate && c.final);
    eng::Node* pelvis = world.Build(R"({"name": "Pelvis"})");
    auto* follow = world.Build(R"({"name": "PlayerFollow", "components": [{"type": "PlayerFollow"}]})")
                       ->GetComponent<game::PlayerFollow>();
    follow->SetPlayer(pelvis->transform());
    EXPECT_EQ(follow->transform()->position(), eng::Vec3(0));
    world.Frames(1);  // its first frame
    pelvis->transform()->SetPosition(eng::Vec3(10, 0, 0));
    float expected = 0;
    for (int i = 0; i < 3; ++i) {
      // A frame as long as one physics step makes both ways of following move once per call, so
      // only the rate differs. With a share of 0.06 the node goes to 0.6, 1.164 and 1.694 on its
      // way to 10; with 0.12 it goes to 1.2, 2.256 and 3.185.
      world.Frames(1, 0.02f);
      expected += (10 - expected) * c.share;
      EXPECT_NEAR(follow->transform()->position().x, expected, 1e-4f);
    }
  }
}

TEST(PlayerFollowTest, SetPlayerJumpsThereAndNoTargetMeansNoMovement) {
  testsupport::WorldScene world;
  world.Start();
  eng::Node* pelvis = world.Build(R"({"name": "Pelvis", "position": [1, 2, 3]})");
  auto* follow = world.Build(R"({"name": "PlayerFollow", "position": [5, 5, 5], "components": [{"type": "PlayerFollow"}]})")
                     ->GetComponent<game::PlayerFollow>();
  world.Frames(2);
  EXPECT_EQ(follow->transform()->position(), eng::Vec3(5, 5, 5));  // nothing to follow yet
  follow->SetPlayer(pelvis->transform());
  EXPECT_EQ(follow->transform()->position(), eng::Vec3(1, 2, 3));
  // The follower still has its target set when the pelvis goes. It must notice that and stay at
  // the last place, neither moving nor reading the destroyed node.
  eng::Node::Destroy(pelvis);
  world.Frames(3);
  EXPECT_EQ(follow->transform()->position(), eng::Vec3(1, 2, 3));
}

}  // namespace
