#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ForBTest.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/world/Spawn.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

TEST(FinalsTest, TheSingleJumpFinalPlaysFromSpawnSixWithItsBounceProps) {
  LevelFixture lv(0, 6);
  lv.CloseHint();
  game::GameManager* g = lv.game();
  EXPECT_TRUE(g->isFinal());
  EXPECT_TRUE(g->isBTest());
  EXPECT_FALSE(g->is3Missions());
  EXPECT_EQ(g->curLevel(), 6);
  EXPECT_TRUE(g->bTest->bounce->activeInHierarchy());
  // The last unlocked level (passing it unlocks the next one), passed at its second mark.
  game::PrefsManager* prefs = game::PrefsManager::Instance();
  EXPECT_TRUE(prefs->isLastUnlock());
  const game::Level* row = prefs->curLevelData();
  ASSERT_NE(row, nullptr);
  EXPECT_GT(row->score2, 0);
  // Hold long enough to reach the trampoline, tuck through the bounce, open to land.
  lv.Jump(1.3f, 0.4f, 1.0f);
  // Scored past its second mark, the final earns the chest; the chest screen is a
  // placeholder in this build, so the level goes on to the results and the
  // placeholder never opens.
  ASSERT_TRUE(lv.RunUntilLevelEnd(12));
  EXPECT_GE(g->GetScore(), row->score2);
  EXPECT_TRUE(lv.resultsOpen());
  EXPECT_FALSE(lv.chestOpen());
  game::Player* p = lv.player();
  EXPECT_TRUE(p->isLand());
  EXPECT_EQ(p->flipCount(), 3);
  EXPECT_TRUE(p->onlyUseFoot());
  EXPECT_TRUE(g->IsMissionSuccess(1));  // feet-only bounce, then a landing
}

// A stage whose final is the six-jump run, started on its own.
class SixJumpFinalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = {DOJOFLIP_TEST_DATA, DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    engine = std::make_unique<eng::Engine>(config);
    engine->scenes().LoadNow(0);
    Run(1.0f);
  }
  void TearDown() override {
    engine.reset();
  }
  void Run(float s) { engine->Run(s); }
  game::GameManager* Game() { return game::GameManager::Instance(); }
  bool ResultsOpen() {
    game::UIManager* ui = game::UIManager::Instance();
    return ui->uiFinal->isOpen();
  }
  // A plain jump, then until the attempt has ended (2 s after touching down).
  void PlainAttempt() {
    Game()->TouchDown();
    Run(0.3f);
    Game()->TouchUp();
    Run(5.5f);
  }
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SixJumpFinalTest, StationsRunWithoutResultsAndMarksCarryOver) {
  game::GameManager* g = Game();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->isNormal());  // no game-flow controller: standalone
  for (int i = 0; i < 6; ++i) g->NextLevel();
  EXPECT_TRUE(g->isFinal());
  EXPECT_TRUE(g->is3Missions());
  EXPECT_EQ(g->curLevel(), 0);
  Run(1.0f);
  g->mission()->HeadShot();  // a mark raised at the first station
  for (int station = 0; station < 5; ++station) {
    PlainAttempt();
    EXPECT_EQ(g->curLevel(), station + 1);
    EXPECT_FALSE(ResultsOpen()) << "results after station " << station;
    EXPECT_TRUE(g->mission()->marks.headShot) << "marks kept at station " << station;
  }
  const int before = g->GetScore();
  EXPECT_GT(before, 0);  // the run's score adds up over the stations
  PlainAttempt();
  EXPECT_TRUE(ResultsOpen());
  EXPECT_GT(g->GetScore(), before);
}

TEST_F(SixJumpFinalTest, ARetryInTheSixJumpFinalStartsOverWithClearedMarks) {
  game::GameManager* g = Game();
  for (int i = 0; i < 6; ++i) g->NextLevel();
  Run(1.0f);
  PlainAttempt();
  PlainAttempt();
  EXPECT_EQ(g->curLevel(), 2);
  g->mission()->PassHole();
  g->TryRetry();
  EXPECT_EQ(g->curLevel(), 0);
  EXPECT_FALSE(g->mission()->marks.passHole);
  EXPECT_EQ(g->GetScore(), 0);
  EXPECT_TRUE(g->spawns[0]->node()->activeSelf());
  EXPECT_FALSE(g->spawns[2]->node()->activeSelf());
}

TEST_F(SixJumpFinalTest, StandaloneTheSpawnMakesTheControllersNinja) {
  game::GameManager* g = Game();
  ASSERT_NE(g->curPlayer(), nullptr);
  EXPECT_EQ(g->curPlayer()->node()->name(), "Ninja_01");
  // Without a game-flow controller no mission test succeeds.
  g->TouchDown();
  Run(2.5f);
  EXPECT_FALSE(g->IsMissionSuccess(1));
}

TEST_F(SixJumpFinalTest, TheSeaTurnsAndItsWavesRunBackForEachLevelAndStation) {
  game::GameManager* g = Game();
  ASSERT_NE(g->sea.get(), nullptr);
  eng::Transform* sea = g->sea->transform();
  eng::Material* water = g->sea->GetComponent<eng::MeshRenderer>()->material();
  // Turned: 180 degrees with the waves running forwards; else unturned, waves backwards.
  const auto expectTurned = [&](bool turned, const std::string& when) {
    SCOPED_TRACE(when);
    const eng::Vec3 ahead = sea->rotation() * eng::Vec3(0, 0, 1);
    EXPECT_NEAR(ahead.z, turned ? -1 : 1, 1e-4f);
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    const float sign = turned ? 1 : -1;
    EXPECT_FLOAT_EQ(water->GetFloat("_WaveSpeed1"), 0.08f * sign);
    EXPECT_FLOAT_EQ(water->GetFloat("_WaveSpeed2"), 0.2f * sign);
    EXPECT_FLOAT_EQ(water->GetFloat("_WaveSpeed3"), 0.3f * sign);
  };
  expectTurned(true, "level 0 at start");
  struct Step {
    const char* when;
    bool turned;
  };
  for (const Step& step : {Step{"level 1", false}, Step{"level 2", false}, Step{"level 3", true},
                           Step{"level 4", true}, Step{"level 5", true}, Step{"the final's first station", true},
                           Step{"station 1", false}, Step{"station 2", false}}) {
    g->NextLevel();
    expectTurned(step.turned, step.when);
  }
  EXPECT_TRUE(g->isFinal());
  g->TryRetry();  // the six-jump run starts over at its first station
  expectTurned(true, "the final started over");
}

TEST(GainerTest, TheTutorialNinjaNeverFlipsTheOtherWay) {
  LevelFixture lv(0, 0, true);
  EXPECT_TRUE(lv.player()->isGainer);
  eng::Node::Create("Tutorial")->AddComponent<game::TutorialManager>();
  lv.game()->Retry();
  lv.Frames(2);
  EXPECT_FALSE(lv.player()->isGainer);
}

}  // namespace
