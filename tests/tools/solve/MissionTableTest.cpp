/*
 * Builds level results by hand and checks the Markdown made from them, both as a returned string
 * and as the missions.md that Rewrite derives from missions.json in the same folder.
 */
#include "tools/solve/MissionTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace solve {
namespace {

// An achievable level with a single squat timing whose later side is fixed at 5 frames, so any
// smaller value of earlier sets the tightest slack.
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
  const std::string md =
      MissionTable::Markdown({Solved(16, 6, 0), Solved(5, 0, 1), Solved(4, 1, 3), Solved(4, 2, 2), Solved(3, 2, 1)}, 1, 1);
  // Looks from this heading on, so text ahead of it cannot satisfy or spoil the searches below.
  const std::string edges = md.substr(md.find("## Knife edges"));
  EXPECT_NE(edges.find("- 16-6 (final): every bounce after the first exactly two flips"), std::string::npos);
  EXPECT_NE(edges.find("- 4-2: exactly six tucks in one flight, then a landing:"), std::string::npos);
  EXPECT_NE(edges.find("- 3-2: exactly three flips, then a landing: it stands only within an 80-degree arc"),
            std::string::npos);
  EXPECT_NE(edges.find("- 5-0\n"), std::string::npos);  // short slack without a rule to blame
  EXPECT_EQ(edges.find("4-1"), std::string::npos);      // three frames each way is enough
}

TEST(MissionTableTest, RewriteWritesTheMarkdownOfTheCommittedTable) {
  testsupport::TempDir dir;
  LevelResult solved = Solved(3, 2, 1);
  solved.bestScore = 80;
  solved.scheduleScore = 74;
  dir.Write("missions.json", nlohmann::json::array({solved.ToJson()}).dump());
  ASSERT_TRUE(MissionTable::Rewrite(dir.path(), 600, 6));
  std::ifstream in(dir.File("missions.md"));
  std::stringstream md;
  md << in.rdbuf();
  // The expected value goes through ToJson and FromJson as well, so anything the JSON does not
  // carry is missing on both sides.
  EXPECT_EQ(md.str(), MissionTable::Markdown({LevelResult::FromJson(solved.ToJson())}, 600, 6));
  EXPECT_NE(md.str().find("| 3-2 | yes | 80 | 74 |"), std::string::npos);
  EXPECT_NE(md.str().find("Solved in 600 s with 6 workers"), std::string::npos);
}

TEST(MissionTableTest, RewriteRefusesATableItCannotRead) {
  testsupport::TempDir dir;
  dir.Write("missions.json", "{not a table");
  EXPECT_FALSE(MissionTable::Rewrite(dir.path(), 1, 1));
  // A refused table must leave no output file behind.
  EXPECT_FALSE(std::ifstream(dir.File("missions.md")).good());
}

}  // namespace
}  // namespace solve
