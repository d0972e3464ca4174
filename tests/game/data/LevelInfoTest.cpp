/*
 * Checks how one level's record is turned into text and back, including malformed texts, and how
 * its three mission flags are bounded.
 */
#include "game/data/LevelInfo.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Builds a record through its setters; the arguments follow the order of the text form.
LevelInfo Make(bool unlocked, int score, bool s1, bool s2, bool s3) {
  LevelInfo info;
  info.SetUnlock(unlocked);
  info.SetMaxScore(score);
  info.SetSpecial(0, s1);
  info.SetSpecial(1, s2);
  info.SetSpecial(2, s3);
  return info;
}

TEST(LevelInfo, TextFormRoundTrips) {
  const LevelInfo info = Make(true, 350, true, false, false);
  EXPECT_EQ(info.ToString(), "1,350,1,0,0");
  EXPECT_EQ(LevelInfo::ConstructFormString("1,350,1,0,0"), info);
  EXPECT_EQ(LevelInfo::ConstructFormString(LevelInfo().ToString()), LevelInfo());
  // A negative score survives the round trip unchanged.
  const LevelInfo all = Make(true, -7, true, true, true);
  EXPECT_EQ(LevelInfo::ConstructFormString(all.ToString()), all);
}

TEST(LevelInfo, ParsingOddTexts) {
  struct Case {
    const char* text;
    LevelInfo expected;
  };
  // Fewer than five parts give a fresh record, while a bad part among five costs only itself. In
  // "2,12x,-1,0,5" the score "12x" counts as 0, not 12, and the flags 2, -1 and 5 all read as
  // true.
  const Case cases[] = {
      {"", LevelInfo()},
      {"1,350", LevelInfo()},                                // too few parts: a fresh record
      {"1,350,1,0", LevelInfo()},
      {"x,350,1,0,0", Make(false, 350, true, false, false)},  // an unparsable part counts as 0
      {"1,,0,0,1", Make(true, 0, false, false, true)},
      {"2,12x,-1,0,5", Make(true, 0, true, false, true)},     // any non-zero number is true
      {"1,350,1,0,0,1,junk", Make(true, 350, true, false, false)},  // parts after the fifth ignored
      {" 1, 350 ,0,1,0", Make(true, 350, false, true, false)},
      {",,,,", LevelInfo()},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelInfo::ConstructFormString(c.text), c.expected) << c.text;
}

TEST(LevelInfo, SpecialsOutsideTheThreeMissionsAreIgnored) {
  LevelInfo info;
  // Only indexes 0 to 2 exist. Writing to another changes nothing, and reading one gives false.
  info.SetSpecial(3, true);
  info.SetSpecial(-1, true);
  EXPECT_EQ(info, LevelInfo());
  info.SetSpecial(1, true);
  EXPECT_TRUE(info.GetSpecial(1));
  EXPECT_FALSE(info.GetSpecial(0));
  EXPECT_FALSE(info.GetSpecial(3));
  EXPECT_FALSE(info.GetSpecial(-1));
}

}  // namespace
}  // namespace game
