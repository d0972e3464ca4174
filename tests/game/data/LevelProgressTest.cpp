/*
 * Tests for level progress: reading the saved records, asking what is unlocked, moving the current
 * level and unlocking the next one. Seeding comes before ReadProgress(), which builds the
 * in-memory records from the stored texts. The changing calls are then judged by the records, the
 * preference keys, the analytics events and the new stage reported to GameMain. ClearAnalytics()
 * is called just before the step under test, so that NewAnalytics() holds only that step's events.
 */
#include <gtest/gtest.h>

#include "game/data/LevelProgress.h"
#include "tests/game/data/SavedGameFixture.h"

namespace game::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;
using Triples = std::vector<eng::DesktopHost::Triple>;

// Builds the five-part text of a saved record, so that tests can compute a score instead of
// writing it out.
std::string Record(int unlocked, int score, int m1, int m2, int m3) {
  return std::to_string(unlocked) + "," + std::to_string(score) + "," + std::to_string(m1) + "," + std::to_string(m2) +
         "," + std::to_string(m3);
}

class LevelProgressTest : public SavedGameFixture {};

// ---------------------------------------------------------------- saved records

TEST_F(LevelProgressTest, ACorruptOrShortLevelRecordReadsAsAFreshOneWithAWarning) {
  SeedLevel(2, 3, "1,50,1");
  SeedLevel(2, 4, "garbage");
  SeedLevel(2, 5, "1,50,1,0,1");
  // Stores a number where a text is expected, a different failure from a malformed text, with its
  // own warning.
  prefs().SetInt(PrefsKey::LevelInfoKey(2, 6), 5);
  // The capture has to exist before ReadProgress(), since the warnings are logged while the
  // records are read.
  LogCapture log;
  LevelProgress& p = ReadProgress();
  EXPECT_EQ(*p.GetLevelInfo(2, 3), LevelInfo());
  EXPECT_EQ(*p.GetLevelInfo(2, 4), LevelInfo());
  EXPECT_EQ(*p.GetLevelInfo(2, 6), LevelInfo());
  EXPECT_EQ(*p.GetLevelInfo(2, 5), LevelInfo::ConstructFormString("1,50,1,0,1"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level record LevelInfo_2_3 is malformed (\"1,50,1\")"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelInfo_2_4"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference LevelInfo_2_6 does not hold a text"));
  // The well-formed record next to the bad ones must not be reported.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "LevelInfo_2_5"));
  // The saved texts stay as they were until the records are written.
  EXPECT_EQ(prefs().GetString(PrefsKey::LevelInfoKey(2, 3)), "1,50,1");
}

// ---------------------------------------------------------------- queries

TEST_F(LevelProgressTest, LevelIdsRunFrom1To119) {
  LevelProgress& p = ReadProgress();
  struct Case {
    int stage, level, id;
  };
  // The id is stage * 7 + level + 1: level 2 of stage 3 gives 21 + 2 + 1 = 24, and the last final
  // gives 112 + 6 + 1 = 119.
  for (const Case& c : {Case{0, 0, 1}, Case{3, 2, 24}, Case{8, 0, 57}, Case{16, 6, 119}}) {
    p.SetCurLevel(c.stage, c.level);
    EXPECT_EQ(p.curLevelID(), c.id);
    EXPECT_EQ(p.curLevelData(), Data::GetLevel(c.stage, c.level));
    // Compares addresses, not contents: the current record is the stored one itself, so changes
    // made through either are shared.
    EXPECT_EQ(&p.curLevelInfo(), p.GetLevelInfo(c.stage, c.level));
  }
  EXPECT_EQ(p.GetLevelInfo(17, 0), nullptr);
  EXPECT_EQ(p.GetLevelInfo(0, 7), nullptr);
  EXPECT_EQ(p.GetLevelInfo(-1, 0), nullptr);
}

TEST_F(LevelProgressTest, TheFurthestUnlockedLevelIsCountedFromTheCurrentStage) {
  // Opens stage 0, all of stage 2 and the first level of stage 3 but leaves stage 1 locked. This
  // gap makes the answer depend on where the scan starts.
  SeedUnlockedThrough(0, 6);
  for (int l = 0; l < 7; ++l) SeedLevel(2, l, "1,0,0,0,0");
  SeedLevel(3, 0, "1,0,0,0,0");
  LevelProgress& p = ReadProgress();
  struct Case {
    int curStage;
    LevelPos expected;
  };
  // Stage 1 is locked: from stage 0 the scan stops there; from stage 2 it reaches [3, 0];
  // from a locked stage the answer stays (0, 0).
  for (const Case& c : {Case{0, {0, 6}}, Case{2, {3, 0}}, Case{1, {0, 0}}, Case{5, {0, 0}}}) {
    p.SetCurLevel(c.curStage, 0);
    EXPECT_EQ(p.maxUnlockLevel(), c.expected) << "from stage " << c.curStage;
  }
}

TEST_F(LevelProgressTest, IsLastUnlockLooksAtTheNextLevel) {
  SeedUnlockedThrough(2, 6);
  // Must follow the line above, because it locks one level again in the middle of the opened
  // range.
  SeedLevel(1, 4, "0,0,0,0,0");
  LevelProgress& p = ReadProgress();
  // The level after 2-6 is 3-0, so the check has to cross into the next stage.
  p.SetCurLevel(2, 6);
  EXPECT_TRUE(p.isLastUnlock());
  p.UnlockNextLevel();
  EXPECT_FALSE(p.isLastUnlock());
  p.SetCurLevel(1, 3);
  EXPECT_TRUE(p.isLastUnlock());
  p.SetCurLevel(1, 2);
  EXPECT_FALSE(p.isLastUnlock());
  // The last final has no next level, and the answer is then false rather than true.
  p.SetCurLevel(16, 6);
  EXPECT_FALSE(p.isLastUnlock());
}

TEST_F(LevelProgressTest, StagesAreUnlockedByTheirFirstLevel) {
  // Only the first level of stage 4 is opened, which is enough to open the stage. Stage 0 is open
  // without any seeding.
  SeedLevel(4, 0, "1,0,0,0,0");
  LevelProgress& p = ReadProgress();
  EXPECT_TRUE(p.IsSceneUnlock(0));
  EXPECT_TRUE(p.IsSceneUnlock(4));
  EXPECT_FALSE(p.IsSceneUnlock(5));
  EXPECT_FALSE(p.IsSceneUnlock(17));
}

TEST_F(LevelProgressTest, TheHintIsOfferedOnStage0sFinalBelowThePassMarkOnly) {
  // The table is loaded first because the pass mark is needed to seed the score, before the
  // progress is read.
  Data::Init(false);
  const int pass = Data::GetLevel(0, 6)->score2;
  SeedLevel(0, 6, Record(1, pass - 1, 0, 0, 0));
  // This record and the next are below their pass marks too, so only their position can rule out
  // the hint.
  SeedLevel(1, 6, Record(1, 0, 0, 0, 0));
  SeedLevel(0, 5, Record(1, 0, 0, 0, 0));
  LevelProgress& p = ReadProgress();
  struct Case {
    int stage, level;
    bool expected;
  };
  for (const Case& c : {Case{0, 6, true}, Case{0, 5, false}, Case{1, 6, false}, Case{0, 0, false}}) {
    p.SetCurLevel(c.stage, c.level);
    EXPECT_EQ(p.CanShowHint(), c.expected) << c.stage << "," << c.level;
  }
  p.SetCurLevel(0, 6);
  // Reaching the pass mark exactly is enough to withdraw the hint.
  p.curLevelInfo().SetMaxScore(pass);
  EXPECT_FALSE(p.CanShowHint());
}

// ---------------------------------------------------------------- changes

TEST_F(LevelProgressTest, UpdateCurLevelInfoWritesTheChangedRecord) {
  LevelProgress& p = ReadProgress();
  p.SetCurLevel(5, 4);
  p.curLevelInfo().SetMaxScore(123);
  p.curLevelInfo().SetSpecial(2, true);
  // The setters above change only the record in memory; this call writes it. The first part stays
  // 0 because a score does not unlock the level.
  p.UpdateCurLevelInfo();
  EXPECT_EQ(prefs().GetString("LevelInfo_5_4"), "0,123,0,0,1");
}

TEST_F(LevelProgressTest, UnlockNextLevelWithinAStageUnlocksOnceAndSendsNothing) {
  SeedUnlockedThrough(3, 2);
  LevelProgress& p = ReadProgress();
  // GameMain is present so that a reported stage would show in newScene; -1 stands for none.
  GameMain& g = AddGameMain();
  p.SetCurLevel(3, 2);
  ClearAnalytics();
  p.UnlockNextLevel();
  EXPECT_TRUE(p.GetLevelInfo(3, 3)->hasUnlocked);
  EXPECT_EQ(prefs().GetString("LevelInfo_3_3"), "1,0,0,0,0");
  EXPECT_FALSE(p.GetLevelInfo(3, 4)->hasUnlocked);
  EXPECT_EQ(g.newScene, -1);
  // With the key removed, a second write would bring it back. It stays away, so an already
  // unlocked level is not saved again.
  prefs().DeleteKey("LevelInfo_3_3");
  p.UnlockNextLevel();
  EXPECT_FALSE(prefs().HasKey("LevelInfo_3_3"));
  EXPECT_TRUE(NewAnalytics().empty());
}

TEST_F(LevelProgressTest, UnlockNextLevelAfterAFinalSendsTheStageEventsOnceAndReportsTheNewStage) {
  SeedUnlockedThrough(3, 6);
  LevelProgress& p = ReadProgress();
  GameMain& g = AddGameMain();
  p.SetCurLevel(3, 6);
  ClearAnalytics();
  p.UnlockNextLevel();
  // Stages are counted from 1 in the events, so stage 3 is sent as "4". The same number ends the
  // once-only key checked below.
  EXPECT_EQ(NewAnalytics(), (Triples{{"Progress", "progress_easy", "4"}}));
  EXPECT_TRUE(p.GetLevelInfo(4, 0)->hasUnlocked);
  EXPECT_EQ(prefs().GetString("LevelInfo_4_0"), "1,0,0,0,0");
  EXPECT_EQ(g.newScene, 4);
  EXPECT_TRUE(prefs().HasKey("progress_easy_4"));

  // Resets the reported stage, so that a repeated report by the second call would be seen.
  g.ChangeNewScene(-1);
  ClearAnalytics();
  p.UnlockNextLevel();
  EXPECT_TRUE(NewAnalytics().empty());
  EXPECT_EQ(g.newScene, -1);
}

TEST_F(LevelProgressTest, StageCompletionEventsFollowScoresAndMissions) {
  Data::Init(false);
  enum Score { BELOW_PASS, PASS, PERFECT };
  // Describes how one stage is seeded and which events finishing it must send, in this order.
  struct Case {
    int stage;
    Score score;
    Score weakest;       // the score of level 2
    bool missions;       // mission 1 of every level
    bool finalAllThree;  // missions 2 and 3 of the final too
    std::vector<const char*> events;
  };
  // The easy event needs no score. Standard needs every level at the pass mark, perfect every
  // level at the top mark, and mission needs mission 1 everywhere; progress_all needs all of
  // these. In stage 4 the weak level 2 alone costs standard, perfect and all. Each row uses its
  // own stage, so the once-only events cannot affect one another.
  const std::vector<Case> cases = {
      {1, PASS, PASS, false, false, {"progress_easy", "progress_standard"}},
      {2, PERFECT, PERFECT, false, false, {"progress_easy", "progress_standard", "progress_perfect"}},
      {3,
       PERFECT,
       PERFECT,
       true,
       false,
       {"progress_easy", "progress_standard", "progress_perfect", "progress_mission", "progress_all"}},
      {4, PERFECT, BELOW_PASS, true, false, {"progress_easy", "progress_mission"}},
      {5, PASS, PASS, true, false, {"progress_easy", "progress_standard", "progress_mission"}},
      {7, BELOW_PASS, BELOW_PASS, true, false, {"progress_easy", "progress_mission"}},
      // From stage 8 on, the final needs all three missions.
      {8, PERFECT, PERFECT, true, false, {"progress_easy", "progress_standard", "progress_perfect"}},
      {9,
       PERFECT,
       PERFECT,
       true,
       true,
       {"progress_easy", "progress_standard", "progress_perfect", "progress_mission", "progress_all"}},
  };
  for (const Case& c : cases) {
    for (int l = 0; l < 7; ++l) {
      const Level* row = Data::GetLevel(c.stage, l);
      const Score s = l == 2 ? c.weakest : c.score;
      // Scores sit exactly on the marks: score3 for perfect, score2 for a pass, and one point less
      // for a miss.
      const int score = s == PERFECT ? row->score3 : s == PASS ? row->score2 : row->score2 - 1;
      const bool extra = l == 6 && c.finalAllThree;
      SeedLevel(c.stage, l, Record(1, score, c.missions, extra, extra));
    }
  }
  // All stages are seeded before this single read; records seeded later would not be part of it.
  LevelProgress& p = ReadProgress();
  for (const Case& c : cases) {
    p.SetCurLevel(c.stage, 6);
    ClearAnalytics();
    p.UnlockNextLevel();
    Triples expected;
    for (const char* name : c.events) expected.push_back({"Progress", name, std::to_string(c.stage + 1)});
    EXPECT_EQ(NewAnalytics(), expected) << "stage " << c.stage;
  }
}

TEST_F(LevelProgressTest, TheLastFinalSendsStage17EventsAndUnlocksNothing) {
  SeedUnlockedThrough(16, 6);
  LevelProgress& p = ReadProgress();
  GameMain& g = AddGameMain();
  p.SetCurLevel(16, 6);
  ClearAnalytics();
  // Comparing the full key sets, less the one expected event key, shows that no other key was
  // created or removed.
  const auto keysBefore = Keys();
  p.UnlockNextLevel();
  EXPECT_EQ(NewAnalytics(), (Triples{{"Progress", "progress_easy", "17"}}));
  auto keysAfter = Keys();
  keysAfter.erase("progress_easy_17");
  EXPECT_EQ(keysAfter, keysBefore);
  EXPECT_EQ(g.newScene, -1);
}

TEST_F(LevelProgressTest, UnlockNextLevelOfAGivenLevel) {
  SeedUnlockedThrough(3, 6);
  LevelProgress& p = ReadProgress();
  GameMain& g = AddGameMain();
  ClearAnalytics();
  // The two-argument form works on the level it is given, not the current one. It opens 3-3 after
  // 3-2 and 4-0 after 3-6, but unlike the other form it sends no events after a final.
  p.UnlockNextLevel(3, 2);
  EXPECT_EQ(prefs().GetString("LevelInfo_3_3"), "1,0,0,0,0");
  p.UnlockNextLevel(3, 6);
  EXPECT_TRUE(p.GetLevelInfo(4, 0)->hasUnlocked);
  EXPECT_EQ(g.newScene, 4);
  // Level 5-1 is itself still locked, and its successor is opened all the same.
  p.UnlockNextLevel(5, 1);
  EXPECT_TRUE(p.GetLevelInfo(5, 2)->hasUnlocked);
  EXPECT_TRUE(NewAnalytics().empty());

  // The last final has no successor, and it is not unlocked in its own place either.
  const auto keysBefore = Keys();
  // The last final, then positions outside the 17 stages of 7 levels; each call must leave the
  // keys as they were.
  for (auto [stage, level] :
       {std::pair{16, 6}, std::pair{17, 0}, std::pair{-1, 3}, std::pair{0, 7}, std::pair{2, -1}}) {
    p.UnlockNextLevel(stage, level);
  }
  EXPECT_FALSE(p.GetLevelInfo(16, 6)->hasUnlocked);
  EXPECT_EQ(Keys(), keysBefore);
}

TEST_F(LevelProgressTest, SetCurLevelWithStageWritesBothKeysAndSendsNothingBelowTheLastFinal) {
  LevelProgress& p = ReadProgress();
  ClearAnalytics();
  p.SetCurLevel(7, 3);
  EXPECT_EQ(prefs().GetInt("CurStage", -1), 7);
  EXPECT_EQ(prefs().GetInt("CurLevel", -1), 3);
  EXPECT_TRUE(NewAnalytics().empty());

  LogCapture log;
  p.SetCurLevel(17, 0);
  p.SetCurLevel(3, 7);
  // The one-argument form stays in the current stage, which is still 7 after the two refusals.
  // That is why the message names stage 7.
  p.SetCurLevel(9);
  EXPECT_EQ(p.curStage(), 7);
  EXPECT_EQ(p.curLevel(), 3);
  EXPECT_EQ(prefs().GetInt("CurStage", -1), 7);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurLevel refused: there is no level 17-0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurLevel refused: there is no level 9 in stage 7"));
}

TEST_F(LevelProgressTest, SetCurLevelWithinAStageSendsTheStartEvents) {
  LevelProgress& p = ReadProgress();
  p.SetCurLevel(1, 0);
  // Removing the key shows that the one-argument form writes only CurLevel; it must not come back.
  prefs().DeleteKey("CurStage");
  ClearAnalytics();
  // Two starts of the same level send the start event twice but the first-play event once. Level 3
  // of stage 1 has the id 7 + 3 + 1 = 11.
  p.SetCurLevel(3);
  p.SetCurLevel(3);
  EXPECT_EQ(prefs().GetInt("CurLevel", -1), 3);
  EXPECT_FALSE(prefs().HasKey("CurStage"));
  // The two-argument calls only move between stages and add no events. The suffix depends on the
  // stage: 1 for stage 1, 2 for stage 8 and 3 for stage 16.
  p.SetCurLevel(8, 0);
  p.SetCurLevel(1);
  p.SetCurLevel(16, 0);
  p.SetCurLevel(5);
  EXPECT_EQ(NewAnalytics(), (Triples{{"Level_new", "level_start_1", "11"},
                                     {"Level_new", "level_firstPlay_1", "11"},
                                     {"Level_new", "level_start_1", "11"},
                                     {"Level_new", "level_start_2", "58"},
                                     {"Level_new", "level_firstPlay_2", "58"},
                                     {"Level_new", "level_start_3", "118"},
                                     {"Level_new", "level_firstPlay_3", "118"}}));
}

TEST_F(LevelProgressTest, EnteringTheLastFinalIsRecordedOncePerInstallation) {
  LevelProgress& p = ReadProgress();
  ClearAnalytics();
  // Neither the level before the last final nor the final of the stage before it counts as
  // entering it.
  p.SetCurLevel(16, 5);
  p.SetCurLevel(15, 6);
  EXPECT_FALSE(p.hasEnterFinal());
  EXPECT_FALSE(prefs().HasKey("HasEnterFinal"));
  p.SetCurLevel(16, 6);
  EXPECT_TRUE(p.hasEnterFinal());
  EXPECT_EQ(prefs().GetInt("HasEnterFinal", -1), 1);
  p.SetCurLevel(16, 6);
  // Starting the level within its stage still sends the start events for id 119, but the
  // enterFinal event is not repeated.
  p.SetCurLevel(6);
  p.TestEnterFinal();
  EXPECT_EQ(NewAnalytics(), (Triples{{"Retention", "user", "enterFinal"},
                                     {"Level_new", "level_start_3", "119"},
                                     {"Level_new", "level_firstPlay_3", "119"}}));

  // Even with the flag lost, the once-only key keeps the event from repeating.
  prefs().SetInt("HasEnterFinal", 0);
  // A new run is needed for the cleared flag to be loaded; the preferences, with the once-only
  // key, carry over.
  StartEngine();
  LevelProgress& q = ReadProgress();
  ClearAnalytics();
  q.SetCurLevel(16, 6);
  EXPECT_TRUE(q.hasEnterFinal());
  EXPECT_TRUE(NewAnalytics().empty());
}

}  // namespace
}  // namespace game::test
