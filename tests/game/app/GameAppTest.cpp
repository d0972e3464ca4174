#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Scenario.h"
#include "game/app/GameApp.h"

namespace {

// Every scenario in the tree is read with the game's step kinds as the executable reads it.
TEST(GameAppTest, EveryCommittedScenarioIsWellFormed) {
  const eng::GameHooks hooks = game::MakeGameHooks();
  const std::filesystem::path root = std::filesystem::path(DOJOFLIP_TEST_DATA) / "../..";
  int files = 0;
  for (const char* folder : {"tests/scenarios", "docs/screens/scenarios"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      eng::Scenario s;
      std::string error;
      EXPECT_TRUE(eng::Scenario::Parse(text.str(), hooks.steps, s, error)) << entry.path() << ": " << error;
      EXPECT_FALSE(s.steps.empty()) << entry.path();
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

// Whether the level exists is the game-flow controller's to decide; the step only
// needs two whole numbers.
TEST(GameAppTest, AnEnterLevelStepNeedsTwoWholeNumbers) {
  const eng::GameHooks hooks = game::MakeGameHooks();
  const auto& check = hooks.steps.at("enterLevel").check;
  for (const char* ok : {"[0, 0]", "[99, 0]", "[-4, 0]", "[-2147483648, 2147483647]"}) {
    EXPECT_EQ(check(nlohmann::json::parse(ok)), "") << ok;
  }
  for (const char* bad : {"[1]", "[0, 0, 0]", "[\"1\", 0]", "[0, 1.5]", "[0, 4294967296]", "3", "{\"stage\": 1}"}) {
    EXPECT_EQ(check(nlohmann::json::parse(bad)),
              "\"enterLevel\" needs [stage, level], two whole numbers, not " + nlohmann::json::parse(bad).dump())
        << bad;
  }
}

}  // namespace
