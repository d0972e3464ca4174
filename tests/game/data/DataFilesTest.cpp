// Checks over the data files that ship with the game.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/Data.h"

namespace game {
namespace {

using eng::LogCapture;
using eng::LogLevel;

// The finals played as six jumps, one per spawn; the others are single jumps onto
// bounce props and show one mission.
bool IsSixJumpFinal(int stage) { return stage == 1 || stage == 6 || stage == 7 || stage == 9 || stage == 14; }

// Each test gets a fresh engine, which Data needs to load its tables, and calls Data::Init itself
// to choose the normal or the simple set.
class ShippedData : public ::testing::Test {
 protected:
  // Every row in place, thresholds ascending, the mission texts each level shows.
  static void CheckLevelTable(const std::vector<Level>* list, const char* name, bool missions) {
    // A failed ASSERT returns from this helper alone, which keeps the loop below off a null or
    // short list. The calling test goes on with its next table.
    ASSERT_TRUE(list) << name;
    // 17 stages of 7 levels each.
    ASSERT_EQ(list->size(), 119u) << name;
    for (int i = 0; i < 119; ++i) {
      const Level& row = (*list)[i];
      // Rows are ordered by stage, then level: row 48 must be stage 6, level 6.
      const int stage = i / 7, level = i % 7;
      SCOPED_TRACE(std::string(name) + " stage " + std::to_string(stage) + " level " + std::to_string(level));
      EXPECT_EQ(row.scene, stage);
      EXPECT_EQ(row.level, level);
      EXPECT_GT(row.score1, 0);
      EXPECT_LT(row.score1, row.score2);
      EXPECT_LT(row.score2, row.score3);
      if (!missions) continue;
      EXPECT_FALSE(row.challenge1.empty());
      // The comparison works both ways: the last level of a six-jump stage must have missions 2
      // and 3, and every other row must leave them empty. Row 48 (stage 6, level 6) needs them;
      // row 20 (stage 2, level 6) must not have them.
      const bool three = level == 6 && IsSixJumpFinal(stage);
      EXPECT_EQ(row.challenge2.empty(), !three);
      EXPECT_EQ(row.challenge3.empty(), !three);
    }
  }

  eng::Engine engine;
};

TEST_F(ShippedData, LoadCleanly) {
  for (bool simple : {false, true}) {
    // A new capture for each pass keeps messages from the normal set out of the counts for the
    // simple one.
    LogCapture log;
    Data::Init(simple);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << simple;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << simple;
  }
}

TEST_F(ShippedData, LevelTablesHoldEveryLevelWithAscendingThresholds) {
  Data::Init(false);
  CheckLevelTable(Data::LevelList(), "Level_B", true);
  CheckLevelTable(Data::LevelListA(), "Level", false);
  Data::Init(true);
  CheckLevelTable(Data::LevelList(), "Level_B_S", true);
}

TEST_F(ShippedData, TheSimpleSetIsGentlerAndHasItsOwnStage0Level3Mission) {
  Data::Init(false);
  // This has to be a copy, because the second Init replaces the list that LevelList() points to.
  const std::vector<Level> normal = *Data::LevelList();
  Data::Init(true);
  const std::vector<Level>& simple = *Data::LevelList();
  for (size_t i = 0; i < normal.size(); ++i) {
    EXPECT_LE(simple[i].score2, normal[i].score2) << i;
    // Row 3 is stage 0, level 3, the one mission that differs between the sets.
    if (i != 3) {
      EXPECT_EQ(simple[i].challenge1, normal[i].challenge1) << i;
    }
  }
  EXPECT_NE(simple[3].challenge1, normal[3].challenge1);
}

TEST_F(ShippedData, SixteenNinjasOfBothGenders) {
  Data::Init(false);
  ASSERT_TRUE(Data::NinjaList());
  ASSERT_EQ(Data::NinjaList()->size(), 16u);
  std::set<int> ids;
  std::set<std::string> names;
  int female = 0;
  for (const Ninja& n : *Data::NinjaList()) {
    EXPECT_GE(n.id, 1);
    EXPECT_LE(n.id, 99);  // two-digit model numbers
    EXPECT_FALSE(n.name.empty());
    // Sets drop duplicates, so a size of 16 further down proves that the ids and names are unique.
    ids.insert(n.id);
    names.insert(n.name);
    female += n.gender != 0 ? 1 : 0;
  }
  EXPECT_EQ(ids.size(), 16u);
  EXPECT_EQ(names.size(), 16u);
  EXPECT_GT(female, 0);
  EXPECT_LT(female, 16);
}

TEST_F(ShippedData, WeaponsOneToEight) {
  Data::Init(false);
  ASSERT_TRUE(Data::WeaponList());
  ASSERT_EQ(Data::WeaponList()->size(), 8u);
  for (int id = 1; id <= 8; ++id) {
    const Weapon* w = Data::GetWeapon(id);
    ASSERT_TRUE(w) << id;
    // Ids must follow row order, so that a look-up by position and one by id reach the same
    // weapon.
    EXPECT_EQ((*Data::WeaponList())[id - 1].id, id);
    EXPECT_FALSE(w->name.empty());
  }
}

}  // namespace
}  // namespace game
