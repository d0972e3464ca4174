#include <gtest/gtest.h>

#include "game/data/ProgressRepair.h"
#include "tests/game/data/SavedGameFixture.h"

namespace game::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;
using Triples = std::vector<eng::DesktopHost::Triple>;

std::string Unlocked(int score, const char* missions = "0,0,0") {
  return "1," + std::to_string(score) + "," + missions;
}

// What the stage 8 final's migration makes of a score at or past its fixed upper bound
// (790) and of one between its bounds (495 to 789), in the shipped table's marks.
int PastThreeStars() { return Data::GetLevel(8, 6)->score3 + 10; }
int BetweenPassAndThreeStars() {
  const Level& r = *Data::GetLevel(8, 6);
  return (r.score2 + r.score3) / 2;
}

// Unless a test seeds the marks, the saved game is a player's of an earlier version:
// neither migration is recorded.
class ProgressRepairTest : public SavedGameFixture {
 protected:
  // The start-up of a run: the records are read, then repaired.
  LevelProgress& StartRun(bool firstLaunch = false) {
    LevelProgress& p = ReadProgress();
    ClearAnalytics();
    ProgressRepair(p).Run(firstLaunch);
    return p;
  }
  void NextRun() {
    StartEngine();
    StartRun();
  }
};

// ---------------------------------------------------------------- stage 8 and 9 finals

TEST_F(ProgressRepairTest, Stage8FinalIsRescaledIntoTheShippedThresholds) {
  Data::Init(false);
  // A copy: every start reloads the tables.
  const Level r = *Data::GetLevel(8, 6);
  struct Case {
    int before, after;
  };
  const Case cases[] = {{790, r.score3 + 10},
                        {5000, r.score3 + 10},
                        {789, (r.score2 + r.score3) / 2},
                        {495, (r.score2 + r.score3) / 2},
                        {494, (r.score1 + r.score2) / 2},
                        {1, (r.score1 + r.score2) / 2},
                        {0, 0}};
  for (const Case& c : cases) {
    StartEngine();
    prefs().DeleteAll();
    SeedLevel(8, 6, Unlocked(c.before));
    LevelProgress& p = StartRun();
    EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, c.after) << c.before;
    EXPECT_EQ(prefs().GetString("LevelInfo_8_6"), Unlocked(c.after)) << c.before;
    EXPECT_EQ(prefs().GetInt("IsNewB", -1), 1);
  }
  // Each band keeps its grade in the shipped row: three stars, two, one.
  EXPECT_GE(r.score3 + 10, r.score3);
  EXPECT_GE((r.score2 + r.score3) / 2, r.score2);
  EXPECT_LT((r.score2 + r.score3) / 2, r.score3);
  EXPECT_GE((r.score1 + r.score2) / 2, r.score1);
  EXPECT_LT((r.score1 + r.score2) / 2, r.score2);
}

TEST_F(ProgressRepairTest, TheFinalsMigrationRunsOnceAndCollapsesTheMissions) {
  SeedLevel(8, 6, Unlocked(790, "1,1,0"));
  SeedLevel(9, 6, Unlocked(100, "1,1,1"));
  LevelProgress& p = StartRun();
  const int migrated = PastThreeStars();
  EXPECT_EQ(*p.GetLevelInfo(8, 6), LevelInfo::ConstructFormString(Unlocked(migrated, "0,1,0")));
  EXPECT_TRUE(p.GetLevelInfo(9, 6)->special1);
  EXPECT_TRUE(p.isNewB());

  NextRun();
  EXPECT_EQ(prefs().GetString("LevelInfo_8_6"), Unlocked(migrated, "0,1,0"));
  EXPECT_EQ(progress->GetLevelInfo(8, 6)->maxScore, migrated);
}

TEST_F(ProgressRepairTest, TheFinalsMigrationUsesFixedBoundsWhateverTheTableSays) {
  UseTables({{"Level_B", LevelTable({{8, 6, 100, 200, 300}, {9, 6, 1000, 2000, 3000}})}});
  struct Case {
    int stage, before, after;
  };
  const Case cases[] = {{8, 790, 310},  {8, 789, 250}, {8, 495, 250},  {8, 494, 150},  {8, 1, 150},
                        {8, 0, 0},      {8, -5, -5},   {9, 600, 3010}, {9, 599, 2500}, {9, 400, 2500},
                        {9, 399, 1500}, {9, 1, 1500},  {9, 0, 0}};
  for (const Case& c : cases) {
    StartEngine();
    prefs().DeleteAll();
    SeedLevel(8, 6, Unlocked(c.stage == 8 ? c.before : 0));
    SeedLevel(9, 6, Unlocked(c.stage == 9 ? c.before : 0));
    LevelProgress& p = StartRun();
    EXPECT_EQ(p.GetLevelInfo(c.stage, 6)->maxScore, c.after) << c.stage << ": " << c.before;
  }
}

