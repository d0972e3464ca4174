/*
 * Checks how a spawn scores points against three nested rings and tells front from behind, then
 * which ninja a level gets when the ninja table has no rows. The ring tests share one hand-built
 * spawn and write their points in its local space through Local. The last test stands apart from
 * that fixture and boots a whole level instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "game/data/Data.h"
#include "game/world/LandRange.h"
#include "game/world/Spawn.h"
#include "support/EngineFixture.h"
#include "support/LevelFixture.h"

using namespace game;

namespace {

class SpawnAndRingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.Start();
    spawnNode = eng::Node::Create("Spawn");
    // The spawn stands away from the origin, so mixing up local and world coordinates would show
    // as a failure.
    spawnNode->transform()->SetPosition(eng::Vec3(10, 1, 0));
    spawn = spawnNode->AddComponent<Spawn>();
    const float diameters[3] = {1, 2, 4};
    const char* names[3] = {"Inner", "Middle", "Outer"};
    for (int i = 0; i < 3; ++i) {
      eng::Node* r = eng::Node::Create(names[i], spawnNode);
      // All rings share the centre z = 5, so with radii 0.5, 1 and 2 they end at z = 5.5, 6 and 7.
      r->transform()->SetLocalPosition(eng::Vec3(0, 0, 5));
      auto* ring = r->AddComponent<LandRange>();
      ring->diameter = diameters[i];
      spawn->ranges.emplace_back(ring);
    }
    fx.Frames(1);
  }
  eng::Vec3 Local(float x, float y, float z) const { return spawnNode->transform()->TransformPoint(eng::Vec3(x, y, z)); }
  testsupport::EngineFixture fx;
  eng::Node* spawnNode = nullptr;
  Spawn* spawn = nullptr;
};

TEST_F(SpawnAndRingsTest, RingsCountWithinHalfTheirDiameterAndFourUnitsOfTheirPlane) {
  LandRange* inner = spawn->ranges[0].get();
  EXPECT_TRUE(inner->IsInRange(Local(0.5f, 0, 5)));  // exactly on the edge
  EXPECT_FALSE(inner->IsInRange(Local(0.51f, 0, 5)));
  EXPECT_TRUE(inner->IsInRange(Local(0, 4.0f, 5)));
  EXPECT_FALSE(inner->IsInRange(Local(0, 4.01f, 5)));
  EXPECT_FALSE(inner->IsInRange(Local(0, -4.01f, 5)));
}

TEST_F(SpawnAndRingsTest, TheBestRingHoldingThePointGivesTheMultiplier) {
  // The centre lies in all three rings, and the highest multiplier wins.
  EXPECT_FLOAT_EQ(spawn->GetMultiplier(Local(0, 0, 5)), 2.0f);
  EXPECT_FLOAT_EQ(spawn->GetMultiplier(Local(0, 0, 5.8f)), 1.5f);  // middle, not inner
  EXPECT_FLOAT_EQ(spawn->GetMultiplier(Local(0, 0, 6.5f)), 1.2f);
  // 2.5 from the centre is past the outer radius of 2, which leaves the neutral 1.
  EXPECT_FLOAT_EQ(spawn->GetMultiplier(Local(0, 0, 7.5f)), 1.0f);
}

TEST_F(SpawnAndRingsTest, InFrontAndBehindUseTheOuterRingOnly) {
  EXPECT_TRUE(spawn->InFront(Local(0, 0, 7.5f)));
  EXPECT_FALSE(spawn->IsBehind(Local(0, 0, 7.5f)));
  EXPECT_TRUE(spawn->IsBehind(Local(0, 0, 2.5f)));
  EXPECT_FALSE(spawn->InFront(Local(0, 0, 2.5f)));
  // Inside the outer ring: neither.
  EXPECT_FALSE(spawn->InFront(Local(0, 0, 6.5f)));
  // 1.5 from the centre is outside the middle ring but still inside the outer one.
  EXPECT_FALSE(spawn->IsBehind(Local(0, 0, 3.5f)));
  // Outside, exactly level with the ring's centre along z: neither.
  EXPECT_FALSE(spawn->InFront(Local(3, 0, 5)));
  EXPECT_FALSE(spawn->IsBehind(Local(3, 0, 5)));
}

TEST(SpawnTest, WithAStoreButNoCurrentCharacterTheControllersNinjaComes) {
  testsupport::LevelFixture::Setup setup;
  setup.ninjaTable = "*,id,name,cost,weapon,gender\n";  // no rows: no current character
  testsupport::LevelFixture lv(0, 0, setup);
  game::GameManager* g = lv.game();
  // Confirms that the empty table took effect; otherwise the fallback below would not be
  // exercised.
  ASSERT_EQ(game::Data::GetNinja(0), nullptr);
  g->ninja = 3;
  // The index must be set before Retry, as the new player is named from it: 3 gives Ninja_03.
  g->Retry();
  ASSERT_NE(lv.player(), nullptr);
  EXPECT_EQ(lv.player()->node()->name(), "Ninja_03");
}

}  // namespace
