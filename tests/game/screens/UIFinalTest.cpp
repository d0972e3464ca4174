// The level results in the real game: grades and gold, the level record, progression
// (next level, darts), and where the buttons lead.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIAtlas.h"
#include "game/core/GameMain.h"
#include "game/data/PrefsManager.h"
#include "game/rewards/EffectGold.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/ui/UIAnim.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlaceholder.h"
#include "game/world/CameraFollow.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

const std::string kRow = "UI/UIFinal/Lower/Bottom/Row/";

// Every level with the thresholds 100 / 200 / 300.
std::string KnownThresholds() {
  std::string csv =
      "Levels with known thresholds\n"
      "*,scene,level,score1,score2,score3,challenge1,challenge2,challenge3\n"
      "#,stage,level,one star,pass,three stars,mission 1,mission 2,mission 3\n";
  for (int s = 0; s < 17; ++s) {
    for (int l = 0; l < 7; ++l) {
      csv += "*," + std::to_string(s) + "," + std::to_string(l) + ",100,200,300,Mission one,Mission two,Mission three\n";
    }
  }
  return csv;
}

// A returning player with these saved values, on the known thresholds.
LevelFixture::Setup Saved(std::initializer_list<std::pair<const char*, eng::Prefs::Value>> values) {
  LevelFixture::Setup setup;
  setup.levelTable = KnownThresholds();
  std::vector<std::pair<std::string, eng::Prefs::Value>> copy(values.begin(), values.end());
  setup.beforeBoot = [copy](eng::Engine& e) {
    for (auto& [key, value] : copy) {
      std::visit([&e, &key = key](auto&& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) e.prefs().SetInt(key, v);
        else if constexpr (std::is_same_v<V, float>) e.prefs().SetFloat(key, v);
        else e.prefs().SetString(key, v);
      }, value);
    }
  };
  return setup;
}

game::UIManager* Ui() { return game::UIManager::Instance(); }
game::PrefsManager* Store() { return game::PrefsManager::Instance(); }
std::string Stored(LevelFixture& lv, const std::string& key) { return lv.engine->prefs().GetString(key, "<absent>"); }
int Gold(LevelFixture& lv) { return lv.engine->prefs().GetInt("Gold", -1); }

// The level controller's end of an attempt with a given score, as after a jump.
void Finish(LevelFixture& lv, int score, bool landed = true) {
  game::UIGame* hud = lv.hud();
  hud->ResetTotalSocre();
  hud->ResetSocre();
  if (score > 0) {
    hud->AddScore(score);
    hud->MulScore(1.0f);
  }
  Ui()->ShowUIFinal(landed);
}

std::string Sprite(const eng::Ref<eng::Sprite>& s) { return s ? s->spriteName() : "<none>"; }
bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeInHierarchy(); }

TEST(UIFinalTest, EveryReferenceOfTheLayoutIsBound) {
  LevelFixture lv(0, 0);
  game::UIFinal* f = lv.results();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->score && f->best && f->newBest && f->level && f->progress && f->progressAll && f->effect &&
              f->hint && f->hintArrow && f->mid && f->gold1 && f->gold2 && f->dartIcon && f->btnNext &&
              f->btnRetry && f->btnHome && f->btnUnlockCha && f->bottomBtn && f->bottom && f->card);
  for (auto* list : {&f->levels, &f->starParticles}) {
    ASSERT_EQ(list->size(), 2u);
    for (auto& r : *list) EXPECT_TRUE(r);
  }
  for (auto& r : f->levelTweens) EXPECT_TRUE(r);
  for (auto& r : f->starTweens) EXPECT_TRUE(r);
  for (auto* list : {&f->missions, &f->completes, &f->unCompletes, &f->dartsEffects}) {
    ASSERT_EQ(list->size(), 3u);
    for (auto& r : *list) EXPECT_TRUE(r);
  }
  ASSERT_EQ(f->missionTexts.size(), 3u);
  ASSERT_EQ(f->darts.size(), 3u);
}

TEST(UIFinalTest, EverySpriteTheResultsShowIsInTheAtlas) {
  LevelFixture lv(0, 0);
  auto atlas = eng::UIAtlas::Find("");
  ASSERT_NE(atlas, nullptr);
  std::vector<std::string> names(std::begin(game::UIFinal::GRADE_SPRITES), std::end(game::UIFinal::GRADE_SPRITES));
  names.insert(names.end(), {game::UIFinal::DART_SPRITE, game::UIFinal::NEXT_SPRITE, game::UIFinal::SKIP_SPRITE,
                             lv.results()->gold1->spriteName, lv.results()->gold2->spriteName});
  for (eng::Sprite* s : lv.results()->node()->GetComponentsInChildren<eng::Sprite>(true)) {
    if (!s->spriteName().empty()) names.push_back(s->spriteName());
  }
  for (const std::string& name : names) EXPECT_NE(atlas->FindSprite(name), nullptr) << name;
}

