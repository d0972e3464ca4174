#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/PrefsManager.h"
#include "game/screens/UIGame.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

std::string Text(const eng::Ref<eng::Label>& l) { return l ? l->text() : "<none>"; }

class UIGameTest : public ::testing::Test {
 protected:
  LevelFixture lv{0, 1};
  game::UIGame* hud = lv.hud();
};

TEST_F(UIGameTest, ALandingAtOneShowsNoPopUpAndTheTotalAtOnce) {
  hud->AddScore(10);
  hud->MulScore(1.0f);
  EXPECT_EQ(Text(hud->score), "10");
  EXPECT_FALSE(hud->land->node()->activeSelf());
}

TEST_F(UIGameTest, ALandingAboveOneShowsTheMultiplierAndCountsUpLater) {
  struct Case {
    float mul;
    const char* text;
    eng::Color color;
  };
  const std::vector<Case> cases = {
      {1.2f, "Land x1.2", eng::Color(66 / 255.0f, 184 / 255.0f, 242 / 255.0f, 1)},
      {1.5f, "Land x1.5", eng::Color(1, 71 / 255.0f, 71 / 255.0f, 1)},
      {2.0f, "Land x2", eng::Color(1, 239 / 255.0f, 0, 1)},
  };
  for (const Case& c : cases) {
    hud->ResetTotalSocre();
    hud->ResetSocre();
    hud->AddScore(10);
    const std::string shown = Text(hud->score);
    hud->MulScore(c.mul);
    const int total = static_cast<int>(std::nearbyint(10 * c.mul));
    EXPECT_EQ(hud->GetScore(), total) << c.text;
    EXPECT_TRUE(hud->land->node()->activeSelf()) << c.text;
    EXPECT_EQ(Text(hud->land), c.text);
    EXPECT_NEAR(hud->land->color().g, c.color.g, 1e-4) << c.text;
    EXPECT_NEAR(hud->land->color().b, c.color.b, 1e-4) << c.text;
    lv.Run(1.2f);
    EXPECT_EQ(Text(hud->score), shown) << c.text;  // the count-up waits 1.3 s
    lv.Run(0.6f);
    EXPECT_EQ(Text(hud->score), std::to_string(total)) << c.text;
  }
}

TEST_F(UIGameTest, EachFlipPopsUpAndTheNextCancelsTheFade) {
  hud->AddScore(10);
  EXPECT_EQ(Text(hud->flip), "Flip +10");
  lv.Run(1.2f);  // into the fade of the first pop-up
  EXPECT_LT(hud->flip->alpha(), 1.0f);
  hud->AddScore(20);
  EXPECT_EQ(Text(hud->flip), "Flip +20");
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 1.0f);
  lv.Run(0.8f);  // the first sequence would have faded it out by now
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(hud->jumpScore(), 30.0f);
  lv.Run(1.5f);
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 0.0f);
}

TEST_F(UIGameTest, TheLevelLabelAndThresholdsFollowTheCurrentLevel) {
  EXPECT_EQ(Text(hud->levelDsp), "1-2");
  const game::Level* row = game::PrefsManager::Instance()->curLevelData();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Text(hud->score1), std::to_string(row->score2));
  EXPECT_EQ(Text(hud->score2), std::to_string(row->score3));
}

TEST(UIGameFinalTest, TheFinalsLabelReadsFinalAndAThreeFlipJumpScoresTenTwentyThirty) {
  LevelFixture lv(0, 6);
  lv.CloseHint();
  game::UIGame* hud = lv.hud();
  EXPECT_EQ(Text(hud->levelDsp), "1-Final");
  std::vector<std::string> popUps;
  lv.Down();
  lv.Run(1.3f);
  lv.Up();
  lv.Run(0.4f);
  lv.Down();
  for (int i = 0; i < 60 * 8 && lv.player()->state() != game::PlayerState::Landed; ++i) {
    if (i == 60) lv.Up();
    lv.Frames(1);
    const std::string t = Text(hud->flip);
    if (!t.empty() && (popUps.empty() || popUps.back() != t)) popUps.push_back(t);
  }
  if (lv.player()->state() != game::PlayerState::Landed) lv.Up();
  ASSERT_TRUE(lv.player()->isLand());
  EXPECT_EQ(popUps, (std::vector<std::string>{"Flip +10", "Flip +20", "Flip +30"}));
  // Flight points (10 a second) plus the 60 flip points, times the ring's multiplier.
  const float flight = lv.player()->jumpPassedTime() * 10;
  EXPECT_NEAR(hud->GetScore(), (flight + 60) * lv.player()->mul(), 3.0f);
}

}  // namespace