TEST_F(ProgressRepairTest, Stage9FinalIsLeftAloneWhileStage8FinalIsLocked) {
  SeedLevel(9, 6, Unlocked(600, "1,0,0"));
  LevelProgress& p = StartRun();
  EXPECT_EQ(*p.GetLevelInfo(9, 6), LevelInfo::ConstructFormString(Unlocked(600, "1,0,0")));
  EXPECT_EQ(prefs().GetString("LevelInfo_9_6"), Unlocked(600, "1,0,0"));
  EXPECT_FALSE(prefs().HasKey("LevelInfo_8_6"));
  EXPECT_EQ(prefs().GetInt("IsNewB", -1), 1);
}

TEST_F(ProgressRepairTest, TheFirstLaunchMarksBothMigrationsDoneWithoutTouchingRecords) {
  SeedLevel(8, 6, Unlocked(790, "1,1,0"));
  SeedLevel(3, 6, Unlocked(999, "1,0,0"));
  AddGameMain(0);
  LevelProgress& p = StartRun(/*firstLaunch=*/true);
  EXPECT_EQ(prefs().GetString("LevelInfo_8_6"), Unlocked(790, "1,1,0"));
  EXPECT_EQ(prefs().GetString("LevelInfo_3_6"), Unlocked(999, "1,0,0"));
  EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, 790);
  EXPECT_TRUE(p.isNewB());
  EXPECT_TRUE(p.isFirstInstall());
}

TEST_F(ProgressRepairTest, AMissingRowLeavesTheFinalsMigrationForALaterStart) {
  // A level table that stops after stage 7.
  std::string shortTable = LevelTable();
  shortTable = shortTable.substr(0, shortTable.find("*,8,0,"));
  UseTables({{"Level_B", shortTable}});
  SeedLevel(8, 6, Unlocked(790));
  LogCapture log;
  LevelProgress& p = StartRun();
  EXPECT_FALSE(p.isNewB());
  EXPECT_FALSE(prefs().HasKey("IsNewB"));
  EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, 790);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Stage 8 final level has no row"));

  UseTables({{"Level_B", LevelTable({{8, 6, 100, 200, 300}})}});
  StartRun();
  EXPECT_EQ(progress->GetLevelInfo(8, 6)->maxScore, 310);
  EXPECT_EQ(prefs().GetInt("IsNewB", -1), 1);
}

// ---------------------------------------------------------------- earlier level set

class OldLevelSetTest : public ProgressRepairTest {
 protected:
  void SetUp() override {
    // Earlier finals 50, 100, 150; current ones 100, 200, 300 (every level).
    std::vector<LevelRow> old;
    for (int s = 0; s < 17; ++s) old.push_back({s, 6, 50, 100, 150});
    UseTables({{"Level_B", LevelTable()}, {"Level", LevelTable(old)}});
    prefs().SetInt(PrefsKey::IS_New_B, 1);
  }
};

TEST_F(OldLevelSetTest, FinalsAreRescaledUpToTheFirstLockedOne) {
  const int before[] = {150, 149, 100, 99, 1, 0};
  const int after[] = {310, 250, 250, 150, 150, 0};
  for (int s = 0; s < 6; ++s) SeedLevel(s, 6, Unlocked(before[s], "1,0,1"));
  // Stage 6's final is locked: stage 7's stays as it is.
  SeedLevel(7, 6, Unlocked(150, "1,0,1"));
  AddGameMain(0);
  LevelProgress& p = StartRun();
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(p.GetLevelInfo(s, 6)->maxScore, after[s]) << "stage " << s;
    EXPECT_FALSE(p.GetLevelInfo(s, 6)->special1) << "stage " << s;
    EXPECT_EQ(prefs().GetString(PrefsKey::LevelInfoKey(s, 6)), Unlocked(after[s], "0,0,1"));
  }
  EXPECT_EQ(prefs().GetString("LevelInfo_7_6"), Unlocked(150, "1,0,1"));
  EXPECT_EQ(prefs().GetInt("IsFirstInstall", -1), 1);

  // Once done, never again.
  StartEngine();
  AddGameMain(0);
  StartRun();
  EXPECT_EQ(progress->GetLevelInfo(0, 6)->maxScore, 310);
}