// Thresholds 100 / 200 / 300, the level's best 150 before: each new best pays the
// grade gold it adds to the old best's.
TEST(UIFinalTest, ANewBestPaysTheGradeGoldItAdds) {
  LevelFixture lv(0, 0, Saved({{"Gold", 100}, {"LevelInfo_0_0", std::string("1,150,0,0,0")}}));
  struct Case {
    int score;
    const char* grade;
    int paid;
    bool badge;
  };
  int gold = 100;
  for (const Case& c : {Case{250, "passed", 16, true}, Case{280, "passed", 0, true}, Case{310, "perfect", 25, true},
                        Case{120, "nicetry", 0, false}}) {
    SCOPED_TRACE(c.score);
    Finish(lv, c.score);
    game::UIFinal* f = lv.results();
    EXPECT_EQ(Sprite(f->level), c.grade);
    EXPECT_EQ(f->scoreReward(), c.paid);
    EXPECT_EQ(f->score->text(), "SCORE:  " + std::to_string(c.score));
    lv.Run(5.0f);
    gold += c.paid;
    EXPECT_EQ(Gold(lv), gold);
    EXPECT_EQ(lv.hud()->goldNum->text(), std::to_string(gold));  // counted up when the coins landed
    EXPECT_EQ(Shown(f->newBest), c.badge);
    EXPECT_TRUE(f->level->node()->activeSelf());
    Ui()->TryCloseUIFinal();
  }
  // Every new best is saved, also the one that paid nothing; the lower score is not.
  EXPECT_EQ(Stored(lv, "LevelInfo_0_0"), "1,310,0,0,0");
  EXPECT_EQ(lv.results()->best->text(), "BEST:  310");
}

TEST(UIFinalTest, TheGradesAndTheirGoldOnAFirstPlay) {
  struct Case {
    int score;
    const char* grade;
    int paid;
  };
  for (const Case& c : {Case{90, "crashed", 0}, Case{100, "nicetry", 8}, Case{200, "passed", 24},
                        Case{300, "perfect", 49}}) {
    SCOPED_TRACE(c.score);
    LevelFixture lv(0, 0, Saved({{"Gold", 0}}));
    Finish(lv, c.score);
    lv.Run(5.0f);
    game::UIFinal* f = lv.results();
    EXPECT_EQ(Sprite(f->level), c.grade);
    EXPECT_EQ(Gold(lv), c.paid);
    // A first pass (old best 0) never shows the badge.
    EXPECT_FALSE(Shown(f->newBest));
    EXPECT_EQ(f->best->node()->activeInHierarchy(), c.score >= 200);  // below the pass mark the hint takes its place
    EXPECT_EQ(Shown(f->hint), c.score < 200);
  }
}

