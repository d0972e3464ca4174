/*
 * Drives the level HUD through a running level and checks what a player would see: label texts,
 * colours, fades, button effects and pixels on screen. Most tests take a LevelFixture, call the
 * HUD or tap a widget by its scene path, run the game for a set time, then read the labels, the
 * player or the managers. Times add up within a test, so each wait is chosen against the animation
 * steps that came before it. The render and layout tests build their own fixtures, because the
 * screen size has to be set per shape. One test starts the engine without the fixture to cover a
 * scene that has no store.
 */
#include "game/screens/UIGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/ui/UIAnim.h"
#include "support/GLContext.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

std::string Text(const eng::Ref<eng::Label>& l) { return l ? l->text() : "<none>"; }

// A finger taps the widget at `path` (from the scene root), which must be on screen.
void Click(LevelFixture& lv, const std::string& path) { ASSERT_TRUE(lv.Click(path)) << path; }

// Paths run from the scene root through the anchor nodes. The ASSERT inside Click ends only that
// helper, so a test carries on after a failed tap and its own checks must still make sense.
constexpr const char* kRetry = "UI/UIGame/BottomLeftAnchor/BottomLeft/Retry";
constexpr const char* kSwitch = "UI/UIGame/BottomLeftAnchor/BottomLeft/Switch";
constexpr const char* kHome = "UI/UIGame/BottomLeftAnchor/BottomLeft/Home";
constexpr const char* kSkip = "UI/UIGame/BottomRightAnchor/BottomRight/Skip";

// Starts each test afresh on stage 0, level 1, which the HUD names "1-2". lv has to stay above
// hud, since members are initialised in order and hud is read from lv.
class UIGameTest : public ::testing::Test {
 protected:
  LevelFixture lv{0, 1};
  game::UIGame* hud = lv.hud();
};

TEST_F(UIGameTest, ALandingAtOneShowsNoPopUpAndTheTotalAtOnce) {
  hud->AddScore(10);
  // A multiplier of 1 takes the short path: the total is in the label before a single frame has
  // run, with no count-up to wait for.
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
  // The cases share one HUD, so both the total and the jump score are cleared first; the total
  // expected below is that of one landing alone.
  for (const Case& c : cases) {
    hud->ResetTotalSocre();
    hud->ResetSocre();
    hud->AddScore(10);
    // The text before the multiplier is kept, because the label must go on showing exactly this
    // until the count-up begins.
    const std::string shown = Text(hud->score);
    hud->MulScore(c.mul);
    // Rounds to the nearest whole number: 10 x 1.2 gives 12 even if the float product falls a hair
    // short, where a bare cast would give 11.
    const int total = static_cast<int>(std::nearbyint(10 * c.mul));
    EXPECT_EQ(hud->GetScore(), total) << c.text;
    EXPECT_TRUE(hud->land->node()->activeSelf()) << c.text;
    EXPECT_EQ(Text(hud->land), c.text);
    // Green and blue are enough to tell the three colours apart: 184 and 242, 71 and 71, 239 and 0
    // out of 255.
    EXPECT_NEAR(hud->land->color().g, c.color.g, 1e-4) << c.text;
    EXPECT_NEAR(hud->land->color().b, c.color.b, 1e-4) << c.text;
    lv.Run(1.2f);
    EXPECT_EQ(Text(hud->score), shown) << c.text;  // the count-up waits 1.3 s
    // Now 1.8 s after the landing, so the count-up has at most 0.5 s from its start to reach the
    // total.
    lv.Run(0.6f);
    EXPECT_EQ(Text(hud->score), std::to_string(total)) << c.text;
  }
}

TEST_F(UIGameTest, ACrashShowsTheScoreItAwardsNotTheAirTime) {
  lv.Jump(0.3f, 0.3f, 2.5f);  // tucked all the way down
  ASSERT_TRUE(lv.RunUntilDown());
  ASSERT_TRUE(lv.player()->isCrashed());
  // Proves that there was something to lose; without it the zeros below would also pass after a
  // jump that scored nothing.
  ASSERT_GT(hud->jumpScore(), 10.0f);  // the flight counted air time and a flip
  lv.Run(0.5f);
  EXPECT_EQ(hud->GetScore(), 0);
  EXPECT_EQ(Text(hud->score), "0");
}

