#include "tools/solve/MissionTable.h"

#include <gtest/gtest.h>

namespace solve {
namespace {

LevelResult Solved(int stage, int level, int earlier) {
  LevelResult r;
  r.stage = stage;
  r.level = level;
  r.achievable = true;
  r.schedule.jumps.push_back({20, false, {}});
  r.slack.push_back({"squat", earlier, 5});
  return r;
}

TEST(MissionTableTest, KnifeEdgesNameTheRuleThatLeavesNoRoom) {
  const std::string md = MissionTable::Markdown({Solved(16, 6, 0), Solved(3, 2, 1), Solved(4, 1, 3)}, 1, 1);
  const std::string edges = md.substr(md.find("## Knife edges"));
  EXPECT_NE(edges.find("- 16-6 (final): every bounce after the first exactly two flips"), std::string::npos);
  EXPECT_NE(edges.find("- 3-2\n"), std::string::npos);  // short slack without a rule to blame
  EXPECT_EQ(edges.find("4-1"), std::string::npos);      // three frames each way is enough
}

}  // namespace
}  // namespace solve
