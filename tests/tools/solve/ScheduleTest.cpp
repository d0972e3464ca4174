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
}

}  // namespace
}  // namespace solve