TEST_F(UIGameTest, EachFlipPopsUpAndTheNextCancelsTheFade) {
  hud->AddScore(10);
  EXPECT_EQ(Text(hud->flip), "Flip +10");
  lv.Run(1.2f);  // into the fade of the first pop-up
  EXPECT_LT(hud->flip->alpha(), 1.0f);
  hud->AddScore(20);
  EXPECT_EQ(Text(hud->flip), "Flip +20");
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 1.0f);
  // The first pop-up is now 2.0 s old and would be gone, while the second is only 0.8 s old and
  // still holding. A surviving first fade would pull the shared label's alpha down here.
  lv.Run(0.8f);  // the first sequence would have faded it out by now
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 1.0f);
  // The pop-up names one flip, but the jump score adds them up: 10 + 20 = 30.
  EXPECT_FLOAT_EQ(hud->jumpScore(), 30.0f);
  lv.Run(1.5f);
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 0.0f);
}

TEST_F(UIGameTest, TheLevelLabelAndThresholdsFollowTheCurrentLevel) {
  EXPECT_EQ(Text(hud->levelDsp), "1-2");
  const game::Level* row = game::PrefsManager::Instance()->curLevelData();
  ASSERT_NE(row, nullptr);
  // The names are shifted by one: the label score1 shows the row's score2, and the label score2
  // shows its score3.
  EXPECT_EQ(Text(hud->score1), std::to_string(row->score2));
  EXPECT_EQ(Text(hud->score2), std::to_string(row->score3));
}

TEST_F(UIGameTest, TheLevelNameAndThresholdsComeFromTheStoresCurrentLevel) {
  struct Case {
    int stage, level;
    const char* name;
  };
  // Stage and level count from zero and are shown from one, so {2, 4} reads "3-5"; level index 6
  // reads "Final" in place of a number.
  for (const Case c : {Case{2, 4, "3-5"}, Case{11, 6, "12-Final"}, Case{16, 0, "17-1"}}) {
    game::PrefsManager::Instance()->SetCurLevel(c.stage, c.level);
    // Changing the store is followed by InitMission, which fills the labels again from the level
    // now current.
    hud->InitMission();
    EXPECT_EQ(Text(hud->levelDsp), c.name);
    const game::Level* row = game::Data::GetLevel(c.stage, c.level);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(Text(hud->score1), std::to_string(row->score2)) << c.name;
    EXPECT_EQ(Text(hud->score2), std::to_string(row->score3)) << c.name;
  }
}

TEST_F(UIGameTest, AFlipPopUpPopsInHoldsAndFadesOut) {
  hud->AddScore(10);
  eng::Transform* t = hud->flip->transform();
  // Read before any frame runs, so this is the starting size of the pop-in, which has reached full
  // size by 0.4 s.
  EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
  lv.Run(0.4f);
  EXPECT_NEAR(t->localScale().x, 1.0f, 1e-3f);
  lv.Run(0.45f);  // holding
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 1.0f);
  // At 1.35 s in all. An ease-in starts slowly, so half-way through the time less than half of the
  // alpha is gone, hence the lower bound of 0.5.
  lv.Run(0.5f);  // half-way through the fade, easing in
  EXPECT_GT(hud->flip->alpha(), 0.5f);
  EXPECT_LT(hud->flip->alpha(), 1.0f);
  lv.Run(0.6f);
  EXPECT_FLOAT_EQ(hud->flip->alpha(), 0.0f);
}

TEST_F(UIGameTest, TheSwitchDoesNothingWhileTheNinjaIsOffItsFeet) {
  game::PrefsManager* prefs = game::PrefsManager::Instance();
  game::Player* before = lv.player();
  lv.Jump(0.3f);
  lv.Run(0.4f);
  // Makes sure the tap comes at a moment when the switch is refused; otherwise the unchanged
  // direction below would prove nothing.
  ASSERT_FALSE(lv.game()->CanChangeGainer());
  Click(lv, kSwitch);
  EXPECT_FALSE(prefs->isGainer());
  EXPECT_EQ(hud->btnSwitch->spriteName(), "BT_fan");
  // The same pointer means that the ninja was not rebuilt.
  EXPECT_EQ(lv.player(), before);
  EXPECT_NE(lv.player()->state(), game::PlayerState::Stand);
}

