#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int RunScenario(const std::string& scenario, const std::string& report, const std::string& extra = "") {
  const std::string cmd = std::string(DOJOFLIP_BINARY) + " --headless --scenario " + scenario + " --report " + report +
                          " " + extra + " 2>/dev/null";
  return std::system(cmd.c_str());
}

const std::string kScenario = std::string(DOJOFLIP_TEST_DATA) + "/../scenarios/boot_smoke.json";

TEST(ScenarioReportTest, TheSameScenarioTwiceGivesByteIdenticalReports) {
  testsupport::TempDir dir;
  ASSERT_EQ(RunScenario(kScenario, dir.File("a.json")), 0);
  ASSERT_EQ(RunScenario(kScenario, dir.File("b.json")), 0);
  const std::string a = ReadAll(dir.File("a.json"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, ReadAll(dir.File("b.json")));
}

TEST(ScenarioReportTest, ReportHoldsEveryFieldAndOneSnapshotPerReportStep) {
  testsupport::TempDir dir;
  ASSERT_EQ(RunScenario(kScenario, dir.File("r.json"), "--prefs " + dir.File("p/prefs.db")), 0);
  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  for (const char* field : {"scene", "time", "timeScale", "prefs", "log", "analytics", "hostCalls", "screens", "labels",
                            "state", "snapshots"}) {
    EXPECT_TRUE(r.contains(field)) << field;
  }
  ASSERT_EQ(r["snapshots"].size(), 2u);
  EXPECT_EQ(r["snapshots"][0]["label"], "after one second");
  EXPECT_NEAR(r["snapshots"][0]["time"].get<double>(), 1.0, 1e-4);
  EXPECT_FALSE(r["snapshots"][0].contains("snapshots"));
  // Scenario preferences are in the store as a saved game would hold them.
  EXPECT_EQ(r["prefs"]["Gold"], 500);
  EXPECT_EQ(r["prefs"]["CharacterUnlock"], "1,1,0");
}

TEST(ScenarioReportTest, BadScenarioFilesAreRefusedWithAMessage) {
  testsupport::TempDir dir;
  dir.Write("bad.json", "{ not json");
  EXPECT_NE(RunScenario(dir.File("bad.json"), dir.File("r.json")), 0);
  EXPECT_NE(RunScenario(dir.File("missing.json"), dir.File("r.json")), 0);
}

}  // namespace
