// The results drawn over the first stage as the player sees them, offscreen: a pass,
// a perfect, a nice try and a crash, while the coins fly and once all has settled.
// With DOJOFLIP_TEST_SHOTS=dir each picture is also written there as a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/Widget.h"
#include "game/rewards/EffectGold.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/ui/UIManager.h"
#include "support/GLContext.h"
#include "support/Offscreen.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

constexpr int W = 1280, H = 720;

std::string KnownThresholds() {
  std::string csv =
      "Levels with known thresholds\n"
      "*,scene,level,score1,score2,score3,challenge1,challenge2,challenge3\n"
      "#,stage,level,one star,pass,three stars,mission 1,mission 2,mission 3\n";
  for (int s = 0; s < 17; ++s) {
    for (int l = 0; l < 7; ++l) {
      csv += "*," + std::to_string(s) + "," + std::to_string(l) +
             ",100,200,300,Land with exactly 1 flip,Mission two,Mission three\n";
    }
  }
  return csv;
}

class UIFinalRenderTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> Draw(eng::Renderer& renderer, const std::string& name) {
    return testsupport::DrawOffscreen(renderer, W, H, "results_" + name);
  }
  // Pixels of the missing-sprite checker (pure magenta): every sprite the results show
  // must be in the atlas.
  static int Placeholders(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
    return n;
  }
  // How many pixels of the two pictures differ clearly.
  static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
    }
    return n;
  }

  testsupport::GLContext gl;
};

TEST_F(UIFinalRenderTest, TheResultsDrawOverTheStageWithEverySprite) {
  REQUIRE_GL(gl);
  struct Case {
    const char* name;
    int level;
    const char* saved;  // the level's record before
    int score;          // -1: a real crash (held squat)
    bool threeMissions = false;
  };
  for (const Case& c : {Case{"pass", 0, "1,150,0,0,0", 250}, Case{"perfect", 3, "1,0,0,0,0", 330},
                        Case{"nicetry", 0, "1,0,0,0,0", 130}, Case{"crash", 5, "1,0,0,0,0", -1},
                        Case{"final3", 6, "1,240,1,0,0", 260, true}}) {
    SCOPED_TRACE(c.name);
    LevelFixture::Setup setup;
    setup.levelTable = KnownThresholds();
    const std::string key = "LevelInfo_0_" + std::to_string(c.level);
    const std::string saved = c.saved;
    setup.beforeBoot = [key, saved](eng::Engine& e) {
      e.prefs().SetString(key, saved);
      e.prefs().SetInt("Gold", 180);
      e.prefs().SetInt("CurDrats", 1);
    };
    LevelFixture lv(0, c.level, setup);
    eng::Renderer renderer;
    eng::UIRenderer ui{renderer};
    lv.CloseHint();
    // Only the first stage is built so far, and its final is the single jump: its
    // controller stands in for a six-jump final to show the three mission rows.
    if (c.threeMissions) lv.game()->bTest = nullptr;
    const auto before = Draw(renderer, std::string(c.name) + "_0_stage");
    if (c.score < 0) {
      lv.Down();
      lv.Run(2.2f);
      lv.Up();
      ASSERT_TRUE(lv.RunUntilResults(6));
    } else {
      game::UIGame* hud = lv.hud();
      hud->ResetTotalSocre();
      hud->ResetSocre();
      hud->AddScore(c.score);
      hud->MulScore(1.0f);
      game::UIManager::Instance()->ShowUIFinal(true);
    }
    game::UIFinal* f = lv.results();
    // While the coins of the score reward burst at the bar (about 1.5 s in).
    lv.Run(1.1f + 0.3f);
    const auto flying = Draw(renderer, std::string(c.name) + "_1_coins");
    lv.Run(5.0f);
    const auto settled = Draw(renderer, std::string(c.name) + "_2_settled");
    EXPECT_EQ(Placeholders(flying), 0);
    EXPECT_EQ(Placeholders(settled), 0);
    // The card covers a good part of the screen.
    EXPECT_GT(Changed(before, settled), W * H / 5);
    if (f->scoreReward() > 0) {
      EXPECT_GT(Changed(flying, settled), 400);  // the coins
    }
  }
}

}  // namespace
