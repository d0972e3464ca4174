// The results of a first landed jump on 1-1, end to end through the command line and
// the scenario report (tests/scenarios/results_pass.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/screens/UIFinal.h"
#include "support/TempDir.h"

namespace {

nlohmann::json RunScenario(const std::string& name) {
  testsupport::TempDir dir;
  const std::string scenario = std::string(DOJOFLIP_TEST_DATA) + "/../scenarios/" + name;
  const std::string cmd = std::string(DOJOFLIP_BINARY) + " --headless --scenario " + scenario + " --report " +
                          dir.File("r.json") + " --prefs " + dir.File("prefs.db") + " 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir.File("r.json"));
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

bool Has(const nlohmann::json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(UIFinalScenarioTest, AFirstPassOfTheFirstLevelIsGradedPaidAndRecorded) {
  const auto r = RunScenario("results_pass.json");
  ASSERT_EQ(r["snapshots"].size(), 2u);
  const auto& open = r["snapshots"][0];
  EXPECT_TRUE(Has(open["screens"], "UIFinal"));
  EXPECT_TRUE(Has(open["screens"], "UIGame"));
  EXPECT_TRUE(r["log"].empty()) << r["log"].dump();

  const int score = r["state"]["hud"]["score"];
  const auto& labels = r["labels"];
  EXPECT_EQ(labels["UI/UIFinal/Score"], "SCORE:  " + std::to_string(score));
  EXPECT_EQ(labels["UI/UIFinal/Best"], "BEST:  " + std::to_string(score));
  EXPECT_EQ(labels["UI/UIFinal/Mid/Mission1/Text"], "Land with exactly 1 flip");
  // The HUD shows 1-1's pass mark and its three-star mark: a plain hop of 0.3 s with its
  // one flip passes below three stars (those ask for a second flip), paying a pass and
  // the mission's 16.
  const int pass = std::stoi(labels["UI/UIGame/TopLeftAnchor/TopLeft/Score1"].get<std::string>());
  const int perfect = std::stoi(labels["UI/UIGame/TopLeftAnchor/TopLeft/Score2"].get<std::string>());
  EXPECT_GE(score, pass);
  EXPECT_LT(score, perfect);
  const int paid = game::UIFinal::GRADE_GOLD[2];
  const auto& final = r["state"]["final"];
  EXPECT_EQ(final["level"], "passed");
  EXPECT_EQ(final["scoreReward"], paid);
  EXPECT_EQ(final["missionReward"], 16);

  const auto& prefs = r["prefs"];
  EXPECT_EQ(prefs["Gold"], 120 + paid + 16);
  EXPECT_EQ(prefs["LevelInfo_0_0"], "1," + std::to_string(score) + ",1,0,0");
  EXPECT_EQ(prefs["LevelInfo_0_1"], "1,0,0,0,0");
  // The HUD's counter waits for the coins, then shows the new balance.
  EXPECT_EQ(open["labels"]["UI/UIGame/TopRightAnchor/TopRight/GoldNum"], "120");
  EXPECT_EQ(labels["UI/UIGame/TopRightAnchor/TopRight/GoldNum"], std::to_string(120 + paid + 16));
  EXPECT_TRUE(Has(r["screens"], "UIFinal"));
}

}  // namespace