// A level table that cannot be read: the screen still shows the jump, but with no
// thresholds to judge it by it pays, records and unlocks nothing, and says so.
TEST(UIFinalTest, WithoutTheLevelTableNothingIsPaidRecordedOrUnlocked) {
  LevelFixture::Setup setup = Saved({{"Gold", 30}});
  setup.levelTable = "this is not a level table\n";
  LevelFixture lv(0, 0, setup);
  ASSERT_EQ(Store()->curLevelData(), nullptr);
  eng::LogCapture log;
  Finish(lv, 250);
  lv.Run(5.0f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no level data"));
  EXPECT_EQ(lv.results()->score->text(), "SCORE:  250");
  EXPECT_EQ(Gold(lv), 30);
  EXPECT_EQ(Stored(lv, "LevelInfo_0_0"), "<absent>");
  EXPECT_EQ(Stored(lv, "LevelInfo_0_1"), "<absent>");
  EXPECT_EQ(Sprite(lv.results()->btnNext), "BT_next");
  EXPECT_TRUE(Shown(lv.results()->bottomBtn));
}

TEST(UIFinalTest, TheBarFillsToTheScoreAndReachesTheMarksOnTheWay) {
  LevelFixture lv(0, 0, Saved({}));
  Finish(lv, 250);
  game::UIFinal* f = lv.results();
  // The bar's whole width is 1.2 x the three-star score: the marks sit at 200 and 300 of 360.
  EXPECT_NEAR(f->markValue(0), 200.0f / 360, 1e-5);
  EXPECT_NEAR(f->markValue(1), 300.0f / 360, 1e-5);
  EXPECT_NEAR(f->levels[0]->transform()->localPosition().x, 200.0f / 360 * 700 - 350, 1e-3);
  lv.Run(2.0f);
  EXPECT_NEAR(f->progress->value(), 250.0f / 360, 1e-5);
  EXPECT_TRUE(f->markReached(0));
  EXPECT_FALSE(f->markReached(1));
  EXPECT_TRUE(Shown(f->starParticles[0]));
  EXPECT_FALSE(Shown(f->starParticles[1]));
}

TEST(UIFinalTest, ACrashShowsNoScoreButPaysTheMissionItCompleted) {
  // Level 1-6 asks for holding the squat until the ninja falls over.
  LevelFixture lv(0, 5, Saved({{"Gold", 40}, {"LevelInfo_0_5", std::string("1,0,0,0,0")}}));
  lv.Down();
  lv.Run(2.2f);
  lv.Up();
  ASSERT_TRUE(lv.RunUntilResults(6));
  game::UIFinal* f = lv.results();
  EXPECT_FALSE(lv.player()->isLand());
  EXPECT_EQ(Sprite(f->level), "crashed");
  EXPECT_EQ(f->score->text(), "");
  EXPECT_EQ(f->scoreReward(), 0);
  EXPECT_EQ(f->missionReward(), 16);
  EXPECT_FALSE(Shown(f->completes[0]));  // the done mark pops in with the check sound
  lv.Run(5.0f);
  EXPECT_TRUE(Shown(f->completes[0]));
  EXPECT_FALSE(Shown(f->unCompletes[0]));
  EXPECT_EQ(Gold(lv), 56);
  EXPECT_EQ(Stored(lv, "LevelInfo_0_5"), "1,0,1,0,0");
  EXPECT_EQ(Stored(lv, "LevelInfo_0_6"), "<absent>");  // not passed: nothing unlocked
  // The level is still the furthest reached: the next button offers the skip.
  EXPECT_EQ(Sprite(f->btnNext), "BT_tiaoguan");
}

// The shipped game: a landed jump on 1-1 is graded, recorded, paid and opens 1-2.
TEST(UIFinalTest, ALandedJumpOnTheFirstLevelIsRecordedPaidAndUnlocksTheNext) {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  ASSERT_TRUE(lv.RunUntilResults(8));
  ASSERT_TRUE(lv.player()->isLand());
  const int score = lv.hud()->GetScore();
  const game::Level* row = Store()->curLevelData();
  ASSERT_GE(score, row->score2);
  lv.Run(5.0f);
  game::UIFinal* f = lv.results();
  EXPECT_EQ(Stored(lv, "LevelInfo_0_0").substr(0, 2 + std::to_string(score).size()), "1," + std::to_string(score));
  EXPECT_EQ(Stored(lv, "LevelInfo_0_1"), "1,0,0,0,0");
  EXPECT_EQ(Gold(lv), f->scoreReward() + f->missionReward());
  EXPECT_GT(Gold(lv), 0);
  EXPECT_EQ(Sprite(f->btnNext), "BT_next");
  EXPECT_TRUE(Shown(f->bottomBtn));
  // The HUD's buttons wait under the results.
  EXPECT_FALSE(lv.hud()->bottomLeft->activeSelf());
}

TEST(UIFinalTest, AFirstPassOfAnOddLevelAddsADartThatFliesIntoItsSlot) {
  struct Case {
    int level;
    const char* best;  // before
    int darts;         // after
  };
  // 1-4 passed for the first time; 1-2 (one of the first three levels); 1-4 passed again.
  for (const Case& c : {Case{3, "1,0,0,0,0", 1}, Case{1, "1,0,0,0,0", 0}, Case{3, "1,250,0,0,0", 0}}) {
    SCOPED_TRACE(c.level);
    const std::string key = "LevelInfo_0_" + std::to_string(c.level);
    LevelFixture lv(0, c.level, Saved({{key.c_str(), std::string(c.best)}}));
    Finish(lv, 250);
    lv.Run(6.0f);
    EXPECT_EQ(Store()->curDarts(), c.darts);
    EXPECT_EQ(lv.engine->prefs().GetInt("CurDrats", 0), c.darts);
    EXPECT_EQ(Sprite(lv.results()->darts[0]), c.darts ? "icon_biao" : "");
    EXPECT_FALSE(Shown(lv.results()->dartIcon));
    EXPECT_TRUE(Shown(lv.results()->bottomBtn));
  }
}

// No darts game and no unlock-progress scroll yet: the third dart glows and stays
// collected, and the button row comes once both would have been left.
TEST(UIFinalTest, TheThirdDartGlowsAndTheFlowGoesOnWithoutTheDartsScreen) {
  LevelFixture lv(0, 3, Saved({{"CurDrats", 2}, {"LevelInfo_0_3", std::string("1,0,0,0,0")}}));
  Finish(lv, 250);
  game::UIFinal* f = lv.results();
  EXPECT_FALSE(Shown(f->bottomBtn));
  EXPECT_TRUE(f->showProgress());
  lv.Run(4.5f);  // bar, grade, coins, the dart's flight
  EXPECT_TRUE(Shown(f->dartsEffects[2]));
  EXPECT_EQ(Sprite(f->darts[2]), "icon_biao");
  lv.Run(2.5f);
  EXPECT_FALSE(Shown(f->dartsEffects[2]));
  EXPECT_FALSE(Ui()->uiDarts->isOpen());
  EXPECT_FALSE(Ui()->uiUnlockProgress->isOpen());
  EXPECT_TRUE(Shown(f->bottomBtn));
  EXPECT_EQ(Store()->curDarts(), 3);
  EXPECT_EQ(Sprite(f->darts[2]), "icon_biao");
  EXPECT_EQ(lv.engine->prefs().GetInt("PassLevelCount", 0), 1);
}

TEST(UIFinalTest, NextOnAnUnpassedLastLevelOpensTheSkipOverTheResults) {
  LevelFixture lv(0, 0, Saved({}));
  Finish(lv, 150);
  lv.Run(3.0f);
  game::UIFinal* f = lv.results();
  EXPECT_EQ(Sprite(f->btnNext), "BT_tiaoguan");
  // The hint points at the pass mark.
  EXPECT_TRUE(Shown(f->hintArrow));
  EXPECT_NEAR(f->hintArrow->transform()->localPosition().x, f->levels[0]->transform()->localPosition().x, 1e-3);
  ASSERT_TRUE(lv.Click(kRow + "Next"));
  EXPECT_TRUE(Ui()->uiSkip->isOpen());
  EXPECT_TRUE(lv.resultsOpen());
  EXPECT_EQ(lv.game()->curLevel(), 0);
}

TEST(UIFinalTest, NextGoesToTheNextLevelBehindTheCurtain) {
  LevelFixture lv(0, 0, Saved({}));
  Finish(lv, 250);
  lv.Run(5.0f);
  ASSERT_TRUE(lv.Click(kRow + "Next"));
  EXPECT_TRUE(Ui()->uiAnim->isOpen());
  EXPECT_EQ(lv.game()->curLevel(), 0);  // swapped while the curtain covers the screen
  lv.Run(1.5f);
  EXPECT_FALSE(Ui()->uiAnim->isOpen());
  EXPECT_FALSE(lv.resultsOpen());
  EXPECT_EQ(lv.game()->curLevel(), 1);
  EXPECT_EQ(Store()->curLevel(), 1);
  EXPECT_TRUE(lv.hud()->bottomLeft->activeSelf());
  EXPECT_EQ(lv.engine->clock().timeScale, 1.0f);
}

TEST(UIFinalTest, RetryPlaysTheSameLevelAgain) {
  LevelFixture lv(0, 0, Saved({}));
  game::Player* before = lv.player();
  eng::Camera* world = lv.game()->cam->node()->GetComponent<eng::Camera>();
  ASSERT_NE(world, nullptr);
  EXPECT_FALSE(world->holdsPicture());
  Finish(lv, 150);
  lv.Run(3.0f);
  // The stage stands still behind the results: its camera shows one picture.
  EXPECT_TRUE(world->holdsPicture());
  ASSERT_TRUE(lv.Click(kRow + "Retry"));
  lv.Run(1.5f);
  EXPECT_FALSE(lv.resultsOpen());
  EXPECT_FALSE(world->holdsPicture());
  EXPECT_EQ(lv.game()->curLevel(), 0);
  EXPECT_NE(lv.player(), before);  // a new ninja on the launch spot
  EXPECT_EQ(lv.player()->state(), game::PlayerState::Stand);
  const auto& sent = lv.host->analytics();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()[1], "level_start_1");
}

