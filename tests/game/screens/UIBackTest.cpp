/*
 * Checks the dialog that asks whether to leave a level: what it shows, how it stops time and where
 * its two buttons lead. The fixture tests boot a real level, write a best score and a mission
 * result into its record and then open the dialog, whose marks are compared with that record and
 * the level's table row. One further test runs a bare engine without the store, and the last runs
 * the game binary and reads its JSON report. The flow tests watch the global time scale, which is
 * 0 while the dialog is open and 1 once play resumes or the level is left.
 */
#include "game/screens/UIBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "game/data/PrefsManager.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"

using testsupport::LevelFixture;

namespace {

constexpr const char* kNo = "UI/UIBack/Panel/Buttons/No";
constexpr const char* kYes = "UI/UIBack/Panel/Buttons/Yes";

// A finger taps the widget at `path` (from the scene root), which must be on screen.
void Click(LevelFixture& lv, const std::string& path) { ASSERT_TRUE(lv.Click(path)) << path; }

// Reads the node's own flag, so a hidden parent does not matter; a null reference counts as
// hidden.
bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeSelf(); }
// A null label gives a text that fails the comparison instead of crashing the test.
std::string Text(const eng::Ref<eng::Label>& l) { return l ? l->text() : "<none>"; }
float LocalY(const eng::Node* n) { return n->transform()->localPosition().y; }

// The cast is unchecked: it relies on the manager existing and on uiBack holding a UIBack.
game::UIBack* Back() { return static_cast<game::UIBack*>(game::UIManager::Instance()->uiBack.get()); }

// Matches the whole method name anywhere in the recorded calls, so it says nothing about order or
// how often.
bool Called(const LevelFixture& lv, const std::string& method) {
  const auto& calls = lv.host->calls();
  return std::find(calls.begin(), calls.end(), method) != calls.end();
}

class UIBackTest : public ::testing::Test {
 protected:
  // Opens the dialog on 1-2 with this best score and first mission.
  game::UIBack* OpenWith(int best, bool mission) {
    // A reference, so the setters change the store's own record; they must run before the dialog
    // opens on it.
    game::LevelInfo& record = game::PrefsManager::Instance()->curLevelInfo();
    record.SetMaxScore(best);
    record.SetSpecial(0, mission);
    game::UIManager::Instance()->ShowUIBack();
    return Back();
  }
  // Dereferences without a null check, so the level table must have loaded.
  const game::Level& row() const { return *game::PrefsManager::Instance()->curLevelData(); }

  // Indices count from zero: stage 0, level 1 is 1-2. Each test gets a fresh level, as gtest
  // builds a new fixture object for it.
  LevelFixture lv{0, 1};
};

