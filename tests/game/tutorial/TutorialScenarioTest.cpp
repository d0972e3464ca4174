// The first launch end to end through the command line: the scenario mirrors the
// guided flip from a fresh install, with one release too early, and its report holds
// each freeze, "Well done!", the completion panel and the main menu at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

Json RunReport(const std::string& name, const std::string& prefs, const testsupport::TempDir& dir) {
  const std::string scenario = std::string(DOJOFLIP_TEST_DATA) + "/../scenarios/" + name;
  const std::string report = dir.File(name + ".report.json");
  const std::string cmd = std::string(DOJOFLIP_BINARY) + " --headless --scenario " + scenario + " --report " + report +
                          " --prefs " + prefs + " 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(report);
  std::stringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str(), nullptr, false);
}

const Json* Snapshot(const Json& r, const std::string& label) {
  for (const Json& s : r["snapshots"]) {
    if (s["label"] == label) return &s;
  }
  return nullptr;
}

TEST(TutorialScenarioTest, TheFirstLaunchPlaysTheGuidedFlipAndEndsInTheMainMenu) {
  testsupport::TempDir dir;
  const std::string prefs = dir.File("p/prefs.db");
  const Json r = RunReport("tutorial_first_launch.json", prefs, dir);
  ASSERT_TRUE(r.is_object());

  const Json* welcome = Snapshot(r, "welcome");
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ((*welcome)["scene"], 1);
  EXPECT_EQ((*welcome)["screens"], Json::parse(R"(["TutorialUI"])"));
  EXPECT_EQ((*welcome)["labels"]["UI/Hint/Hint1"], "Welcome to Ninja Class!");
  // The first launch has no back button.
  EXPECT_FALSE((*welcome)["labels"].contains("UI/BtnBack"));

  struct Freeze {
    const char* label;
    const char* path;
    const char* text;
    int step;
  };
  for (const Freeze& f : {Freeze{"released too early", "UI/Hint/Hint2", "Don't release now!", 1},
                          Freeze{"release to jump", "UI/Hint/Hint1", "Release to jump!", 2},
                          Freeze{"press to tuck", "UI/Hint/Hint1", "Press and hold to tuck.", 3},
                          Freeze{"release and land", "UI/Hint/Hint1", "Release and land!", 4}}) {
    SCOPED_TRACE(f.label);
    const Json* s = Snapshot(r, f.label);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((*s)["timeScale"], 0.0);
    EXPECT_EQ((*s)["labels"][f.path], f.text);
    EXPECT_EQ((*s)["labels"].size(), 1u) << (*s)["labels"].dump();
    EXPECT_EQ((*s)["state"]["tutorial"]["mStep"], f.step);
  }

  const Json* done = Snapshot(r, "well done");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ((*done)["timeScale"], 1.0);
  EXPECT_EQ((*done)["labels"]["UI/Hint/Hint1"], "Well done!");
  EXPECT_EQ((*done)["state"]["tutorial"]["mHasEnd"], true);
  // The ninja jumped, tucked once, flipped twice and landed on its feet.
  const Json& ninja = (*done)["state"]["player"];
  EXPECT_EQ(ninja["state"], 4);
  EXPECT_EQ(ninja["isLand"], true);
  EXPECT_EQ(ninja["tuckCount"], 1);
  EXPECT_EQ(ninja["flipCount"], 2);

  const Json* complete = Snapshot(r, "complete");
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ((*complete)["state"]["tutorial"]["uiComplete"], true);
  EXPECT_TRUE((*complete)["labels"].contains("UI/UIComplete/CompleteHint"));
  EXPECT_FALSE((*complete)["labels"].contains("UI/Hint/Hint1"));

  EXPECT_EQ(r["scene"], 2);
  // Back from the tutorial, the menu shows the first stage's page.
  EXPECT_EQ(r["state"]["menu"]["mScene"], 0);
  EXPECT_EQ(r["screens"], Json::parse(R"(["UIMainMenu"])"));
  EXPECT_EQ(r["analytics"], Json::parse(R"([["Ninja", "firstUse", "1"], ["Tutorial", "firstEnter", "start"],
      ["Tutorial", "firstEnter", "step_1"], ["Tutorial", "firstEnter", "step_2"], ["Tutorial", "firstEnter", "step_3"],
      ["Tutorial", "firstEnter", "step_4"], ["Tutorial", "firstEnter", "end"]])"));
  EXPECT_TRUE(r["log"].empty()) << r["log"].dump();

  // The second launch goes to the main menu and sends nothing about the tutorial.
  const Json second = RunReport("fresh_install.json", prefs, dir);
  EXPECT_EQ(second["scene"], 2);
  EXPECT_TRUE(second["analytics"].empty()) << second["analytics"].dump();
}

}  // namespace
