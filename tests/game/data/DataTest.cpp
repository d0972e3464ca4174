/*
 * Writes small tables into a temporary data root, loads them with Data::Init and looks rows up
 * through the static accessors. Init must come first, as it fills the tables that the look-ups
 * read, and calling it again reloads them. Levels are found by position, weapons by id and ninjas
 * by index, and a failed look-up gives null in each case. The later tests take away rows, files or
 * the engine itself and check that what remains still works.
 */
#include "game/data/Data.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

using eng::LogCapture;
using eng::LogLevel;

// A level table whose rows carry their own position in score1 and a tag in challenge1.
std::string LevelTable(int rows, const std::string& tag) {
  // The title and the "#" record are there to be skipped, as in the real files, so they mustn't
  // count as rows.
  std::string text = "levels\n*,scene,level,score1,score2,score3,challenge1\n#,s,l,1,2,3,text\n";
  for (int i = 0; i < rows; ++i) {
    // Since score1 equals the row number, a look-up shows which row it really hit. The tag shows
    // which file the row came from.
    text += "*," + std::to_string(i / 7) + "," + std::to_string(i % 7) + "," + std::to_string(i) + "," +
            std::to_string(i + 1000) + "," + std::to_string(i + 2000) + "," + tag + "\n";
  }
  return text;
}

// The tables are written but not loaded here, so a test can replace a file before its own call to
// Data::Init.
class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root.WriteTable("Level_B", LevelTable(119, "normal"));
    root.WriteTable("Level_B_S", LevelTable(119, "simple"));
    root.WriteTable("Level", LevelTable(119, "old"));
    root.WriteTable("Ninja", "*,id,name,cost,weapon,gender\n*,1,Kenji,0,0,0\n*,2,Sakura,300,1,1\n");
    // The weapons are out of id order and id 2 is doubled, so that a look-up by position or one
    // taking the last match would be noticed.
    root.WriteTable("Weapon", "*,id,name\n*,2,Katana\n*,1,Nodachi\n*,2,Second Katana\n");
  }

  // Declared before the engine, which is made from it and has to be destroyed first.
  test::TempDataRoot root;
  std::unique_ptr<eng::Engine> engine = root.MakeEngine();
};

TEST_F(DataFixture, LevelsAreFoundByRowPosition) {
  Data::Init(false);
  ASSERT_TRUE(Data::LevelList());
  EXPECT_EQ(Data::LevelList()->size(), 119u);
  // The row is scene * 7 + level: 16 * 7 + 6 = 118, the last of 119. Scene 3, level 2 is row 23.
  const Level* last = Data::GetLevel(16, 6);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->score1, 118);
  EXPECT_EQ(last->scene, 16);
  EXPECT_EQ(last->level, 6);
  EXPECT_EQ(Data::GetLevel(0, 0)->score1, 0);
  EXPECT_EQ(Data::GetLevel(3, 2)->score1, 23);
  EXPECT_EQ(Data::GetLevel(3, 2)->challenge1, "normal");
  EXPECT_EQ(Data::GetLevelA(3, 2)->challenge1, "old");
}

TEST_F(DataFixture, OutOfRangeLookUpsLogTheErrorAndGiveNull) {
  Data::Init(false);
  struct Case {
    int scene, level;
    const char* text;
  };
  // Scene and level are checked separately, not just the row they add up to: scene 0, level 7
  // would be row 7, which exists but belongs to scene 1.
  const Case cases[] = {{17, 0, "Wrong params : scene 17 level 0"},
                        {0, 7, "Wrong params : scene 0 level 7"},
                        {-1, 0, "Wrong params : scene -1 level 0"},
                        {0, -1, "Wrong params : scene 0 level -1"}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(Data::GetLevel(c.scene, c.level), nullptr);
    EXPECT_EQ(Data::GetLevelA(c.scene, c.level), nullptr);
    // One message from each of the two look-ups, with the same text.
    ASSERT_EQ(log.entries().size(), 2u);
    for (const auto& e : log.entries()) {
      EXPECT_EQ(e.level, LogLevel::Error);
      EXPECT_EQ(e.text, c.text);
    }
  }
}

// GetLevelA reads the "Level" table, which the choice between normal and simple doesn't touch.
TEST_F(DataFixture, TheSimpleSetReplacesTheLevelListOnly) {
  Data::Init(true);
  EXPECT_EQ(Data::GetLevel(5, 5)->challenge1, "simple");
  EXPECT_EQ(Data::GetLevelA(5, 5)->challenge1, "old");
}

