// The level tiles of the menu's carousel as a player's saved game fills them in.
#include "game/screens/LevelDisplay.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/Data.h"
#include "support/MenuFixture.h"

using game::LevelDisplay;
using testsupport::MenuFixture;

namespace {

// What one tile shows, read from its nodes by Look and written by hand in the expected rows. Both
// fill it by position, so a new or moved field must be changed in all three places.
struct TileView {
  bool hitBox, lv, locLv, loc, score, mission, darts;
  std::string medal;
  // The two badges stand at -29 and 29 when both are shown; one that is alone stands at 0.
  float scoreX, missionX;
  bool grey;
};

TileView Look(MenuFixture& fx, int stage, int level) {
  eng::Node* t = fx.Tile(stage, level);
  auto* tile = t->GetComponent<eng::Sprite>();
  auto shown = [t](const char* path) { return t->Find(path)->activeSelf(); };
  return {tile->hitBox(),
          shown("Lv"),
          shown("Loc/LocLv"),
          shown("Loc"),
          shown("Score"),
          shown("Mission"),
          shown("Darts"),
          t->Find("Score")->GetComponent<eng::Sprite>()->spriteName(),
          t->Find("Score")->transform()->localPosition().x,
          t->Find("Mission")->transform()->localPosition().x,
          tile->color() != eng::Color::White()};
}

// The limits come from the game's data, so the records below stay on the right side of them when a
// level's scores are changed.
int Score2(int stage, int level) { return game::Data::GetLevel(stage, level)->score2; }
int Score3(int stage, int level) { return game::Data::GetLevel(stage, level)->score3; }

// Indices start at 0 and names at 1, so (2, 4) reads 3-5; level 6 reads Final instead of 7.
TEST(LevelDisplayTest, LevelNamesReadStageAndLevelOrFinal) {
  EXPECT_EQ(LevelDisplay::LevelName(0, 0), "1-1");
  EXPECT_EQ(LevelDisplay::LevelName(2, 4), "3-5");
  EXPECT_EQ(LevelDisplay::LevelName(4, 6), "5-Final");
  EXPECT_EQ(LevelDisplay::LevelName(16, 6), "17-Final");
}

TEST(LevelDisplayTest, EachTileShowsItsLevelsStateFromTheSavedGame) {
  MenuFixture fx;
  // Stage 2 (index 1) reached; on stage 1 (index 0) a spread of records.
  fx.ReachStage(1);
  // Records sit on both sides of each limit: score2 - 1 shows no medal and score2 the passed one,
  // score3 - 1 is still passed and score3 is perfect.
  fx.Record(0, 0, true, Score2(0, 0) - 1, false, 1);       // unlocked, not passed
  fx.Record(0, 1, true, Score2(0, 1), false, 1);           // passed, first mission not done
  fx.Record(0, 2, true, Score3(0, 2) - 1, true, 1);        // passed below score3, mission done
  fx.Record(0, 3, true, Score3(0, 3), true, 1);            // perfect at exactly score3
  fx.Record(0, 4, true, 0, true, 1);                       // only the mission mark
  fx.Record(1, 1, true, 0, false, 1);                      // 2-2 reached, not passed
  fx.Record(1, 3, true, Score2(1, 3), false, 1);           // 2-4 passed: its dart is earned
  // The records must be in place before this, because the tiles are checked as the reloaded menu
  // shows them.
  fx.ReloadMenu();

  struct Case {
    int stage, level;
    TileView want;
  };
  const Case cases[] = {
      {0, 0, {true, true, false, false, false, false, false, "", 0, 0, false}},
      {0, 1, {true, true, false, false, true, false, false, LevelDisplay::MEDAL_PASSED, 0, 0, false}},
      {0, 2, {true, true, false, false, true, true, false, LevelDisplay::MEDAL_PASSED, -29, 29, false}},
      {0, 3, {true, true, false, false, true, true, false, LevelDisplay::MEDAL_PERFECT, -29, 29, false}},
      {0, 4, {true, true, false, false, false, true, false, "", 0, 0, false}},
      {1, 1, {true, true, false, false, false, false, true, "", 0, 0, false}},
      {1, 3, {true, true, false, false, true, false, false, LevelDisplay::MEDAL_PASSED, 0, 0, false}},
      // Locked: no touches, grey, the lock with the level's name, and the dart on odd levels.
      {1, 2, {false, false, true, true, false, false, false, "", 0, 0, true}},
      {1, 5, {false, false, true, true, false, false, true, "", 0, 0, true}},
      {2, 1, {false, false, true, true, false, false, true, "", 0, 0, true}},
      {2, 6, {false, false, true, true, false, false, false, "", 0, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LevelDisplay::LevelName(c.stage, c.level));
    const TileView got = Look(fx, c.stage, c.level);
    EXPECT_EQ(got.hitBox, c.want.hitBox);
    EXPECT_EQ(got.lv, c.want.lv);
    // LocLv can keep its own active flag while its parent Loc is off, so it counts as visible only
    // when both are on.
    EXPECT_EQ(got.locLv && got.loc, c.want.locLv);
    EXPECT_EQ(got.loc, c.want.loc);
    EXPECT_EQ(got.score, c.want.score);
    EXPECT_EQ(got.mission, c.want.mission);
    EXPECT_EQ(got.darts, c.want.darts);
    // The medal and the positions are compared only while their badge is shown; the "" and 0 in
    // other rows are no expectation.
    if (c.want.score) {
      EXPECT_EQ(got.medal, c.want.medal);
      EXPECT_FLOAT_EQ(got.scoreX, c.want.scoreX);
    }
    if (c.want.mission) {
      EXPECT_FLOAT_EQ(got.missionX, c.want.missionX);
    }
    EXPECT_EQ(got.grey, c.want.grey);
  }
  // The locked tile's name moves to the lock.
  EXPECT_EQ(fx.Tile(1, 5)->Find("Loc/LocLv")->GetComponent<eng::Label>()->text(), "2-6");
  EXPECT_EQ(fx.Tile(2, 6)->Find("Loc/LocLv")->GetComponent<eng::Label>()->text(), "3-Final");
  EXPECT_EQ(fx.Tile(0, 3)->Find("Lv")->GetComponent<eng::Label>()->text(), "1-4");
}

// Index (0, 1) is the exception among the odd levels, locked or not. Tile (0, 3) is checked beside
// it to show that a dart does appear on the same reloaded menu.
TEST(LevelDisplayTest, TheFirstStagesSecondLevelNeverShowsADart) {
  MenuFixture fx;
  for (bool unlocked : {false, true}) {
    fx.Record(0, 1, unlocked, 0);
    fx.ReloadMenu();
    EXPECT_FALSE(fx.Tile(0, 1)->Find("Darts")->activeSelf()) << unlocked;
    EXPECT_TRUE(fx.Tile(0, 3)->Find("Darts")->activeSelf()) << unlocked;
  }
}

}  // namespace
