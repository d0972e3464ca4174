/*
 * Runs the built game as a separate process and judges it from outside: by its exit status, its
 * JSON report, its pictures and its standard error. RunScenario puts the command line together,
 * and RunReport adds a preference store and parses the report. Tests work in temporary folders, so
 * two runs share saved state just where a test gives both the same store path, which is how a
 * second launch of one installation is played out. Many expected values depend on the scenario
 * files beside the test data, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "support/TempDir.h"

namespace {

// Binary mode keeps the bytes as they are, which the byte-for-byte comparison of reports needs. A
// file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns the raw status of std::system, not the exit code, so callers should compare it with 0
// alone; a test that wants the code itself has to decode it with WEXITSTATUS. The paths and the
// extra arguments go to the shell unquoted and must hold no spaces or shell characters. Standard
// error is thrown away.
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
  // Two missing reports would both read as empty and compare equal, so that is ruled out first.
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
  // A snapshot has the shape of a report but does not carry the list of snapshots itself.
  EXPECT_FALSE(r["snapshots"][0].contains("snapshots"));
  // Scenario preferences are in the store as a saved game would hold them.
  EXPECT_EQ(r["prefs"]["Gold"], 500);
  EXPECT_EQ(r["prefs"]["CharacterUnlock"], "1,1,0");
}

// The report lives in a folder that goes away on return, while the store belongs to the caller and
// lasts for a further run. The check is EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value; if the run left no report, parsing the empty text throws and the
// test fails there.
nlohmann::json RunReport(const std::string& name, const std::string& prefs) {
  testsupport::TempDir dir;
  const std::string scenario = std::string(DOJOFLIP_TEST_DATA) + "/../scenarios/" + name;
  EXPECT_EQ(RunScenario(scenario, dir.File("r.json"), "--prefs " + prefs), 0);
  return nlohmann::json::parse(ReadAll(dir.File("r.json")));
}

TEST(ScenarioReportTest, AFreshInstallGoesToTheTutorialAndASecondRunToTheMenu) {
  testsupport::TempDir dir;
  const std::string prefs = dir.File("p/prefs.db");
  const auto first = RunReport("fresh_install.json", prefs);
  EXPECT_EQ(first["scene"], 1);
  EXPECT_EQ(first["prefs"]["CharacterUnlock"], "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(first["prefs"]["FirstOpen"], 0);
  EXPECT_EQ(first["prefs"]["IsNewB"], 1);
  EXPECT_EQ(first["prefs"]["IsFirstInstall"], 1);
  // rfind with position 0 gives 0 just when the key starts with "LevelInfo_", so this loop demands
  // that a fresh install has stored no level record.
  for (auto it = first["prefs"].begin(); it != first["prefs"].end(); ++it) {
    EXPECT_NE(it.key().rfind("LevelInfo_", 0), 0u) << it.key();
  }
  EXPECT_EQ(first["analytics"], nlohmann::json::parse(R"([["Ninja", "firstUse", "1"], ["Tutorial", "firstEnter", "start"]])"));
  EXPECT_EQ(first["state"]["game"]["isFirstLoading"], false);
  // The analytics also went to a file beside the preferences.
  EXPECT_NE(ReadAll(dir.File("p/analytics.jsonl")).find("firstUse"), std::string::npos);

  // The same store path as before, so this run finds what the first one saved.
  const auto second = RunReport("fresh_install.json", prefs);
  // Through the loading scene (0.6 s) to the menu, never back to the tutorial.
  EXPECT_EQ(second["scene"], 2);
  // The first-use and first-enter events are not sent a second time.
  EXPECT_TRUE(second["analytics"].empty());
}

TEST(ScenarioReportTest, AReturningPlayerPausesOnceInLoadingAndEntersLevels) {
  testsupport::TempDir dir;
  const auto r = RunReport("returning_player.json", dir.File("prefs.db"));
  ASSERT_EQ(r["snapshots"].size(), 3u);
  EXPECT_EQ(r["snapshots"][0]["scene"], 3);
  EXPECT_EQ(r["snapshots"][1]["scene"], 2);
  // The loading scene starts in the second frame and holds its picture 0.6 s.
  EXPECT_NEAR(r["snapshots"][1]["time"].get<double>(), 1.0 / 60 + 0.6, 1.0 / 60);
  // Stage 16 is scene 20, just as the first stage, 0, is scene 4 in the test of the first level:
  // the scene number is the stage plus 4.
  EXPECT_EQ(r["snapshots"][2]["scene"], 20);
  EXPECT_EQ(r["state"]["game"]["curScene"], 16);
  EXPECT_EQ(r["state"]["game"]["curLevel"], 6);
  EXPECT_EQ(r["state"]["game"]["targetLevel"], 20);
  EXPECT_EQ(r["prefs"]["CurStage"], 16);
}

TEST(ScenarioReportTest, TheLogHoldsWhatThePreferenceStoreSaidWhileOpening) {
  testsupport::TempDir dir;
  // Plain text in place of a database makes the store fail while it opens. The run must still end
  // with status 0, and the error must be the first entry of the log, so logging has to be captured
  // before the store is opened.
  dir.Write("p/prefs.db", "this is not a database, it is a corrupt save");
  ASSERT_EQ(RunScenario(kScenario, dir.File("r.json"), "--prefs " + dir.File("p/prefs.db")), 0);
  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  ASSERT_FALSE(r["log"].empty());
  EXPECT_EQ(r["log"][0]["level"], "error");
  EXPECT_NE(r["log"][0]["text"].get<std::string>().find("cannot be read"), std::string::npos) << r["log"].dump();
}

TEST(ScenarioReportTest, WithShotsEveryReportStepIsAlsoAPictureInsideTheFolder) {
  testsupport::TempDir dir;
  // Labels become file names, with the space, dots and slashes replaced by underscores: the six
  // characters of "../../" turn into six underscores before "escape".
  dir.Write("s.json", R"({"steps": [{"run": 0.2}, {"report": "first look"}, {"report": "../../escape"}]})");
  ASSERT_EQ(RunScenario(dir.File("s.json"), dir.File("r.json"), "--shots " + dir.File("shots")), 0);
  // The size limit tells a real picture from an empty or cut-off file.
  EXPECT_GT(std::filesystem::file_size(dir.File("shots/first_look.png")), 1000u);
  // A label cannot name a place outside the folder.
  EXPECT_TRUE(std::filesystem::exists(dir.File("shots/______escape.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.png")));
}

// The first level as a player plays it: its tile in the menu, a jump, the results,
// then next, retry and home.
TEST(ScenarioReportTest, APlayerEntersTheFirstLevelFromItsTileAndLeavesItsResultsEachWay) {
  testsupport::TempDir dir;
  const auto r = RunReport("play_first_level.json", dir.File("prefs.db"));
  EXPECT_TRUE(r["log"].empty()) << r["log"].dump();
  // The snapshots in order: the menu, the results, the next level, the retry and the menu again.
  const auto& s = r["snapshots"];
  ASSERT_EQ(s.size(), 5u);
  const std::string tiles = "UI/UIMainMenu/Carousel/Scenes/Scene_00/";
  // In the menu 1-2 is locked: its name shows on the lock.
  EXPECT_EQ(s[0]["labels"][tiles + "Level_1/Loc/LocLv"], "1-2");
  EXPECT_FALSE(s[0]["labels"].contains(tiles + "Level_1/Lv"));

  // The results of a landed first jump: graded, scored, the mission done, gold paid
  // into the store and counted into the HUD, 1-1 recorded and 1-2 unlocked.
  const auto& results = s[1];
  EXPECT_EQ(results["scene"], 4);
  EXPECT_EQ(results["screens"], nlohmann::json::parse(R"(["UIGame", "UIFinal"])"));
  // The score is read from the HUD and not fixed here, so the labels and the saved record are
  // checked against whatever the jump earned. Best equals score because this is the level's first
  // result.
  const int score = results["state"]["hud"]["score"];
  EXPECT_EQ(results["labels"]["UI/UIFinal/Score"], "SCORE:  " + std::to_string(score));
  EXPECT_EQ(results["labels"]["UI/UIFinal/Best"], "BEST:  " + std::to_string(score));
  EXPECT_EQ(results["labels"]["UI/UIFinal/Mid/Mission1/Text"], "Land with exactly 1 flip");
  const auto& final = results["state"]["final"];
  EXPECT_NE(final["level"], "crashed");
  const int paid = final["scoreReward"].get<int>() + final["missionReward"].get<int>();
  EXPECT_GT(paid, 0);
  // 120 is the gold held before the level pays out. With rewards of 30 in total, for example, both
  // the store and the HUD would have to show 150.
  EXPECT_EQ(results["prefs"]["Gold"], 120 + paid);
  EXPECT_EQ(results["labels"]["UI/UIGame/TopRightAnchor/TopRight/GoldNum"], std::to_string(120 + paid));
  EXPECT_EQ(results["prefs"]["LevelInfo_0_0"], "1," + std::to_string(score) + ",1,0,0");
  // The level just unlocked has its first field set and no score yet.
  EXPECT_EQ(results["prefs"]["LevelInfo_0_1"], "1,0,0,0,0");

  // Next: the second level behind the curtain; retry: the same level again.
  EXPECT_EQ(s[2]["state"]["level"]["mCount"], 1);
  EXPECT_EQ(s[2]["screens"], nlohmann::json::parse(R"(["UIGame"])"));
  EXPECT_EQ(s[2]["labels"]["UI/UIGame/TopLeftAnchor/TopLeft/Level"], "1-2");
  // The count stays at 1 after the retry: the level is started again, not advanced.
  EXPECT_EQ(s[3]["state"]["level"]["mCount"], 1);
  EXPECT_EQ(s[3]["screens"], nlohmann::json::parse(R"(["UIGame"])"));
  EXPECT_EQ(s[3]["state"]["player"]["state"], 0);  // a fresh ninja on its spot

  // Home: the menu, where the tiles of the levels passed and unlocked are open.
  EXPECT_EQ(s[4]["scene"], 2);
  // The reverse of the first snapshot: the name has moved from the lock to the open tile.
  EXPECT_EQ(s[4]["labels"][tiles + "Level_1/Lv"], "1-2");
  EXPECT_FALSE(s[4]["labels"].contains(tiles + "Level_1/Loc/LocLv"));
}

TEST(ScenarioReportTest, BadScenarioFilesAreRefusedWithAMessage) {
  testsupport::TempDir dir;
  dir.Write("bad.json", "{ not json");
  const struct {
    std::string file;
    std::string message;  // how the first line on stderr begins
  } cases[] = {
      {dir.File("bad.json"), "dojoflip: scenario " + dir.File("bad.json") + ": not valid JSON: "},
      {dir.File("missing.json"), "dojoflip: cannot read scenario " + dir.File("missing.json")},
  };
  for (const auto& c : cases) {
    // Standard error goes to a file that the shell empties for each run, so a case reads its own
    // message and not the one before it.
    const int status = std::system((std::string(DOJOFLIP_BINARY) + " --headless --scenario " + c.file + " --report " +
                                    dir.File("r.json") + " 2>" + dir.File("err")).c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.file;
    // The command runs through a shell, which reports a death by signal as a code above 128, so
    // asking for exactly 2 catches a crash as well.
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.file;
    // Compares the beginning alone, since the JSON parser's own wording follows the first message.
    EXPECT_EQ(ReadAll(dir.File("err")).rfind(c.message, 0), 0u) << ReadAll(dir.File("err"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("r.json"))) << c.file;
  }
}

// The real executable on malformed scenarios and command lines: each ends at once with
// exit code 2 and one line saying what is wrong, never with a signal, and a malformed
// scenario leaves the preference file it names alone.
TEST(ScenarioReportTest, MalformedScenariosAndCommandLinesEndWithExitCodeTwoAndAMessage) {
  testsupport::TempDir dir;
  struct Case {
    std::string scenario;  // empty: the arguments alone
    std::string args;
    std::string message;  // the first line on stderr
  };
  // A hundred thousand arrays inside one another, far beyond the 32 levels that the message
  // allows.
  const std::string deep = R"({"steps": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}";
  // The gold value is 2^32 + 100, which would wrap to a plausible 100 if it were cut to 32 bits;
  // it has to be refused instead. Numbers written as strings, such as "1" or "99", are refused too
  // and not converted.
  const Case cases[] = {
      {R"({"steps": [{"run": 1}, {"run": "1"}]})", "",
       R"(steps[1] (run): "run" must be a number of seconds from 0 to 3600, not "1")"},
      {R"({"steps": [{"touch": 1}]})", "", R"(steps[0] (touch): "touch" must be "down" or "up", not 1)"},
      {R"({"steps": [{"enterLevel": ["99", 0]}]})", "",
       R"(steps[0] (enterLevel): "enterLevel" needs [stage, level], two whole numbers, not ["99",0])"},
      {R"({"steps": [{"run": 1e10}]})", "",
       R"(steps[0] (run): "run" must be a number of seconds from 0 to 3600, not 10000000000.0)"},
      {deep, "", "nested more than 32 levels deep"},
      {R"([{"run": 1}])", "", R"(a scenario must be a JSON object, not [{"run":1}])"},
      {R"({"seed": "x", "steps": []})", "", R"("seed" must be a whole number from 0 to 18446744073709551615, not "x")"},
      {R"({"prefs": {"Gold": 4294967396}})", "", R"(prefs "Gold": 4294967396 does not fit a 32-bit integer)"},
      {"", "--headless --scenario", "dojoflip: --scenario needs a value"},
      {"", "--seed x", "dojoflip: --seed needs a whole number from 0 to 18446744073709551615, not \"x\""},
      {"", "--scene -3", "dojoflip: --scene needs a build index (a whole number from 0), not \"-3\""},
      {"", "--screenshot s.png --after nan", "dojoflip: --after needs a number of seconds from 0 to 3600, not \"nan\""},
      {"", "--frobnicate", "dojoflip: unknown option \"--frobnicate\""},
  };
  for (const Case& c : cases) {
    std::string args = c.args;
    std::string expected = c.message;
    // A case with a scenario gets a full command line and a message that begins with the file's
    // path. The other cases pass their arguments as they are and give the whole message.
    if (!c.scenario.empty()) {
      dir.Write("s.json", c.scenario);
      args = "--headless --scenario " + dir.File("s.json") + " --prefs " + dir.File("p/prefs.db") + " --report " +
             dir.File("r.json");
      expected = "dojoflip: scenario " + dir.File("s.json") + ": " + c.message;
    }
    const int status = std::system((std::string(DOJOFLIP_BINARY) + " " + args + " 2>" + dir.File("err")).c_str());
    ASSERT_TRUE(WIFEXITED(status)) << expected;
    EXPECT_EQ(WEXITSTATUS(status), 2) << expected;
    const std::string err = ReadAll(dir.File("err"));
    // Without a line break find gives npos, and substr then takes the whole text.
    EXPECT_EQ(err.substr(0, err.find('\n')), expected);
    // Neither file is removed between cases, so one that creates either of them makes the later
    // cases fail too.
    EXPECT_FALSE(std::filesystem::exists(dir.File("p/prefs.db"))) << expected;
    EXPECT_FALSE(std::filesystem::exists(dir.File("r.json"))) << expected;
  }
}

// A saved text that is not valid UTF-8 is reported with U+FFFD in its place.
TEST(ScenarioReportTest, ASavedTextThatIsNotUtf8StillGivesAReport) {
  testsupport::TempDir dir;
  { eng::Prefs(dir.File("prefs.db")).SetString("Note", "\xff" "A"); }
  // The temporary store above has been destroyed by now, so the text is saved and the game is the
  // one to open the file.
  dir.Write("s.json", R"({"steps": [{"run": 0.1}]})");
  ASSERT_EQ(RunScenario(dir.File("s.json"), dir.File("r.json"), "--prefs " + dir.File("prefs.db")), 0);
  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  // EF BF BD is U+FFFD in UTF-8; the valid "A" after the bad byte survives. The literal is split
  // because an "A" straight after \xBD would be read as part of the hex escape.
  EXPECT_EQ(r["prefs"]["Note"], "\xEF\xBF\xBD" "A");
}

// From the menu, a level that does not exist leaves the game in the menu.
TEST(ScenarioReportTest, EnteringALevelThatDoesNotExistKeepsTheMenu) {
  testsupport::TempDir dir;
  // These preferences stand for a player who has been here before. With an empty store the game
  // would go to the tutorial, scene 1, and the wait for scene 2 would not be met.
  dir.Write("s.json", R"({"prefs": {"FirstOpen": 0, "IsNewB": 1, "IsFirstInstall": 1, "firstUse_1": 1,
    "CharacterUnlock": "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    "steps": [{"runUntil": {"scene": 2}, "timeout": 5}, {"enterLevel": [99, 0]}, {"run": 0.5}, {"report": "99"},
              {"enterLevel": [-4, 0]}, {"run": 0.5}]})");
  ASSERT_EQ(RunScenario(dir.File("s.json"), dir.File("r.json"), "--prefs " + dir.File("prefs.db")), 0);
  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  // Taken after the first refused level; the final report below comes after the second.
  EXPECT_EQ(r["snapshots"][0]["scene"], 2);
  EXPECT_EQ(r["scene"], 2);
  EXPECT_EQ(r["state"]["game"]["curScene"], 0);
  EXPECT_EQ(r["state"]["game"]["targetLevel"], 2);
  // The whole log is compared, so any entry besides the two refusals fails the test.
  EXPECT_EQ(r["log"], nlohmann::json::parse(R"([
    {"level": "error", "text": "EnterLevel refused: there is no stage 99 level 0"},
    {"level": "error", "text": "EnterLevel refused: there is no stage -4 level 0"}])"));
}

// The three basic jumps, end to end through the command line and the report.
TEST(ScenarioReportTest, TheBasicJumpsEndAsTheirScenariosSay) {
  // What the final report must say of the player. The tuck case expects two flips where the tap
  // and the plain jump expect one.
  struct Case {
    const char* file;
    bool landed;
    int flips;
    int tucks;
    bool jumped;
  };
  for (const Case& c : {Case{"jump_tap.json", true, 1, 0, true}, Case{"jump_plain.json", true, 1, 0, true},
                        Case{"jump_tuck.json", true, 2, 1, true},
                        Case{"jump_hold_crash.json", false, 0, 0, false}}) {
    // A new folder for each case, so nothing saved by one jump reaches the next.
    testsupport::TempDir dir;
    const auto r = RunReport(c.file, dir.File("prefs.db"));
    const auto& player = r["state"]["player"];
    // State 4 is expected after a crash as well as after a landing; isLand is what tells the two
    // apart.
    EXPECT_EQ(player["state"], 4) << c.file;
    EXPECT_EQ(player["isLand"], c.landed) << c.file;
    EXPECT_EQ(player["flipCount"], c.flips) << c.file;
    EXPECT_EQ(player["tuckCount"], c.tucks) << c.file;
    EXPECT_EQ(player["hasJumped"], c.jumped) << c.file;
    const auto& screens = r["screens"];
    // The results screen must be up in the crash case too.
    EXPECT_NE(std::find(screens.begin(), screens.end(), "UIFinal"), screens.end()) << c.file;
    // On the launch spot the ninja stands.
    EXPECT_EQ(r["snapshots"][0]["state"]["player"]["state"], 0) << c.file;
  }
}

}  // namespace