TEST_F(OldLevelSetTest, OnlyTheFirstTwelveStagesAreMigrated) {
  for (int s = 0; s < 14; ++s) SeedLevel(s, 6, Unlocked(150));
  AddGameMain(1);
  LevelProgress& p = StartRun();
  EXPECT_EQ(p.GetLevelInfo(11, 6)->maxScore, 310);
  EXPECT_EQ(p.GetLevelInfo(12, 6)->maxScore, 150);
  EXPECT_EQ(p.GetLevelInfo(13, 6)->maxScore, 150);
}

TEST_F(OldLevelSetTest, TestGroup2AndAMissingControllerOnlyMarkTheMigrationDone) {
  for (bool withController : {true, false}) {
    StartEngine();
    prefs().DeleteKey("IsFirstInstall");
    SeedLevel(0, 6, Unlocked(150));
    if (withController) AddGameMain(2);
    LevelProgress& p = StartRun();
    EXPECT_EQ(p.GetLevelInfo(0, 6)->maxScore, 150);
    EXPECT_EQ(prefs().GetInt("IsFirstInstall", -1), 1);
  }
}

// ---------------------------------------------------------------- both migrations

TEST_F(ProgressRepairTest, AFinalRescaledByTheStage8MigrationIsNotRescaledByTheLevelSetOne) {
  // A returning player of the earliest version, in a test group that migrates the level set.
  for (int s = 0; s <= 8; ++s) SeedLevel(s, 6, Unlocked(900, "1,1,1"));
  AddGameMain(0);
  LevelProgress& p = StartRun();
  // 900 is past the fixed bound 790: just past three stars of the shipped row, not what
  // a second rescaling against the earlier row (340, 620, 1000) would give.
  const int migrated = PastThreeStars();
  EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, migrated);
  EXPECT_GE(p.GetLevelInfo(8, 6)->maxScore, Data::GetLevel(8, 6)->score3);
  EXPECT_EQ(prefs().GetString("LevelInfo_8_6"), Unlocked(migrated, "1,1,1"));
  EXPECT_EQ(prefs().GetString("RescaledFinals"), "0,1,2,3,4,5,6,7,8");
  EXPECT_TRUE(p.isNewB());
  EXPECT_TRUE(p.isFirstInstall());

  NextRun();
  EXPECT_EQ(progress->GetLevelInfo(8, 6)->maxScore, migrated);
}

TEST_F(ProgressRepairTest, AFinalStaysRescaledOnceWhenTheLevelSetMigrationComesAtALaterStart) {
  // Current finals 100, 200, 300; the earlier set's stage 8 final 340, 620, 1000, and
  // at first an earlier set that stops after stage 2, so that the level-set migration
  // waits for a later start.
  std::vector<LevelRow> old;
  for (int s = 0; s < 17; ++s) old.push_back({s, 6, 50, 100, 150});
  old[8] = {8, 6, 340, 620, 1000};
  std::string partial = LevelTable(old);
  partial = partial.substr(0, partial.find("*,3,0,"));
  UseTables({{"Level_B", LevelTable()}, {"Level", partial}});
  for (int s = 0; s <= 8; ++s) SeedLevel(s, 6, Unlocked(900));
  AddGameMain(0);
  LevelProgress& p = StartRun();
  EXPECT_TRUE(p.isNewB());
  EXPECT_FALSE(p.isFirstInstall());
  EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, 310);
  EXPECT_EQ(p.GetLevelInfo(0, 6)->maxScore, 900);
  EXPECT_EQ(prefs().GetString("RescaledFinals"), "8");

  UseTables({{"Level_B", LevelTable()}, {"Level", LevelTable(old)}});
  AddGameMain(0);
  LevelProgress& q = StartRun();
  EXPECT_TRUE(q.isFirstInstall());
  EXPECT_EQ(q.GetLevelInfo(0, 6)->maxScore, 310);
  // Judged against 340, 620, 1000 again it would fall to 150, below the pass mark.
  EXPECT_EQ(q.GetLevelInfo(8, 6)->maxScore, 310);
  EXPECT_EQ(prefs().GetString("RescaledFinals"), "0,1,2,3,4,5,6,7,8");
}

