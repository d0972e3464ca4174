#include "game/rewards/EffectGold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Sprite.h"
#include "support/UIFixture.h"

namespace {

class EffectGoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = ui.Add(R"({"name": "Gold", "position": [-200, -100, 0], "layer": 5,
      "components": [{"type": "EffectGold", "count": 8}]})");
    fx = node->GetComponent<game::EffectGold>();
  }
  void TearDown() override { eng::Time::SetTimeScale(1); }
  // The coins' distances from the effect's origin: the farthest and the nearest.
  float Farthest() const {
    float d = 0;
    for (const eng::Vec3& p : fx->coinPositions()) d = std::max(d, glm::length(p - node->transform()->localPosition()));
    return d;
  }
  int ShownCoins() const {
    int n = 0;
    for (int i = 0; i < node->childCount(); ++i) n += node->GetChild(i)->activeSelf();
    return n;
  }
  void MoveTo(const eng::Vec3& p) { node->transform()->SetLocalPosition(p); }

  testsupport::UIFixture ui;
  eng::Node* node = nullptr;
  game::EffectGold* fx = nullptr;
};

TEST_F(EffectGoldTest, TheCoinsAreAPoolOfSpritesHiddenUntilPlayed) {
  ASSERT_EQ(node->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const eng::Node* coin = node->GetChild(i);
    EXPECT_TRUE(coin->hidden());  // kept out of reports
    ASSERT_NE(coin->GetComponent<eng::Sprite>(), nullptr);
    EXPECT_EQ(coin->GetComponent<eng::Sprite>()->spriteName(), "icon_coin");
  }
  EXPECT_EQ(ShownCoins(), 0);
  EXPECT_EQ(fx->liveCount(), 0);
}

// Burst, hang, then drawn into the origin that the caller carries to the counter.
TEST_F(EffectGoldTest, TheCoinsBurstThenStreamIntoTheMovingOrigin) {
  fx->lifeTime = 1.4f;
  fx->delay = 1.0f;
  fx->Play();
  EXPECT_EQ(ShownCoins(), 8);
  ui.Run(0.5f);
  const float burst = Farthest();
  EXPECT_GT(burst, 80);  // thrown well apart
  EXPECT_FALSE(fx->isReversed());
  ui.Run(0.5f);
  EXPECT_TRUE(fx->isReversed());
  // The caller carries the origin to the counter during the flight, easing in.
  const eng::Vec3 start = node->transform()->localPosition();
  const eng::Vec3 counter(500, 300, 0);
  const float across = glm::length(counter - start);
  int frames = 0;
  while (fx->flightProgress() < 0.95f && fx->liveCount() > 0 && frames < 60) {
    const float t = std::min(1.0f, fx->flightProgress() + 1 / 24.0f);
    MoveTo(start + (counter - start) * t * t);
    ui.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 23, 1);  // lifeTime - delay: 0.4 s
  EXPECT_EQ(ShownCoins(), 8);
  EXPECT_LT(Farthest(), across * 0.1f);  // all but there, round the counter
  ui.Run(0.2f);
  EXPECT_EQ(fx->liveCount(), 0);
  EXPECT_EQ(ShownCoins(), 0);
}

TEST_F(EffectGoldTest, InGameTimeTheCoinsWaitWhileTheGameIsPaused) {
  fx->Play();
  ui.Run(0.2f);
  const auto before = fx->coinPositions();
  eng::Time::SetTimeScale(0);
  ui.Run(2.0f);
  EXPECT_EQ(fx->coinPositions(), before);
  EXPECT_FALSE(fx->isReversed());
}

TEST_F(EffectGoldTest, InUnscaledTimeTheyPlayThroughAPauseAndStayUntilStopped) {
  eng::Time::SetTimeScale(0);
  fx->lifeTime = 1.4f;
  fx->delay = 1.0f;
  fx->PlayIgnoreTimeScale();
  ui.Run(1.1f);
  EXPECT_TRUE(fx->isReversed());
  ui.Run(1.0f);
  // The flight is over and the coins sit together at the origin until told to stop.
  EXPECT_GT(fx->flightProgress(), 1.0f);
  EXPECT_EQ(ShownCoins(), 8);
  EXPECT_LT(Farthest(), 1.0f);
  fx->StopIgnorePlay();
  EXPECT_EQ(ShownCoins(), 0);
  EXPECT_FALSE(fx->isIgnoreTimeScale());
}

TEST_F(EffectGoldTest, ClearStopsAPendingFlightAndASecondPlayKeepsTheBurst) {
  fx->Play();
  ui.Run(0.3f);
  const auto mid = fx->coinPositions();
  fx->Play();  // already playing: no new burst from the origin
  ui.Frames(1);
  EXPECT_GT(Farthest(), 40);
  fx->Clear();
  EXPECT_EQ(ShownCoins(), 0);
  ui.Run(1.5f);
  EXPECT_FALSE(fx->isReversed());  // the timed flight was cancelled
  EXPECT_EQ(fx->liveCount(), 0);
  EXPECT_EQ(mid.size(), 8u);
}

}  // namespace