TEST(UIFinalTest, HomeShowsTheLoadingOverlayAndGoesToTheMainMenu) {
  LevelFixture lv(0, 0, Saved({}));
  Finish(lv, 250);
  lv.Run(3.0f);
  // The button's handler as the click runs it, so the overlay can be seen before the
  // level scene gives way at the end of the frame.
  lv.results()->OnMessage("OnBtnHomeClick", "");
  EXPECT_TRUE(Ui()->uiLoading->isOpen());
  lv.Frames(1);
  EXPECT_EQ(lv.engine->scenes().activeIndex(), game::GameMain::SCENE_LOADING);
  lv.RunUntilScene(game::GameMain::SCENE_MAIN_MENU, 5);
  EXPECT_EQ(lv.engine->scenes().activeIndex(), game::GameMain::SCENE_MAIN_MENU);
  EXPECT_FALSE(game::GameMain::Instance()->isUnlockBack);
}

TEST(UIFinalTest, TheUnlockButtonShowsWithEnoughGoldAndLeadsToTheCharacters) {
  struct Case {
    int gold;
    bool shown;
  };
  // 200 gold pays for the first random unlock of a character.
  for (const Case& c : {Case{199, false}, Case{200, true}}) {
    SCOPED_TRACE(c.gold);
    LevelFixture lv(0, 0, Saved({{"Gold", c.gold}, {"LevelInfo_0_0", std::string("1,250,0,0,0")}}));
    Finish(lv, 280);  // a new best worth no gold: the balance stays
    lv.Run(3.0f);
    game::UIFinal* f = lv.results();
    EXPECT_EQ(Shown(f->btnUnlockCha), c.shown);
    EXPECT_NEAR(f->bottomBtn->transform()->localPosition().x, c.shown ? 64 : 0, 1e-4);
    if (!c.shown) continue;
    lv.results()->OnMessage("OnBtnUnlockClick", "");
    EXPECT_TRUE(Ui()->uiLoading->isOpen());
    EXPECT_TRUE(game::GameMain::Instance()->isUnlockBack);
    lv.RunUntilScene(game::GameMain::SCENE_MAIN_MENU, 5);
    EXPECT_EQ(lv.engine->scenes().activeIndex(), game::GameMain::SCENE_MAIN_MENU);
  }
}