TEST_F(DataFixture, InitWithoutArgumentAsksTheRegisteredProvider) {
  // With no provider registered, Init() loads the normal set.
  Data::Init();
  EXPECT_EQ(Data::GetLevel(0, 0)->challenge1, "normal");
  bool simple = true;
  // The flag is captured by reference, so changing it below changes the provider's answer. That
  // shows Init() asks anew on each call and doesn't keep the first reply.
  Data::SetSimpleLevelProvider([&simple] { return simple; });
  Data::Init();
  EXPECT_EQ(Data::GetLevel(0, 0)->challenge1, "simple");
  simple = false;
  Data::Init();
  EXPECT_EQ(Data::GetLevel(0, 0)->challenge1, "normal");
}

TEST_F(DataFixture, WeaponsByIdTakeTheFirstMatchingRow) {
  Data::Init(false);
  ASSERT_TRUE(Data::GetWeapon(2));
  EXPECT_EQ(Data::GetWeapon(2)->name, "Katana");
  EXPECT_EQ(Data::GetWeapon(1)->name, "Nodachi");
  EXPECT_EQ(Data::GetWeapon(9), nullptr);
}

TEST_F(DataFixture, NinjasByIndex) {
  Data::Init(false);
  ASSERT_TRUE(Data::GetNinja(1));
  // The index counts from zero, so 1 is the second row, whose id is 2. Index 2 is already past the
  // end.
  EXPECT_EQ(Data::GetNinja(1)->name, "Sakura");
  EXPECT_EQ(Data::GetNinja(1)->gender, 1);
  EXPECT_EQ(Data::GetNinja(2), nullptr);
  EXPECT_EQ(Data::GetNinja(-1), nullptr);
}

// A short table is still used as far as it goes. Scene 7, level 0 is row 49, the last of 50, and
// level 1 would be row 50. Both are valid level numbers, so the error names the missing row
// instead of wrong parameters.
TEST_F(DataFixture, ShortTablesAreReportedAndTheirMissingRowsGiveNull) {
  root.WriteTable("Level_B", LevelTable(50, "short"));
  LogCapture log;
  Data::Init(false);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Data table Level_B holds 50 rows, expected 119"));
  EXPECT_EQ(Data::GetLevel(7, 0)->score1, 49);
  EXPECT_EQ(Data::GetLevel(7, 1), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelList has no row 50 for scene 7 level 1"));
}

TEST(DataMissing, MissingFilesWarnAndLeaveTheTablesAbsent) {
  test::TempDataRoot empty;
  auto engine = empty.MakeEngine();
  LogCapture log;
  Data::Init(false);
  EXPECT_EQ(Data::LevelList(), nullptr);
  EXPECT_EQ(Data::LevelListA(), nullptr);
  EXPECT_EQ(Data::NinjaList(), nullptr);
  EXPECT_EQ(Data::WeaponList(), nullptr);
  for (const char* name : {"Level_B", "Level", "Ninja", "Weapon"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("load data file error = ") + name)) << name;
  }
  // Look-ups in an absent table must give null too, without touching the list that isn't there.
  EXPECT_EQ(Data::GetLevel(0, 0), nullptr);
  EXPECT_EQ(Data::GetLevelA(0, 0), nullptr);
  EXPECT_EQ(Data::GetWeapon(1), nullptr);
  EXPECT_EQ(Data::GetNinja(0), nullptr);
}

TEST(DataMissing, ACorruptLevelFileLeavesOnlyThatTableAbsent) {
  test::TempDataRoot root;
  // "oops" is a third value under two columns, which makes the whole table unusable.
  root.WriteTable("Level_B", "*,scene,level\n*,0,0,oops\n");
  root.WriteTable("Weapon", "*,id,name\n*,1,Nodachi\n");
  auto engine = root.MakeEngine();
  LogCapture log;
  Data::Init(false);
  EXPECT_EQ(Data::LevelList(), nullptr);
  EXPECT_EQ(Data::GetLevel(0, 0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "load data file error = Level_B: line 2"));
  // Each table loads independently, so the weapons are there although the level file failed.
  ASSERT_TRUE(Data::GetWeapon(1));
  EXPECT_EQ(Data::GetWeapon(1)->name, "Nodachi");
}

TEST(DataMissing, WithNoEngineTheTablesLoadIntoNothing) {
  // With no engine the log has no sinks: what it says goes to stderr.
  testing::internal::CaptureStderr();
  // Even with a provider that asks for the simple set, Init() must stop at the missing engine and
  // leave the tables null.
  Data::SetSimpleLevelProvider([] { return true; });
  Data::Init();
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("[error] No engine is running; the data tables are not loaded.\n"), std::string::npos)
      << logged;
  EXPECT_EQ(Data::LevelList(), nullptr);
  EXPECT_EQ(Data::NinjaList(), nullptr);
  EXPECT_EQ(Data::GetLevel(0, 0), nullptr);
  EXPECT_EQ(Data::GetWeapon(1), nullptr);
  EXPECT_EQ(Data::GetNinja(0), nullptr);
}

}  // namespace
}  // namespace game