TEST_F(UIGameTest, TheSwitchOnAStandingNinjaTurnsTheDirectionAndRebuildsTheNinja) {
  game::PrefsManager* prefs = game::PrefsManager::Instance();
  // Kept only to compare addresses. After the rebuild it must not be dereferenced, as the ninja it
  // pointed to has been replaced.
  game::Player* before = lv.player();
  ASSERT_TRUE(lv.game()->CanChangeGainer());
  Click(lv, kSwitch);
  EXPECT_TRUE(prefs->isGainer());
  EXPECT_EQ(hud->btnSwitch->spriteName(), "BT_zheng");
  EXPECT_NE(lv.player(), before);
  EXPECT_EQ(eng::Time::timeScale(), 1);  // no curtain
  Click(lv, kSwitch);
  EXPECT_FALSE(prefs->isGainer());
  EXPECT_EQ(hud->btnSwitch->spriteName(), "BT_fan");
}

TEST_F(UIGameTest, RetryRebuildsTheNinjaUnderThePausingCurtain) {
  game::Player* before = lv.player();
  Click(lv, kRetry);
  game::UIManager* ui = game::UIManager::Instance();
  EXPECT_TRUE(ui->uiAnim->isOpen());
  // Game time stands still under the curtain, yet the curtain itself goes on moving, so its
  // progress cannot depend on scaled time.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(lv.player(), before);  // not before the screen is covered
  // By 0.65 s the screen is covered and the ninja replaced; by 1.35 s the curtain is gone and time
  // runs again.
  lv.Run(0.65f);
  EXPECT_NE(lv.player(), before);
  lv.Run(0.7f);
  EXPECT_FALSE(ui->uiAnim->isOpen());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  const auto& events = lv.host->analytics();
  // Searches all events, since others may be logged too. rfind from position 0 is a prefix test,
  // so anything may follow "level_retry" in the second field.
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
    return e[0] == "Level_new" && e[1].rfind("level_retry", 0) == 0 && e[2] == "2";
  }));
}

