#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "support/TempDir.h"

using namespace game;

namespace {

// The real boot scene on a preference file of the test's own, with a desktop host.
class GameMainTest : public ::testing::Test {
 protected:
  GameMainTest() { eng::Log::SetEcho(false); }
  ~GameMainTest() override {
    engine.reset();
  }

  void Boot() {
    engine.reset();
    eng::EngineConfig config;
    config.prefsPath = dir.File("prefs.db");
    engine = std::make_unique<eng::Engine>(config);
    auto h = std::make_unique<eng::DesktopHost>();
    host = h.get();
    engine->SetHost(std::move(h));
    engine->scenes().LoadNow(0);
  }
  void Run(float seconds) { engine->Run(seconds); }
  int Scene() const { return engine->scenes().activeIndex(); }
  int CountAnalytics(const std::string& name, const std::string& value) const {
    return static_cast<int>(std::count_if(host->analytics().begin(), host->analytics().end(),
                                          [&](const auto& t) { return t[1] == name && t[2] == value; }));
  }
  GameMain& Main() { return *GameMain::Instance(); }
  // Boots past the first launch, then starts again so that the menu is reached.
  void BootReturningPlayer() {
    Boot();
    Run(0.1f);
    Boot();
    Run(1.0f);
  }

  testsupport::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopHost* host = nullptr;
};

TEST_F(GameMainTest, FirstLaunchGoesToTheTutorialAndLogsFirstUseOnce) {
  Boot();
  Run(0.1f);
  EXPECT_EQ(Scene(), GameMain::SCENE_TUTORIAL);
  EXPECT_TRUE(Main().isFirstTutorial);
  EXPECT_FALSE(Main().isFirstLoading);
  EXPECT_EQ(CountAnalytics("firstUse", "1"), 1);
  Boot();
  Run(0.1f);
  EXPECT_EQ(CountAnalytics("firstUse", "1"), 0);
  EXPECT_EQ(Scene(), GameMain::SCENE_LOADING);
  EXPECT_EQ(Main().targetLevel, GameMain::SCENE_MAIN_MENU);
}

TEST_F(GameMainTest, OnlyTheFirstPassThroughTheLoadingScenePauses) {
  Boot();
  Run(0.1f);
  Boot();
  Run(0.5f);
  EXPECT_EQ(Scene(), GameMain::SCENE_LOADING);  // still paused
  Run(0.2f);
  EXPECT_EQ(Scene(), GameMain::SCENE_MAIN_MENU);
  // The menu can still tell its first entry after start-up.
  EXPECT_TRUE(Main().isFirstLoading);
  Main().GoToMainMenu();
  Run(2.0f / 60);  // the loading scene, then the menu at once
  EXPECT_EQ(Scene(), GameMain::SCENE_MAIN_MENU);
  EXPECT_FALSE(Main().isFirstLoading);
}

TEST_F(GameMainTest, EnteringTheLastFinalLoadsItsSceneThroughLoading) {
  BootReturningPlayer();
  Main().EnterLevel(16, 6);
  Run(1.0f / 60);
  EXPECT_EQ(Scene(), GameMain::SCENE_LOADING);
  Run(2.0f / 60);
  EXPECT_EQ(Scene(), 20);
  EXPECT_EQ(PrefsManager::Instance()->curStage(), 16);
  EXPECT_EQ(PrefsManager::Instance()->curLevel(), 6);
  // Completing the last stage stays on it.
  Main().FirstCompleteScene();
  EXPECT_EQ(Main().curScene, 16);
  EXPECT_EQ(Main().curLevel, 0);
  Run(3.0f / 60);
  EXPECT_EQ(Scene(), GameMain::SCENE_MAIN_MENU);
}

TEST_F(GameMainTest, ALevelThatDoesNotExistIsRefusedAndTheGameStaysWhereItIs) {
  BootReturningPlayer();
  Main().EnterLevel(1, 2);
  Run(3.0f / 60);
  ASSERT_EQ(Scene(), 5);
  struct Case {
    int stage, level;
    const char* error;
  };
  for (const Case& c : {Case{99, 0, "EnterLevel refused: there is no stage 99 level 0"},
                        Case{-4, 0, "EnterLevel refused: there is no stage -4 level 0"},
                        Case{17, 0, "EnterLevel refused: there is no stage 17 level 0"},
                        Case{0, 7, "EnterLevel refused: there is no stage 0 level 7"},
                        Case{0, -1, "EnterLevel refused: there is no stage 0 level -1"}}) {
    eng::LogCapture log;
    Main().EnterLevel(c.stage, c.level);
    Run(3.0f / 60);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(Scene(), 5) << c.error;
    EXPECT_EQ(Main().curScene, 1);
    EXPECT_EQ(Main().curLevel, 2);
    EXPECT_EQ(Main().targetLevel, 5);
    EXPECT_EQ(engine->prefs().GetInt("CurStage"), 1);
    EXPECT_EQ(engine->prefs().GetInt("CurLevel"), 2);
  }
}

TEST_F(GameMainTest, InterstitialsWaitThirtySecondsAndThenFollowThePacing) {
  BootReturningPlayer();
  EXPECT_TRUE(Main().isGameStart);
  EXPECT_FALSE(Main().TryShowAD(1));
  Run(29.0f);
  EXPECT_FALSE(Main().canShowAD());
  Run(1.0f);
  ASSERT_TRUE(Main().canShowAD());
  // 31 s after the game start, 60 s have not passed since it: three ended attempts are not enough.
  Main().mStopCount = 3;
  const size_t before = host->analytics().size();
  EXPECT_FALSE(Main().TryShowAD(1));
  EXPECT_EQ(host->analytics().size(), before);
  // Four let it through; with nothing ready the counters stay.
  Main().mStopCount = 4;
  EXPECT_FALSE(Main().TryShowAD(4));
  EXPECT_EQ(CountAnalytics("ad_page", "ad"), 1);
  EXPECT_EQ(CountAnalytics("ad_page_test", "retryInGame"), 1);
  EXPECT_EQ(CountAnalytics("ad_page", "adReady"), 0);
  EXPECT_EQ(Main().mStopCount, 4);
  host->state().interstitialReady = true;
  EXPECT_TRUE(Main().TryShowAD(2));
  EXPECT_EQ(CountAnalytics("ad_page", "adReady"), 1);
  EXPECT_EQ(CountAnalytics("ad_page_sum", "1"), 1);
  EXPECT_EQ(Main().mStopCount, 0);
  EXPECT_EQ(host->calls().back(), "internalShowAdsInterstitial");
  // Right after an advert: refused until 60 s have passed.
  EXPECT_FALSE(Main().TryShowAD(2));
  Run(60.5f);
  EXPECT_TRUE(Main().TryShowAD(3));
}

TEST_F(GameMainTest, AVideoCountsAsAnAdvertFifteenSecondsAfterItStarted) {
  BootReturningPlayer();
  Run(31.0f);
  host->state().interstitialReady = true;
  Main().ShowVideoAD();
  EXPECT_EQ(host->calls().back(), "internalShowVideoAds");
  Run(74.0f);
  EXPECT_FALSE(Main().TryShowAD(1));  // 74 s after the video started
  Run(1.5f);
  EXPECT_TRUE(Main().TryShowAD(1));  // past 75 s
  Main().ShowVideoAD();
  Main().mStopCount = 4;
  EXPECT_TRUE(Main().TryShowAD(1));  // four ended attempts let it through at once
}

TEST_F(GameMainTest, ReturningFinalistsSendTheRetentionEvents) {
  BootReturningPlayer();
  // The whole last stage is open.
  for (int level = 0; level < 7; ++level) engine->prefs().SetString("LevelInfo_16_" + std::to_string(level), "1,0,0,0,0");
  Main().EnterLevel(16, 6);  // reaching the last final sets the flag
  Run(0.2f);
  EXPECT_TRUE(PrefsManager::Instance()->hasEnterFinal());
  Boot();
  Run(0.1f);
  EXPECT_EQ(CountAnalytics("user", "return"), 1);
  EXPECT_EQ(CountAnalytics("user", "firstReturn"), 1);
  Run(1.0f);
  Main().EnterLevel(16, 6);
  Main().EnterLevel(16, 6);
  EXPECT_EQ(CountAnalytics("user", "play"), 2);
  // Once per installation: it went with the entry of the previous run.
  EXPECT_EQ(CountAnalytics("user", "firstPlay"), 0);
  EXPECT_EQ(CountAnalytics("user", "returnPlay"), 1);
}

TEST_F(GameMainTest, WithoutAControllerTheDefaultsApply) {
  eng::Engine e;
  EXPECT_EQ(GameMain::Instance(), nullptr);
  EXPECT_EQ(GameMain::TestType(), 2);
  EXPECT_FALSE(GameMain::UseSimpleLevel());
}

TEST_F(GameMainTest, TheHostsExperimentValuesAreReadAtStart) {
  engine.reset();
  eng::EngineConfig config;
  config.prefsPath = dir.File("prefs.db");
  engine = std::make_unique<eng::Engine>(config);
  auto h = std::make_unique<eng::DesktopHost>();
  h->state().testType = 5;
  h->state().levelType = 2;
  engine->SetHost(std::move(h));
  engine->scenes().LoadNow(0);
  Run(0.1f);
  EXPECT_EQ(GameMain::TestType(), 5);
  EXPECT_TRUE(GameMain::UseSimpleLevel());
  // The simple level set was loaded.
  ASSERT_NE(Data::GetLevel(0, 0), nullptr);
}

}  // namespace
