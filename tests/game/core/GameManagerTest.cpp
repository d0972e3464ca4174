#include <gtest/gtest.h>

#include <string>

#include "game/core/ForBTest.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

// Survival and failure reports ("level_survive_N", "level_fail_N") sent so far.
int OutcomeReports(const LevelFixture& lv) {
  int n = 0;
  for (const auto& a : lv.host->analytics()) {
    if (a[1].rfind("level_survive", 0) == 0 || a[1].rfind("level_fail", 0) == 0) ++n;
  }
  return n;
}

TEST(GameManagerTest, OnlyAttemptsOutsideTheSixJumpFinalReportSurvivalOrFailure) {
  LevelFixture lv(0, 5);
  game::GameManager* g = lv.game();
  g->TryEnd();  // the attempt at the last numbered level
  EXPECT_EQ(OutcomeReports(lv), 1);
  g->bTest = nullptr;  // this stage's final is now the six-jump run
  g->NextLevel();
  lv.CloseHint();
  ASSERT_TRUE(g->is3Missions());
  for (int station = 0; station <= game::GameManager::LAST_STATION; ++station) {
    ASSERT_EQ(g->curLevel(), station);
    g->TryEnd();
    lv.Frames(1);
  }
  EXPECT_TRUE(lv.resultsOpen());
  EXPECT_EQ(OutcomeReports(lv), 1);
}

}  // namespace
