#include "tools/solve/MissionSearch.h"

#include <gtest/gtest.h>

namespace solve {
namespace {

TEST(MissionSearchTest, CentreShiftMovesATightTimingToTheMiddleOfItsWindow) {
  struct Case {
    int earlier, later, shift;
  };
  const Case cases[] = {
      {0, 10, 5},   // at the early edge of a wide window: half-way in
      {8, 0, -4},   // at the late edge
      {0, 4, 2},    // a narrow window still gains two frames on its tight side
      {1, 2, 0},    // a frame either way: no move helps
      {3, 10, 0},   // three frames each way is room enough
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissionSearch::CentreShift({"squat", c.earlier, c.later}), c.shift) << c.earlier << "/" << c.later;
  }
}

TEST(MissionSearchTest, ScoreFloorGivesUpATenthOfTheBestScoreAndAtLeastThreePoints) {
  EXPECT_EQ(MissionSearch::ScoreFloor(750), 675);
  EXPECT_EQ(MissionSearch::ScoreFloor(20), 17);
  EXPECT_EQ(MissionSearch::ScoreFloor(0), -3);
}

TEST(MissionSearchTest, MinSlackIsTheTightestSideOfAnyTiming) {
  EXPECT_EQ(MissionSearch::MinSlack({{"squat", 10, 10}, {"tuck 1 start", 4, 1}}), 1);
  EXPECT_EQ(MissionSearch::MinSlack({}), LevelResult::kSlackCap);
}

}  // namespace
}  // namespace solve
