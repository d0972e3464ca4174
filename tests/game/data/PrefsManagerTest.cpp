/*
 * Drives the whole progress store through real start-ups: a test seeds the preference file, wakes
 * the store, acts on it and often starts a second engine over the same file to see what was kept.
 * Seeding has to come before Wake(), because that is when the saved values are read. Restart()
 * replaces the engine, so the tests go on with the reference it returns instead of the earlier
 * one. CoverFix() is a step of its own that the wake-up does not take, so tests that need the
 * repair or its marks call it themselves.
 */
#include <gtest/gtest.h>

#include "game/data/PrefsManager.h"
#include "tests/game/data/SavedGameFixture.h"

namespace game::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;

class PrefsManagerTest : public SavedGameFixture {};

// ---------------------------------------------------------------- wake-up and saved values

TEST_F(PrefsManagerTest, AFreshInstallationWritesOnlyTheCharactersAndTheFlags) {
  PrefsManager& p = Wake();
  // Waking alone stores just these two keys. Everything else checked below is a default held in
  // memory, so a new save has no level, gold or character entries.
  EXPECT_EQ(Keys(), (std::set<std::string>{"CharacterUnlock", "FirstOpen"}));
  p.CoverFix();

  // The repair adds the two migration marks. On a first launch it records both as done, since
  // there are no older scores to convert.
  EXPECT_EQ(Keys(), (std::set<std::string>{"CharacterUnlock", "FirstOpen", "IsNewB", "IsFirstInstall"}));
  EXPECT_EQ(prefs().GetString("CharacterUnlock"), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // The stored flag is already 0 while isFirstOpen() below still answers true: the wake-up writes
  // the value for the next start and keeps this run's answer in memory.
  EXPECT_EQ(prefs().GetInt("FirstOpen", -1), 0);
  EXPECT_EQ(prefs().GetInt("IsNewB", -1), 1);
  EXPECT_EQ(prefs().GetInt("IsFirstInstall", -1), 1);
  EXPECT_TRUE(Analytics().empty());

  EXPECT_TRUE(p.isFirstOpen());
  EXPECT_TRUE(p.isNewB());
  EXPECT_TRUE(p.isFirstInstall());
  for (int s = 0; s < PrefsManager::MAX_STAGE; ++s) {
    for (int l = 0; l < PrefsManager::MAX_LEVEL; ++l) {
      // Only stage 0, level 0 starts unlocked, and no LevelInfo key was written for it above.
      EXPECT_EQ(p.GetLevelInfo(s, l)->hasUnlocked, s == 0 && l == 0) << s << "," << l;
      EXPECT_EQ(p.GetLevelInfo(s, l)->maxScore, 0);
    }
  }
  std::array<bool, 16> owned{};
  owned[0] = true;
  EXPECT_EQ(p.characterUnlock(), owned);
  EXPECT_EQ(p.curStage(), 0);
  EXPECT_EQ(p.curLevel(), 0);
  EXPECT_EQ(p.gold(), 0);
  EXPECT_EQ(p.curCharacter(), 0);
  EXPECT_EQ(p.curDec(), -1);
  EXPECT_TRUE(p.decUnlock().empty());
  // This is the id the next UnlockDec() hands out, not one already owned: the restart test below
  // calls it once and gets 8, after which the value moves on to 3.
  EXPECT_EQ(p.curUnlockDec(), 8);
  EXPECT_EQ(p.curDarts(), 0);
  EXPECT_TRUE(p.firstPlayDarts());
  EXPECT_TRUE(p.skipFree());
  EXPECT_FALSE(p.isGainer());
  EXPECT_FALSE(p.hasRated());
  EXPECT_FALSE(p.hasEnterFinal());
  EXPECT_FALSE(p.hasRedPoint());
  // The two lists hold the characters still to be unlocked, ids 1 to 7 and 8 to 15. Character 0 is
  // in neither because it is owned from the start.
  EXPECT_EQ(p.unlockNinjaList1(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(p.unlockNinjaList2(), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
  ASSERT_NE(p.curNinja(), nullptr);
  EXPECT_EQ(p.curNinja(), Data::GetNinja(0));
}

TEST_F(PrefsManagerTest, TheFirstOpenFlagHoldsForTheFirstRunOnly) {
  EXPECT_TRUE(Wake().isFirstOpen());
  EXPECT_FALSE(Restart().isFirstOpen());
  // The second restart shows that reading the stored 0 does not turn the flag back on.
  EXPECT_FALSE(Restart().isFirstOpen());
}

TEST_F(PrefsManagerTest, ValuesSurviveARestart) {
  PrefsManager& p = Wake();
  p.CoverFix();
  // The position comes first because curLevelInfo(), UpdateCurLevelInfo() and UnlockNextLevel()
  // below all work on the current level.
  p.SetCurLevel(3, 2);
  p.curLevelInfo().SetMaxScore(77);
  p.curLevelInfo().SetSpecial(0, true);
  p.UpdateCurLevelInfo();
  p.UnlockNextLevel();
  ASSERT_TRUE(p.AddGold(120));
  p.UnlockCharacter(5);
  p.ChangeCharacter(5);
  // No id is passed: the call takes the pending 8, makes it the current one and adds it to the
  // owned list, as the checks after the restart show.
  p.UnlockDec();
  ASSERT_TRUE(p.AddDarts(2));
  ASSERT_TRUE(p.AddSkipCount(3));
  p.UseSkipFree();
  p.PlayDarts();
  p.ChangeGainer();
  p.Rated();
  p.OpenChest();
  p.AddNinjaUnlockCount();
  p.AddPassLevelCount();
  p.AddUIDartShowCount();
  p.AddUIChestShowCount();
  p.AddUIChestShowCount();
  p.AddUIDecShowCount();

  PrefsManager& q = Restart();
  EXPECT_FALSE(q.isFirstOpen());
  EXPECT_EQ(q.curStage(), 3);
  EXPECT_EQ(q.curLevel(), 2);
  // The leading 0 is the unlocked flag. Being the current level and having a score of 77 does not
  // unlock a level, and this test never unlocked [3, 2] itself, only [3, 3] after it.
  EXPECT_EQ(*q.GetLevelInfo(3, 2), LevelInfo::ConstructFormString("0,77,1,0,0"));
  EXPECT_TRUE(q.GetLevelInfo(3, 3)->hasUnlocked);
  EXPECT_EQ(q.gold(), 120);
  EXPECT_TRUE(q.characterUnlock()[5]);
  // Unlocking character 5 removes it from the list of those still to be won, and the list comes
  // out the same after a restart.
  EXPECT_EQ(q.unlockNinjaList1(), (std::vector<int>{1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(q.curCharacter(), 5);
  EXPECT_EQ(q.curDec(), 8);
  EXPECT_EQ(q.decUnlock(), (std::vector<int>{8}));
  EXPECT_EQ(q.curUnlockDec(), 3);
  EXPECT_EQ(q.curDarts(), 2);
  EXPECT_EQ(q.skipCount(), 3);
  EXPECT_FALSE(q.skipFree());
  EXPECT_FALSE(q.firstPlayDarts());
  EXPECT_TRUE(q.isGainer());
  EXPECT_TRUE(q.hasRated());
  EXPECT_EQ(q.openChestCount(), 1);
  EXPECT_EQ(q.ninjaUnlockCount(), 1);
  EXPECT_EQ(q.passLevelCount(), 1);
  EXPECT_EQ(q.uiDartsShowCount(), 1);
  EXPECT_EQ(q.uiChestShowCount(), 2);
  EXPECT_EQ(q.uiDecShowCount(), 1);
  EXPECT_TRUE(q.isNewB());
  EXPECT_TRUE(q.isFirstInstall());
}

// Flags are stored as integers and compared with 1, so other non-zero numbers read as false.
// SkipFree, FirstPlayDarts and FirstOpen default to true when absent, so their cases with 7 and 2
// also show that such a number counts as false and does not bring back the default.
TEST_F(PrefsManagerTest, OnlyAStoredOneReadsAsTrue) {
  using Getter = bool (PrefsManager::*)() const;
  struct Case {
    const char* key;
    Getter get;
    int stored;
    bool expected;
  };
  const Case cases[] = {{"isGainer", &PrefsManager::isGainer, 1, true},
                        {"isGainer", &PrefsManager::isGainer, 0, false},
                        {"isGainer", &PrefsManager::isGainer, 2, false},
                        {"isGainer", &PrefsManager::isGainer, -1, false},
                        {"SkipFree", &PrefsManager::skipFree, 1, true},
                        {"SkipFree", &PrefsManager::skipFree, 0, false},
                        {"SkipFree", &PrefsManager::skipFree, 7, false},
                        {"HasRated", &PrefsManager::hasRated, 3, false},
                        {"FirstPlayDarts", &PrefsManager::firstPlayDarts, 2, false},
                        {"HasRedPoint", &PrefsManager::hasRedPoint, 1, true},
                        {"HasEnterFinal", &PrefsManager::hasEnterFinal, 5, false},
                        {"FirstOpen", &PrefsManager::isFirstOpen, 2, false}};
  for (const Case& c : cases) {
    StartEngine();
    // The engines of all the cases share one preference file, so without this the earlier keys,
    // including those the wake-up writes, would carry over into the next case.
    prefs().DeleteAll();
    prefs().SetInt(c.key, c.stored);
    PrefsManager& p = Wake();
    EXPECT_EQ((p.*c.get)(), c.expected) << c.key << " = " << c.stored;
  }
}

TEST_F(PrefsManagerTest, OutOfRangeSavedValuesFallBackToTheirDefaults) {
  prefs().SetInt("CurStage", 40);
  prefs().SetInt("CurLevel", 7);
  prefs().SetInt("CurCharacter", 99);
  prefs().SetInt("Gold", -5);
  // CurDrats is the spelling the store reads for curDarts(). Saves hold the key in this form, so
  // it has to match exactly.
  prefs().SetInt("CurDrats", 9);
  // A text is not converted even when it spells a valid number: the result is 0, not 3.
  prefs().SetString("SkipCount", "3");
  // The capture starts before the wake-up because the warnings are logged while the values are
  // read.
  LogCapture log;
  PrefsManager& p = Wake();
  EXPECT_EQ(p.curStage(), 0);
  EXPECT_EQ(p.curLevel(), 0);
  EXPECT_EQ(p.curCharacter(), 0);
  EXPECT_EQ(p.gold(), 0);
  EXPECT_EQ(p.curDarts(), 0);
  EXPECT_EQ(p.skipCount(), 0);
  // The id follows the corrected position, stage 0 and level 0, not the stored 40 and 7.
  EXPECT_EQ(p.curLevelID(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference CurStage = 40 is outside 0..16; using 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference CurLevel = 7 is outside 0..6; using 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference SkipCount does not hold an integer; using 0"));
}

TEST_F(PrefsManagerTest, ADamagedSaveIsReportedInTheFixedReadingOrder) {
  // One damaged value from each owner, in the order the wake-up reads them.
  prefs().SetInt("CurStage", 40);
  prefs().SetInt("CurCharacter", 44);
  prefs().SetString("Gold", "x");
  prefs().SetString("FirstOpen", "a");
  prefs().SetInt("SkipCount", -1);
  prefs().SetString("IsNewB", "n");
  prefs().SetString("HasRedPoint", "z");
  prefs().SetInt("CurDrats", 7);
  LogCapture log;
  Wake();
  // Each warning reads "Preference <key> ...".
  const std::string prefix = "Preference ";
  std::vector<std::string> keys;
  for (const eng::LogEntry& e : log.entries()) {
    // Searching backwards from position 0 can match only at the very start, so this skips log
    // lines that are not preference warnings.
    if (e.text.rfind(prefix, 0) != 0) continue;
    // The key runs from the end of the prefix to the next space. In "Preference CurStage = 40 ..."
    // the prefix is 11 characters long and the next space is at 19, which gives the 8 characters
    // of CurStage.
    keys.push_back(e.text.substr(prefix.size(), e.text.find(' ', prefix.size()) - prefix.size()));
  }
  // Comparing the whole list checks more than the order: each damaged key is reported exactly once
  // and no other key is.
  EXPECT_EQ(keys, (std::vector<std::string>{"CurStage", "CurCharacter", "Gold", "FirstOpen", "SkipCount", "IsNewB",
                                            "HasRedPoint", "CurDrats"}));
}

TEST_F(PrefsManagerTest, TheRepairOfALaterRunMigratesTheSavedFinals) {
  // The wake-up's first-launch flag decides whether the repair migrates or only marks.
  prefs().SetInt("FirstOpen", 0);
  SeedLevel(8, 6, "1,790,1,1,0");
  PrefsManager& p = Wake();
  p.CoverFix();
  // 790 is the migration's fixed upper bound: just past three stars of the shipped row.
  const int migrated = Data::GetLevel(8, 6)->score3 + 10;
  EXPECT_EQ(p.GetLevelInfo(8, 6)->maxScore, migrated);
  // The migration rewrites the missions as well as the score: the seeded 1,1,0 becomes 0,1,0. The
  // check above covers the record in memory, this one the saved text.
  EXPECT_EQ(prefs().GetString("LevelInfo_8_6"), "1," + std::to_string(migrated) + ",0,1,0");
  EXPECT_TRUE(p.isNewB());
}

TEST_F(PrefsManagerTest, RemoveRedPointClearsASetPointOnly) {
  PrefsManager& p = Wake();
  p.RemoveRedPoint();
  // With no point set the call writes nothing, so the key stays absent instead of appearing as 0.
  EXPECT_FALSE(prefs().HasKey("HasRedPoint"));
  // Written straight to the preferences, so the value reaches the store through the next wake-up.
  prefs().SetInt("HasRedPoint", 1);
  PrefsManager& q = Restart();
  EXPECT_TRUE(q.hasRedPoint());
  q.RemoveRedPoint();
  EXPECT_FALSE(q.hasRedPoint());
  // A cleared point is kept as a stored 0; the key is not deleted.
  EXPECT_EQ(prefs().GetInt("HasRedPoint", -1), 0);
}

TEST_F(PrefsManagerTest, ASecondStoreKeepsTheFirst) {
  PrefsManager& p = Wake();
  LogCapture log;
  // The second component is still created and returned, but Instance() stays with the first, so
  // code going through Instance() keeps working on the same progress.
  auto* second = eng::Node::Create("Copy")->AddComponent<PrefsManager>();
  EXPECT_NE(second, &p);
  EXPECT_EQ(PrefsManager::Instance(), &p);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"PrefsManager\""));
}

}  // namespace
}  // namespace game::test