TEST_F(UIBackTest, ItPausesTheGameAndPopsInOnUnscaledTime) {
  game::UIBack* back = OpenWith(0, false);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isOpen());
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(back->panel->transform()->localScale().x, 0.5f);
  // The time scale is 0 here, so a tween on scaled time would still be at 0.5 after this run.
  lv.Run(0.45f);
  EXPECT_NEAR(back->panel->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

// The medal and the reached marks follow the best score; the first mission's marks
// and medal follow its record.
TEST_F(UIBackTest, TheMarksAndMedalsFollowTheBestScoreAndTheMission) {
  struct Case {
    const char* what;
    int best;  // -1: score2 - 1, -2: score2, -3: score3
    bool mission;
    bool rank1, rank2;
    const char* medal;  // null: hidden
  };
  const std::vector<Case> cases = {
      {"below the pass mark", -1, false, false, false, nullptr},
      {"exactly the pass mark", -2, true, true, false, "icon_score03"},
      {"exactly the top mark", -3, false, true, true, "icon_score02"},
  };
  for (const Case& c : cases) {
    // The codes are resolved here because the thresholds come from the level table: with a score2
    // of 200, -1 becomes 199. Any code other than -1 and -2 means score3.
    const int best = c.best == -1 ? row().score2 - 1 : c.best == -2 ? row().score2 : row().score3;
    game::UIBack* back = OpenWith(best, c.mission);
    EXPECT_EQ(Text(back->score1), std::to_string(row().score2)) << c.what;
    EXPECT_EQ(Text(back->score2), std::to_string(row().score3)) << c.what;
    EXPECT_EQ(Shown(back->rank1), c.rank1) << c.what;
    EXPECT_EQ(Shown(back->rank2), c.rank2) << c.what;
    EXPECT_EQ(Shown(back->medal1), c.medal != nullptr) << c.what;
    if (c.medal) {
      EXPECT_EQ(back->medal1->GetComponent<eng::Sprite>()->spriteName(), c.medal) << c.what;
    }
    EXPECT_EQ(Text(back->mission1), row().challenge1) << c.what;
    EXPECT_EQ(Shown(back->complete1), c.mission) << c.what;
    EXPECT_EQ(Shown(back->unComplete1), !c.mission) << c.what;
    EXPECT_EQ(Shown(back->medal2), c.mission) << c.what;
    // Closes the dialog so that the next case opens it anew with its own record.
    back->Back();
  }
}

TEST_F(UIBackTest, ANormalLevelShowsOneMissionOnTheSmallerBacking) {
  game::UIBack* back = OpenWith(row().score3, true);
  EXPECT_EQ(back->bg1->width(), 918);
  EXPECT_EQ(back->bg1->height(), 532);
  // Centred at 72 and 532 high, the backing spans 338 down to 72 - 266 = -194, the edge the
  // buttons are held against below.
  EXPECT_EQ(LocalY(back->bg1->node()), 72);
  EXPECT_EQ(LocalY(back->panel.get()), -74);
  for (const auto* n : {&back->complete2, &back->unComplete2, &back->complete3, &back->unComplete3}) {
    EXPECT_FALSE(Shown(*n));
  }
  EXPECT_FALSE(back->mission2->node()->activeSelf());
  EXPECT_FALSE(back->mission3->node()->activeSelf());
  // The buttons stay inside the backing, clear of its lower edge.
  EXPECT_GT(LocalY(back->buttons.get()), 72 - 532 / 2.0f);
}

TEST_F(UIBackTest, AMissionTooLongForOneLineReadsAsTwo) {
  // Only the store moves to another level, and it must do so before opening: the dialog and row()
  // both read the current level from there.
  game::PrefsManager::Instance()->SetCurLevel(15, 3);
  game::UIBack* back = OpenWith(0, false);
  const std::string shown = Text(back->mission1);
  // The wrap may only turn a space into a line break, so undoing it must give back the table's
  // text; exactly one break means two lines.
  std::string joined = shown;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_EQ(joined, row().challenge1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);
  EXPECT_LE(back->mission1->printedSize().x, back->mission1->width());
}

TEST_F(UIBackTest, NoAndTheBackKeyResumePlay) {
  OpenWith(0, false);
  Click(lv, kNo);
  EXPECT_FALSE(Back()->isOpen());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_TRUE(Called(lv, "internalHideAdsBanner"));
  OpenWith(0, false);
  // A queued key takes effect when a frame runs, hence the single frame before the checks.
  lv.engine->input().QueueKey(eng::Key::Back);
  lv.Frames(1);
  EXPECT_FALSE(Back()->isOpen());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // Still the level's scene: closing the dialog must not leave it.
  EXPECT_EQ(lv.engine->scenes().activeIndex(), 4);
}

TEST_F(UIBackTest, YesWithoutAnInterstitialLeavesForTheMainMenuAtOnce) {
  OpenWith(0, false);
  Click(lv, kYes);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  lv.RunUntilScene(2, 3);
  EXPECT_EQ(lv.engine->scenes().activeIndex(), 2);
  EXPECT_FALSE(Called(lv, "internalShowAdsInterstitial"));
}

TEST_F(UIBackTest, YesWithAnInterstitialLeavesWhenItCloses) {
  game::GameMain* main = game::GameMain::Instance();
  main->CanShowAD();  // past the first half minute, and enough attempts since the last advert
  main->mStopCount = 4;
  lv.host->state().interstitialReady = true;
  OpenWith(0, false);
  EXPECT_TRUE(Called(lv, "internalShowAdsBanner"));
  Click(lv, kYes);
  Click(lv, kYes);  // a second press while the advert shows asks for nothing more
  // Counted rather than searched for, since a second request would also satisfy Called.
  EXPECT_EQ(std::count(lv.host->calls().begin(), lv.host->calls().end(), "internalShowAdsInterstitial"), 1);
  // Until the host reports the advert closed, the level must stay loaded, paused and under the
  // dialog.
  lv.Run(0.5f);
  EXPECT_EQ(lv.engine->scenes().activeIndex(), 4);
  EXPECT_TRUE(Back()->isOpen());
  EXPECT_EQ(eng::Time::timeScale(), 0);
  lv.host->PostMessage("Platform", "InterstitialAdClosedCallBack", "");
  lv.Frames(1);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // Either the scene has already changed or the loading overlay covers it. The scene is tested
  // first, so the level's UIManager is not touched once that scene has gone.
  EXPECT_TRUE(lv.engine->scenes().activeIndex() != 4 || game::UIManager::Instance()->uiLoading->isOpen());
  lv.RunUntilScene(2, 3);
  EXPECT_EQ(lv.engine->scenes().activeIndex(), 2);
}

// The six-jump final started on its own: no store and no game flow.
TEST(UIBackStandaloneTest, ASixJumpFinalWithoutAStoreShowsThreeEmptyMissionsAndYesOnlyCloses) {
  eng::EngineConfig config;
  config.logEcho = false;
  config.resourceRoots = {DOJOFLIP_TEST_DATA, DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
  auto engine = std::make_unique<eng::Engine>(config);
  engine->scenes().LoadNow(0);
  engine->Run(0.5f);
  game::GameManager* g = game::GameManager::Instance();
  // Six advances from the first level reach the final; the assertion below stops the test if they
  // do not.
  for (int i = 0; i < 6; ++i) g->NextLevel();
  ASSERT_TRUE(g->is3Missions());
  game::UIManager::Instance()->ShowUIBack();
  game::UIBack* back = Back();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  // Without a store there is no row or record to read, so both marks fall back to 0 and the three
  // missions show as not done.
  EXPECT_EQ(Text(back->score1), "0");
  EXPECT_EQ(Text(back->score2), "0");
  for (const auto* n : {&back->rank1, &back->rank2, &back->medal1, &back->medal2, &back->complete1, &back->complete2,
                        &back->complete3}) {
    EXPECT_FALSE(Shown(*n));
  }
  for (const auto* n : {&back->unComplete1, &back->unComplete2, &back->unComplete3}) EXPECT_TRUE(Shown(*n));
  EXPECT_TRUE(back->mission2->node()->activeSelf());
  EXPECT_TRUE(back->mission3->node()->activeSelf());
  // The taller backing grows downwards only: 40 + 298 keeps the top at 338, as on a normal level,
  // while the bottom drops from -194 to -258.
  EXPECT_EQ(back->bg1->height(), 596);
  EXPECT_EQ(LocalY(back->bg1->node()), 40);
  EXPECT_EQ(LocalY(back->panel.get()), -42);
  EXPECT_GT(LocalY(back->buttons.get()), 40 - 596 / 2.0f);
  // With no game flow to lead to the menu, Yes just closes the dialog and restarts time.
  back->OnBtnYesClick();
  EXPECT_FALSE(back->isOpen());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  engine.reset();
}

// A file that cannot be opened gives an empty string, on which the JSON parser throws.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// End to end through the game's command line: ask to leave, stay, ask again and leave.
TEST(UIBackScenarioTest, TheLeaveScenarioPausesResumesAndLeavesForTheMenu) {
  // The preferences go here too, so progress saved elsewhere cannot alter the run; the directory
  // must outlive the reading of the report.
  testsupport::TempDir dir;
  const std::string scenario = std::string(DOJOFLIP_TEST_DATA) + "/../scenarios/level_back.json";
  const std::string cmd = std::string(DOJOFLIP_BINARY) + " --headless --scenario " + scenario + " --report " +
                          dir.File("r.json") + " --prefs " + dir.File("prefs.db") + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  const auto& s = r["snapshots"];
  ASSERT_EQ(s.size(), 4u);
  auto open = [](const nlohmann::json& snap, const char* screen) {
    return std::find(snap["screens"].begin(), snap["screens"].end(), screen) != snap["screens"].end();
  };
  // Snapshot 0 is taken with the dialog open, 1 after staying and 3 after leaving.
  EXPECT_EQ(s[0]["scene"], 4);
  EXPECT_TRUE(open(s[0], "UIBack"));
  EXPECT_EQ(s[0]["timeScale"], 0.0);
  EXPECT_FALSE(open(s[1], "UIBack"));
  EXPECT_EQ(s[1]["timeScale"], 1.0);
  EXPECT_EQ(s[1]["scene"], 4);
  EXPECT_EQ(s[3]["scene"], 2);
  EXPECT_EQ(r["scene"], 2);
  EXPECT_EQ(r["timeScale"], 1.0);
  EXPECT_TRUE(r["log"].empty()) << r["log"].dump();
}

}  // namespace
