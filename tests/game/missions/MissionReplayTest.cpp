// The committed replays of the solved missions, played by the game itself.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each level runs in a process of its own and is judged by the report it writes, so no game state
// in memory passes from one replay to the next.
TEST(MissionReplayTest, EveryStageZeroReplayEndsWithTheMissionMet) {
  const fs::path dir = fs::path(DOJOFLIP_CONTENT_DIR).parent_path() / "docs" / "missions";
  testsupport::TempDir tmp;
  for (int level = 0; level <= 6; ++level) {
    const fs::path scenario = dir / ("0-" + std::to_string(level) + ".json");
    ASSERT_TRUE(fs::exists(scenario)) << scenario;
    const std::string report = tmp.File("r" + std::to_string(level) + ".json");
    const std::string cmd = std::string(DOJOFLIP_BINARY) + " --headless --scenario " + scenario.string() +
                            " --report " + report + " > /dev/null 2>&1";
    // Stops here on a failed run, as there may be no report to parse.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in);
    const nlohmann::json& state = r.at("state");
    EXPECT_TRUE(state.at("mission").at("success").at(0).get<bool>()) << scenario << ": " << state.dump();
    EXPECT_EQ(state.at("level").at("isFinal").get<bool>(), level == 6) << scenario;
    // For the levels before the final, mCount has to equal the level index, so replay 0-3 must end
    // with 3.
    if (level < 6) {
      EXPECT_EQ(state.at("level").at("mCount").get<int>(), level) << scenario;
    }
  }
}

}  // namespace