// The first final of the game passed for the first time, never rated: next, retry
// and home each ask for a rating first, and closing it goes on with that choice.
TEST(UIFinalTest, TheRatingDialogComesFirstAndClosingItGoesOn) {
  for (const char* button : {"Retry", "Next"}) {
    SCOPED_TRACE(button);
    LevelFixture lv(0, 6, Saved({{"LevelInfo_0_6", std::string("1,0,0,0,0")}}));
    lv.CloseHint();
    Finish(lv, 250);
    lv.Run(4.0f);
    game::UIFinal* f = lv.results();
    ASSERT_TRUE(f->shouldShowUIRate());
    ASSERT_TRUE(lv.Click(kRow + button));
    auto* rate = dynamic_cast<game::UIPlaceholder*>(Ui()->uiRate.get());
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->isOpen());
    EXPECT_FALSE(Ui()->uiAnim->isOpen());
    rate->Back();
    if (std::string(button) == "Retry") {
      EXPECT_TRUE(Ui()->uiAnim->isOpen());
      lv.Run(1.5f);
      EXPECT_FALSE(lv.resultsOpen());
      EXPECT_EQ(lv.game()->curLevel(), 6);
    } else {
      // After a final the next stage loads behind the loading overlay.
      EXPECT_TRUE(Ui()->uiLoading->isOpen());
      lv.RunUntilScene(game::GameMain::SCENE_MAIN_MENU, 5);
      EXPECT_EQ(Store()->curStage(), 1);
    }
  }
}

// Only the first stage is built so far: the stages that never ask cannot be played yet.
TEST(UIFinalTest, NoRatingOnceRatedOrOnAFinalPassedBefore) {
  struct Case {
    const char* key;
    eng::Prefs::Value value;
  };
  for (const Case& c : {Case{"HasRated", 1}, Case{"LevelInfo_1_0", std::string("1,0,0,0,0")}}) {
    SCOPED_TRACE(c.key);
    LevelFixture lv(0, 6, Saved({{"LevelInfo_0_6", std::string("1,0,0,0,0")}, {c.key, c.value}}));
    lv.CloseHint();
    Finish(lv, 250);
    EXPECT_FALSE(lv.results()->shouldShowUIRate());
  }
}

}  // namespace
