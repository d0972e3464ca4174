/*
 * Checks the pool that parks used nodes for later reuse. SetUp writes two scenes and a coin
 * template, loads the scene that holds the pool and fetches its instance. Nodes then go round from
 * ReuseGO to RecycleGO and back, oldest first, with a new one built from the template when the
 * pool has none left. The size limit, double recycling, nodes destroyed elsewhere and the end of
 * the scene are the edge cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/services/Pool.h"
#include "support/EngineFixture.h"

using game::Pool;

namespace {

const char* kCoin = "Game/Effect/Coin";

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order here gives the scene numbers: 0 is the level with the pool, 1 has none.
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Level", "scenes/Empty"]})");
    fx.WriteResource("scenes/Level.json",
                     R"({"name": "Level", "nodes": [{"name": "Pool", "components": [{"type": "Pool", "maxSize": 5}]}]})");
    fx.WriteResource("scenes/Empty.json", R"({"name": "Empty", "nodes": []})");
    // The height of 3 and the scale of 2 differ from the origin and unit scale of a recycled node,
    // so the tests can tell the two apart.
    fx.WriteResource("Game/Effect/Coin.json", R"({"name": "Coin", "position": [0, 3, 0], "scale": [2, 2, 2]})");
    fx.Start();
    fx.engine->scenes().LoadScene(0);
    fx.Frames(1);
    pool = Pool::Instance();
  }
  testsupport::EngineFixture fx;
  Pool* pool = nullptr;
};

TEST_F(PoolTest, ThePoolParksItsNodeFarBelowTheLevel) {
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->node()->transform()->position(), eng::Vec3(0, Pool::PARK_DEPTH, 0));
  EXPECT_EQ(pool->count(), 0);
}

TEST_F(PoolTest, ReuseOnAnEmptyPoolInstantiatesTheTemplate) {
  eng::Node* coin = pool->ReuseGO(kCoin);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  // A newly built node keeps its template's position, unlike a recycled one.
  EXPECT_NEAR(coin->transform()->position().y, 3, 1e-6);
  eng::LogCapture log;
  EXPECT_EQ(pool->ReuseGO("Game/Effect/Missing"), nullptr);
  EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(PoolTest, ARecycledNodeComesBackActiveAtTheOriginWithUnitScale) {
  eng::Node* coin = pool->ReuseGO(kCoin);
  coin->transform()->SetPosition(eng::Vec3(4, 5, 6));
  coin->transform()->SetEulerAngles(eng::Vec3(0, 45, 0));
  pool->RecycleGO(coin);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(coin->parent(), pool->node());
  EXPECT_EQ(coin->transform()->localPosition(), eng::Vec3(0));

  // The path is not compared with the pooled node's origin.
  eng::Node* again = pool->ReuseGO("Game/Effect/Other");
  EXPECT_EQ(again, coin);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_EQ(again->scene(), fx.engine->scenes().activeScene());
  // The transform is reset to neutral values, not to the template's, so a caller must place and
  // scale a reused node itself.
  EXPECT_EQ(again->transform()->position(), eng::Vec3(0));
  EXPECT_EQ(again->transform()->rotation(), eng::Quat(1, 0, 0, 0));
  EXPECT_EQ(again->transform()->localScale(), eng::Vec3(1));
  EXPECT_EQ(pool->count(), 0);
}

TEST_F(PoolTest, WithMaxSizeFiveTheSeventhRecycledNodeIsDestroyed) {
  std::vector<eng::Ref<eng::Node>> coins;
  for (int i = 0; i < 7; ++i) coins.emplace_back(pool->ReuseGO(kCoin));
  for (auto& c : coins) pool->RecycleGO(c.get());
  // The limit lets one more in than maxSize says: with 5, the sixth coin is still kept and only
  // the seventh is turned away.
  EXPECT_EQ(pool->count(), 6);
  // Destruction takes effect with the frame, after which the Ref to the seventh coin turns false.
  fx.Frames(1);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(coins[i]) << i;
  EXPECT_FALSE(coins[6]);
  // Handed out oldest first.
  EXPECT_EQ(pool->ReuseGO(kCoin), coins[0].get());
}

TEST_F(PoolTest, ANodeRecycledTwiceIsPooledOnce) {
  eng::Node* coin = pool->ReuseGO(kCoin);
  pool->RecycleGO(coin);
  pool->RecycleGO(coin);
  pool->RecycleGO(nullptr);
  EXPECT_EQ(pool->count(), 1);
  EXPECT_EQ(pool->ReuseGO(kCoin), coin);
  // If the coin had been queued twice, two callers would now hold the same node.
  EXPECT_NE(pool->ReuseGO(kCoin), coin);
}

TEST_F(PoolTest, APooledNodeDestroyedElsewhereIsSkipped) {
  eng::Node* first = pool->ReuseGO(kCoin);
  eng::Node* second = pool->ReuseGO(kCoin);
  pool->RecycleGO(first);
  pool->RecycleGO(second);
  // The node dies while the pool still lists it, so ReuseGO has to pass over the dead entry and
  // give the next one.
  eng::Node::Destroy(first);
  fx.Frames(1);
  EXPECT_EQ(pool->ReuseGO(kCoin), second);
}

TEST_F(PoolTest, ThePoolGoesWithItsScene) {
  pool->RecycleGO(pool->ReuseGO(kCoin));
  fx.engine->scenes().LoadScene(1);
  fx.Frames(1);
  // Unlike Platform, Instance makes no replacement when the scene has no pool.
  EXPECT_EQ(Pool::Instance(), nullptr);
}

}  // namespace