TEST_F(UIGameTest, RetryThroughAnInterstitialWaitsForItToClose) {
  game::GameMain* main = game::GameMain::Instance();
  main->CanShowAD();
  main->mStopCount = 4;
  // With an interstitial ready, the tap on Retry must lead to the ad first and leave the curtain
  // closed.
  lv.host->state().interstitialReady = true;
  game::Player* before = lv.player();
  Click(lv, kRetry);
  game::UIManager* ui = game::UIManager::Instance();
  EXPECT_FALSE(ui->uiAnim->isOpen());
  lv.Run(0.5f);
  EXPECT_EQ(lv.player(), before);
  // Plays the platform's part by reporting that the ad was closed; the retry resumes only from
  // this message, and the next frame shows the curtain open.
  lv.host->PostMessage("Platform", "InterstitialAdClosedCallBack", "");
  lv.Frames(1);
  EXPECT_TRUE(ui->uiAnim->isOpen());
  lv.Run(1.3f);
  EXPECT_NE(lv.player(), before);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(UIGameTest, HomeAsksToLeaveAndSkipOffersTheSkipDialog) {
  game::UIManager* ui = game::UIManager::Instance();
  Click(lv, kHome);
  EXPECT_TRUE(ui->uiBack->isOpen());
  ui->uiBack->Back();
  ASSERT_TRUE(hud->btnSkip->activeInHierarchy());  // 1-2 is the last unlocked level
  Click(lv, kSkip);
  EXPECT_TRUE(ui->uiSkip->isOpen());
  EXPECT_TRUE(ui->uiSkip->isPlaceholder());
  EXPECT_EQ(lv.game()->curLevel(), 1);  // nothing skipped by itself
}

// The threshold numbers must be seen beside their stars, on the screen shapes of
// phones and desktops: each label's pixels change when its text is taken away.
TEST(UIGameRenderTest, TheThresholdsShowBesideTheirStars) {
  struct Screen {
    int width, height;
  };
  for (const Screen s : {Screen{1280, 720}, Screen{2160, 1080}, Screen{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    // Declared first in the loop body so that it is destroyed last, after the fixture, the
    // renderer and the render targets that use it.
    testsupport::GLContext gl;
    REQUIRE_GL(gl);
    LevelFixture lv(0, 1, false, [&](eng::Engine& e) {
      e.screen().width = s.width;
      e.screen().height = s.height;
    });
    game::UIGame* hud = lv.hud();
    ASSERT_FALSE(Text(hud->score1).empty());
    ASSERT_FALSE(Text(hud->score2).empty());
    // Draws at half size, 640 x 360 for the first shape, which is why changedIn halves the label's
    // screen coordinates.
    const int w = s.width / 2, h = s.height / 2;
    eng::Renderer renderer;
    eng::UIRenderer ui{renderer};
    auto draw = [&] {
      eng::RenderTexture target(w, h, 24);
      renderer.Render(w, h, target.Framebuffer());
      std::vector<uint8_t> rgba;
      // An ASSERT would not compile here: it returns without a value, and this lambda returns the
      // pixels.
      EXPECT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
      return rgba;
    };
    // Pixels (of the half-size picture, rows from the top) that differ inside the
    // label's rectangle (screen pixels from the bottom).
    auto changedIn = [&](const eng::Label* label, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
      const auto corners = label->worldCorners();
      // Corners 0 and 2 are opposite ones, lower left and upper right, so the two of them span the
      // rectangle.
      const eng::Vec2 lo = label->WorldToScreen(corners[0]) * 0.5f;
      const eng::Vec2 hi = label->WorldToScreen(corners[2]) * 0.5f;
      int n = 0;
      // Clamped to the picture, so a label that reaches past an edge never indexes outside the
      // pixel buffer.
      for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(h, static_cast<int>(hi.y)); ++y) {
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(w, static_cast<int>(hi.x)); ++x) {
          // Turns a height from the bottom into a row from the top: with h = 360, y = 0 lands in
          // row 359. Four bytes make up one pixel.
          const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
          // The comparison binds last, so each pixel adds 0 or 1. Changes of 30, 20 and 10 sum to
          // 60 and do not count; alpha is ignored.
          n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
        }
      }
      return n;
    };
    const auto shown = draw();
    const std::string t1 = Text(hud->score1), t2 = Text(hud->score2);
    hud->score1->SetText("");
    hud->score2->SetText("");
    const auto hidden = draw();
    // The numbers go back before the loop, so the rectangles are measured with the same texts that
    // were drawn in the first picture.
    hud->score1->SetText(t1);
    hud->score2->SetText(t2);
    for (const eng::Label* label : {hud->score1.get(), hud->score2.get()}) {
      EXPECT_GT(changedIn(label, shown, hidden), 40) << label->node()->name();
      // Beside its star: on the same line, just right of it, and on the screen.
      const eng::Node* star = label->node()->parent()->Find(label->node()->name() == "Score1" ? "Star2" : "Star3");
      ASSERT_NE(star, nullptr);
      const eng::Vec2 at = label->WorldToScreen(label->worldCorners()[0]);  // the text starts at its left edge
      const eng::Vec2 starAt = lv.engine->ui().ScreenPointOf(star);
      // Compares the label's vertical middle with the star: half the height is in canvas units and
      // has to be scaled to screen pixels before it is added to the bottom edge.
      EXPECT_NEAR(at.y + label->height() * 0.5f * lv.hud()->node()->GetComponentInParent<eng::UIRoot>()->scale(),
                  starAt.y, 4.0f);
      EXPECT_GT(at.x, starAt.x);
      // The allowed gap grows with the screen height: 60 pixels at 720, 64 at 768 and 90 at 1080.
      EXPECT_LT(at.x - starAt.x, 60.0f * s.height / 720);
      EXPECT_GT(starAt.x, 0);
      EXPECT_LT(starAt.y, s.height);
    }
  }
}

// The five groups keep their distance from the edges they hug on any screen shape.
TEST(UIGameLayoutTest, TheButtonsAndCountersHugTheScreenEdgesOnEveryShape) {
  struct Screen {
    int width, height;
  };
  // The two flags name the corner from which a widget's distance is measured; both false means
  // bottom left.
  struct Mark {
    const char* path;
    bool right, top;
  };
  const Mark marks[] = {{kRetry, false, false},
                        {kSkip, true, false},
                        {"UI/UIGame/TopRightAnchor/TopRight/Gold", true, true},
                        {"UI/UIGame/TopLeftAnchor/TopLeft/Level", false, true}};
  std::vector<eng::Vec2> reference;
  for (const Screen s : {Screen{1280, 720}, Screen{2160, 1080}, Screen{1024, 768}, Screen{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    LevelFixture lv(0, 0, false, [&](eng::Engine& e) {
      e.screen().width = s.width;
      e.screen().height = s.height;
    });
    const eng::UIRoot* root = lv.hud()->node()->GetComponentInParent<eng::UIRoot>();
    ASSERT_NE(root, nullptr);
    for (size_t i = 0; i < std::size(marks); ++i) {
      const eng::Vec2 at = lv.engine->ui().ScreenPointOf(lv.engine->scenes().Find(marks[i].path));
      // Canvas units from the corner the widget hugs.
      const eng::Vec2 fromCorner((marks[i].right ? s.width - at.x : at.x) / root->scale(),
                                 (marks[i].top ? s.height - at.y : at.y) / root->scale());
      // True only during the first shape, which sets the reference that the later shapes must
      // match within one unit.
      if (reference.size() <= i) {
        reference.push_back(fromCorner);
      } else {
        EXPECT_NEAR(fromCorner.x, reference[i].x, 1.0f) << marks[i].path;
        EXPECT_NEAR(fromCorner.y, reference[i].y, 1.0f) << marks[i].path;
      }
    }
  }
}

// A level scene started on its own has no store: the HUD works without level
// information, the switch turns the scene's own direction and skip skips at once.
TEST(UIGameStandaloneTest, WithoutAStoreTheSwitchUsesTheScenesDirectionAndSkipSkips) {
  eng::EngineConfig config;
  config.logEcho = false;
  config.resourceRoots = {DOJOFLIP_TEST_DATA, DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
  auto engine = std::make_unique<eng::Engine>(config);
  engine->scenes().LoadNow(0);
  engine->Run(1.0f);
  game::UIManager* ui = game::UIManager::Instance();
  game::UIGame* hud = ui->uiGame.get();
  game::GameManager* g = game::GameManager::Instance();
  EXPECT_EQ(Text(hud->score1), "");
  EXPECT_EQ(Text(hud->goldNum), "0");
  hud->Switch();
  // Without a store the direction lives in the UIManager's own isGainer, not in the PrefsManager
  // that the fixture tests read.
  EXPECT_TRUE(ui->isGainer);
  EXPECT_EQ(hud->btnSwitch->spriteName(), "BT_zheng");
  const int level = g->curLevel();
  hud->Skip();
  EXPECT_EQ(g->curLevel(), level + 1);
  EXPECT_FALSE(ui->uiSkip->isOpen());
  engine.reset();
}

TEST(UIGameFinalTest, TheFinalsLabelReadsFinalAndAThreeFlipJumpScoresTenTwentyThirty) {
  LevelFixture lv(0, 6);
  // The first final greets the player with a hint, which has to be closed before the jump can be
  // played.
  lv.CloseHint();
  game::UIGame* hud = lv.hud();
  EXPECT_EQ(Text(hud->levelDsp), "1-Final");
  std::vector<std::string> popUps;
  lv.Down();
  lv.Run(1.3f);
  lv.Up();
  lv.Run(0.4f);
  lv.Down();
  // Runs until the landing, with 480 frames as a limit so that a jump that never lands fails
  // rather than hangs. The second press is let go after 60 frames.
  for (int i = 0; i < 60 * 8 && lv.player()->state() != game::PlayerState::Landed; ++i) {
    if (i == 60) lv.Up();
    lv.Frames(1);
    const std::string t = Text(hud->flip);
    // The label keeps its text over many frames, so only a change is recorded; two flips with the
    // same text in a row would count once.
    if (!t.empty() && (popUps.empty() || popUps.back() != t)) popUps.push_back(t);
  }
  if (lv.player()->state() != game::PlayerState::Landed) lv.Up();
  ASSERT_TRUE(lv.player()->isLand());
  EXPECT_EQ(popUps, (std::vector<std::string>{"Flip +10", "Flip +20", "Flip +30"}));
  // Flight points (10 a second) plus the 60 flip points, times the ring's multiplier.
  const float flight = lv.player()->jumpPassedTime() * 10;
  // For example, 2 s in the air give 20 points; with the flips that is 80, and a multiplier of 1.5
  // makes it 120. The tolerance allows for rounding and frame steps.
  EXPECT_NEAR(hud->GetScore(), (flight + 60) * lv.player()->mul(), 3.0f);
}

}  // namespace
