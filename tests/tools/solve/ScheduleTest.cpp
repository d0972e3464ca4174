#include "tools/solve/Schedule.h"

#include <gtest/gtest.h>

namespace solve {
namespace {

TEST(ScheduleTest, RoundTripsThroughJsonAndReadsAsText) {
  Schedule s;
  s.gainer = true;
  s.jumps.push_back({10, false, {{18, 62}, {4, 2}}});
  Jump hold;
  hold.hold = true;
  s.jumps.push_back(hold);
  EXPECT_EQ(Schedule::FromJson(s.ToJson()), s);
  EXPECT_EQ(s.Text(), "gainer: squat 10f, tuck +18f for 62f, tuck +4f for 2f | hold the squat until the fall");
  EXPECT_EQ(Schedule::FromJson(nlohmann::json::parse(R"({"jumps":[{"squat":26}]})")).Text(), "squat 26f, no tuck");
  // A worn weapon is part of the saved game the attempt starts from.
  Schedule armed = Schedule::FromJson(nlohmann::json::parse(R"({"decoration":8,"jumps":[{"squat":26}]})"));
  EXPECT_EQ(armed.decoration, 8);
  EXPECT_EQ(Schedule::FromJson(armed.ToJson()), armed);
  EXPECT_EQ(armed.Text(), "weapon 8, squat 26f, no tuck");
  EXPECT_FALSE(s.ToJson().contains("decoration"));
}

// A run's timings name their jump; a held jump has none to move, and moving a timing
// moves the schedule's own frame count.
TEST(ScheduleTest, ListsTheTimingsThatCanMoveInOrder) {
  Schedule s;
  s.jumps.push_back({10, false, {{18, 62}}});
  Jump hold;
  hold.hold = true;
  s.jumps.push_back(hold);
  s.jumps.push_back({24, false, {}});
  std::vector<std::string> names;
  const std::vector<int*> timings = s.Timings(&names);
  EXPECT_EQ(names, (std::vector<std::string>{"jump 1 squat", "jump 1 tuck 1 start", "jump 1 tuck 1 length",
                                             "jump 3 squat"}));
  ASSERT_EQ(timings.size(), 4u);
  *timings[2] += 5;
  EXPECT_EQ(s.jumps[0].tucks[0].length, 67);
  EXPECT_EQ(*timings[3], 24);
  Schedule one = Schedule::One(false, 18, {{4, 2}});
  one.Timings(&names);
  EXPECT_EQ(names.back(), "tuck 1 length") << "a single jump's timings carry no jump number";
}

}  // namespace
}  // namespace solve