TEST_F(ProgressRepairTest, TheRepairReachesTheFileInOneTransaction) {
  SeedLevel(8, 6, Unlocked(900));
  LevelProgress& p = ReadProgress();
  const size_t before = prefs().pendingChanges();
  {
    // Held open by an outer batch, every change of the repair waits together.
    eng::Prefs::Batch outer(prefs());
    ProgressRepair(p).Run(false);
    EXPECT_GE(prefs().pendingChanges(), before + 3);  // the record, its mark and IsNewB
  }
  EXPECT_EQ(prefs().pendingChanges(), 0u);
  const int migrated = PastThreeStars();
  StartEngine();
  EXPECT_EQ(prefs().GetString("LevelInfo_8_6"), Unlocked(migrated));
  EXPECT_EQ(prefs().GetString("RescaledFinals"), "8");
  EXPECT_EQ(prefs().GetInt("IsNewB"), 1);
}

// ---------------------------------------------------------------- final flag and repair

TEST_F(ProgressRepairTest, TheFinalFlagFollowsTheFurthestUnlockedLevel) {
  SeedReturningPlayer();
  SeedUnlockedThrough(16, 6);
  LevelProgress& p = StartRun();
  EXPECT_TRUE(p.hasEnterFinal());
  EXPECT_EQ(prefs().GetInt("HasEnterFinal", -1), 1);
  EXPECT_EQ(NewAnalytics(), (Triples{{"Retention", "user", "enterFinal"}}));

  // A save whose last final is locked again loses the flag, without analytics.
  SeedLevel(16, 6, "0,0,0,0,0");
  StartEngine();
  LevelProgress& q = StartRun();
  EXPECT_FALSE(q.hasEnterFinal());
  EXPECT_EQ(prefs().GetInt("HasEnterFinal", -1), 0);
  EXPECT_TRUE(NewAnalytics().empty());
}

TEST_F(ProgressRepairTest, AFurthestLevelAtItsPassMarkUnlocksTheNextOne) {
  struct Case {
    int stage, level, scoreOffset;
    bool unlocksNext;
  };
  const Case cases[] = {{2, 3, 0, true}, {2, 3, -1, false}, {2, 3, 50, true}, {2, 6, 0, true}, {16, 6, 0, false}};
  for (const Case& c : cases) {
    StartEngine();
    Data::Init(false);
    prefs().DeleteAll();
    SeedReturningPlayer();
    SeedUnlockedThrough(c.stage, c.level);
    SeedLevel(c.stage, c.level, Unlocked(Data::GetLevel(c.stage, c.level)->score2 + c.scoreOffset));
    GameMain& g = AddGameMain();
    LevelProgress& p = StartRun();
    const bool final = c.level == 6;
    const LevelPos next = final ? LevelPos{c.stage + 1, 0} : LevelPos{c.stage, c.level + 1};
    if (next.scene < LevelProgress::MAX_STAGE) {
      EXPECT_EQ(p.GetLevelInfo(next.scene, next.level)->hasUnlocked, c.unlocksNext) << c.stage << "," << c.level;
      EXPECT_EQ(prefs().HasKey(PrefsKey::LevelInfoKey(next.scene, next.level)), c.unlocksNext);
    }
    EXPECT_EQ(g.newScene, c.unlocksNext && final ? next.scene : -1);
    // The repair sends no stage-completion events.
    for (const auto& t : NewAnalytics()) EXPECT_NE(t[0], "Progress");
  }
}

TEST_F(ProgressRepairTest, TheRepairJudgesTheMigratedScore) {
  // A score between the migration's bounds becomes one between the shipped pass mark and
  // three stars and unlocks the next stage; one just below the lower bound becomes one
  // below the pass mark and unlocks nothing, whatever the raw scores say against the
  // shipped marks (one of the two cases always disagrees with its raw score).
  struct Case {
    int before;
    bool unlocks;
  };
  for (const Case& c : {Case{495, true}, Case{494, false}}) {
    StartEngine();
    Data::Init(false);
    prefs().DeleteAll();
    SeedUnlockedThrough(8, 5);
    SeedLevel(8, 6, Unlocked(c.before));
    LevelProgress& p = StartRun();
    const Level& r = *Data::GetLevel(8, 6);
    const int migrated = c.unlocks ? BetweenPassAndThreeStars() : (r.score1 + r.score2) / 2;
    EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, migrated) << c.before;
    EXPECT_EQ(migrated >= r.score2, c.unlocks) << c.before;
    EXPECT_EQ(p.GetLevelInfo(9, 0)->hasUnlocked, c.unlocks) << c.before;
  }
}

}  // namespace
}  // namespace game::test
