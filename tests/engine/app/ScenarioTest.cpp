/*
 * Checks how a JSON scenario text becomes typed steps, and what message is given when it is
 * refused. Each test hands a text to Scenario::Parse along with the extra step kinds it may use,
 * then reads back either the filled Scenario or the error string. Refusals go through ParseError,
 * which also holds the message to a single line. Limits and wordings are pinned here as literal
 * strings, so changing one in the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <variant>

#include "engine/app/Scenario.h"

using eng::Scenario;
using Step = Scenario::Step;
using Pref = std::pair<std::string, eng::Prefs::Value>;

namespace {

// A game step of the kind the game adds, which wants a list of two numbers.
Scenario::StepKinds GameSteps() {
  Scenario::StepKinds kinds;
  // The check returns an empty string to accept a value and otherwise the reason, which Parse puts
  // after the step's place: "steps[0] (enterLevel): needs [stage, level]". It looks at the length
  // of the list, not at its items. The second member stays null, so parsing has to work without
  // it.
  kinds["enterLevel"] = {[](const Scenario::Json& v) {
                           return v.is_array() && v.size() == 2 ? std::string() : std::string("needs [stage, level]");
                         },
                         nullptr};
  return kinds;
}

// Parses a text that must be refused and returns the message. It uses EXPECT because gtest's
// ASSERT macros need a function returning void, and so the remaining cases still run after a
// failure.
std::string ParseError(const std::string& text) {
  Scenario s;
  std::string error;
  EXPECT_FALSE(Scenario::Parse(text, GameSteps(), s, error)) << text;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  return error;
}

TEST(ScenarioTest, AWellFormedScenarioIsReadIntoTypedSteps) {
  Scenario s;
  std::string error;
  // Many numbers sit on the edge of what is accepted: the seed is 2^64 - 1, Gold and Max are the
  // ends of a 32-bit int, the runs last 0 and 3600 seconds, and dx is -10000. The drag step has
  // its kind between its other fields, so the kind cannot be taken from the field written first.
  ASSERT_TRUE(Scenario::Parse(R"({"seed": 18446744073709551615,
    "prefs": {"Gold": -2147483648, "isGainer": true, "Name": "Kai", "Volume": 0.5, "Max": 2147483647},
    "host": {"videoReady": true, "testType": 3},
    "steps": [{"run": 0}, {"run": 3600}, {"runUntil": {"scene": 2}}, {"runUntil": {"screen": "UIFinal"}, "timeout": 5},
              {"touch": "up"}, {"dy": 7, "drag": "UI/Pad", "dx": -10000}, {"key": "back"},
              {"host": "VideoAdsClosedCallBack"}, {"set": {"demo": true}}, {"report": "end"}, {"enterLevel": [99, 0]}]})",
                              GameSteps(), s, error))
      << error;
  EXPECT_EQ(s.seed, 18446744073709551615ull);
  ASSERT_EQ(s.prefs.size(), 5u);  // in key order; true is stored as 1
  // Keys compare by byte value, so capitals sort before lower case and "isGainer" comes after
  // "Volume". Each expected value is written in the C++ type it should be stored as.
  EXPECT_EQ(s.prefs[0], (Pref{"Gold", INT_MIN}));
  EXPECT_EQ(s.prefs[1], (Pref{"Max", INT_MAX}));
  EXPECT_EQ(s.prefs[2], (Pref{"Name", std::string("Kai")}));
  EXPECT_EQ(s.prefs[3], (Pref{"Volume", 0.5f}));
  EXPECT_EQ(s.prefs[4], (Pref{"isGainer", 1}));
  EXPECT_EQ(s.host["testType"], 3);
  ASSERT_EQ(s.steps.size(), 11u);
  EXPECT_EQ(s.steps[1].kind, Step::Kind::Run);
  EXPECT_EQ(s.steps[1].seconds, 3600);
  EXPECT_EQ(s.steps[2].untilScene, 2);
  EXPECT_FALSE(s.steps[2].untilScreen);
  // For a runUntil step, seconds holds the timeout instead of a run length: the default when the
  // step gives none, and 5 in the next step.
  EXPECT_EQ(s.steps[2].seconds, Scenario::kDefaultTimeout);
  EXPECT_EQ(s.steps[3].untilScreen, "UIFinal");
  EXPECT_EQ(s.steps[3].seconds, 5);
  EXPECT_EQ(s.steps[4].text, "up");
  EXPECT_EQ(s.steps[5].kind, Step::Kind::Drag);
  EXPECT_EQ(s.steps[5].text, "UI/Pad");
  EXPECT_EQ(s.steps[5].dx, -10000);
  EXPECT_EQ(s.steps[5].dy, 7);
  EXPECT_EQ(s.steps[8].value, Scenario::Json::parse(R"({"demo": true})"));
  EXPECT_EQ(s.steps[9].text, "end");
  EXPECT_EQ(s.steps[10].kind, Step::Kind::Game);
  EXPECT_EQ(s.steps[10].name, "enterLevel");
  EXPECT_EQ(s.steps[10].value, Scenario::Json::parse("[99, 0]"));
}

TEST(ScenarioTest, MalformedScenariosAreRefusedWithOneLineThatSaysWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The whole message must match. The place reads "steps[1] (click):" once the step's kind is
  // settled, but only "steps[1]:" for an unknown kind, an empty step or two kinds in one. A plain
  // cast to 32 bits would silently turn 4294967296, which is 2^32, into 0 and 4294967396 into 100.
  // -2147483649 is one below the smallest int, and 1e39 is above the largest float, about 3.4e38.
  const Case cases[] = {
      // Wrongly typed step fields.
      {R"({"steps": [{"run": "1"}]})", R"(steps[0] (run): "run" must be a number of seconds from 0 to 3600, not "1")"},
      {R"({"steps": [{"touch": 1}]})", R"(steps[0] (touch): "touch" must be "down" or "up", not 1)"},
      {R"({"steps": [{"run": 1}, {"click": 3}]})", R"(steps[1] (click): "click" must be a text, not 3)"},
      {R"({"steps": [{"press": null}]})", R"(steps[0] (press): "press" must be a text, not null)"},
      {R"({"steps": [{"drag": "UI/Pad", "dx": "5"}]})",
       R"(steps[0] (drag): "dx" must be a number of pixels from -10000 to 10000, not "5")"},
      {R"({"steps": [{"drag": "UI/Pad", "dy": 1e300}]})",
       R"(steps[0] (drag): "dy" must be a number of pixels from -10000 to 10000, not 1e+300)"},
      {R"({"steps": [{"runUntil": {"scene": "2"}}]})",
       R"(steps[0] (runUntil): "runUntil" "scene" must be a build index (a whole number from 0), not "2")"},
      {R"({"steps": [{"runUntil": {"scene": -1}}]})",
       R"(steps[0] (runUntil): "runUntil" "scene" must be a build index (a whole number from 0), not -1)"},
      {R"({"steps": [{"runUntil": {"screen": 4}}]})",
       R"(steps[0] (runUntil): "runUntil" "screen" must be a text, not 4)"},
      {R"({"steps": [{"runUntil": {"scene": 2}, "timeout": "5"}]})",
       R"(steps[0] (runUntil): "timeout" must be a number of seconds from 0 to 3600, not "5")"},
      {R"({"steps": [{"runUntil": {}}]})",
       R"(steps[0] (runUntil): "runUntil" must be an object with "scene" and/or "screen", not {})"},
      {R"({"steps": [{"runUntil": 2}]})",
       R"(steps[0] (runUntil): "runUntil" must be an object with "scene" and/or "screen", not 2)"},
      {R"({"steps": [{"runUntil": {"level": 2}}]})", R"(steps[0] (runUntil): "runUntil" has an unknown field "level")"},
      {R"({"steps": [{"key": "home"}]})", R"(steps[0] (key): "key" must be "back", not "home")"},
      {R"({"steps": [{"host": true}]})", R"(steps[0] (host): "host" must be a text, not true)"},
      {R"({"steps": [{"report": 1}]})", R"(steps[0] (report): "report" must be a text, not 1)"},
      {R"({"steps": [{"set": {"videoReady": 1}}]})",
       R"(steps[0] (set): host setting "videoReady" must be true or false, not a number)"},
      {R"({"steps": [{"set": {"testType": 4294967296}}]})",
       R"(steps[0] (set): host setting "testType" must be a whole number that fits 32 bits)"},
      {R"({"steps": [{"set": ["videoReady"]}]})", R"(steps[0] (set): host settings must be an object, not an array)"},
      {R"({"steps": [{"enterLevel": [1]}]})", R"(steps[0] (enterLevel): needs [stage, level])"},
      {R"({"steps": [{"enterLevel": [1, 2], "timeout": 3}]})",
       R"(steps[0] (enterLevel): a "enterLevel" step has no other fields)"},
      // Run lengths out of range: refused, never wrapped or clamped.
      {R"({"steps": [{"run": -1}]})", R"(steps[0] (run): "run" must be a number of seconds from 0 to 3600, not -1)"},
      {R"({"steps": [{"run": 1e10}]})",
       R"(steps[0] (run): "run" must be a number of seconds from 0 to 3600, not 10000000000.0)"},
      {R"({"steps": [{"run": 3600.01}]})",
       R"(steps[0] (run): "run" must be a number of seconds from 0 to 3600, not 3600.01)"},
      // Steps that are not steps.
      {R"({"steps": [{"run": 1}, {"frobnicate": 1}]})", R"(steps[1]: unknown step kind "frobnicate")"},
      {R"({"steps": [3]})", R"(steps[0]: a step must be an object such as {"run": 1}, not 3)"},
      {R"({"steps": [{}]})", R"(steps[0]: the step is empty)"},
      {R"({"steps": [{"run": 1, "touch": "down"}]})", R"(steps[0]: "run" and "touch" in one step)"},
      {R"({"steps": [{"run": 1, "timeout": 2}]})", R"(steps[0] (run): unknown field "timeout")"},
      {R"({"steps": {"run": 1}})", R"("steps" must be a list, not {"run":1})"},
      // The top level.
      {R"([{"run": 1}])", R"(a scenario must be a JSON object, not [{"run":1}])"},
      {R"("steps")", R"(a scenario must be a JSON object, not "steps")"},
      {R"({"step": []})", R"(unknown field "step" (a scenario has "seed", "prefs", "host" and "steps"))"},
      {R"({"seed": "x"})", R"("seed" must be a whole number from 0 to 18446744073709551615, not "x")"},
      {R"({"seed": -1})", R"("seed" must be a whole number from 0 to 18446744073709551615, not -1)"},
      {R"({"seed": 1.5})", R"("seed" must be a whole number from 0 to 18446744073709551615, not 1.5)"},
      {R"({"host": {"videoReady": "yes"}})",
       R"("host": host setting "videoReady" must be true or false, not a string)"},
      {R"({"host": {"ads": true}})", R"("host": unknown host setting "ads")"},
      // The preference preset holds only what the store can hold as written.
      {R"({"prefs": {"Gold": 4294967396}})", R"(prefs "Gold": 4294967396 does not fit a 32-bit integer)"},
      {R"({"prefs": {"Gold": -2147483649}})", R"(prefs "Gold": -2147483649 does not fit a 32-bit integer)"},
      {R"({"prefs": {"Volume": 1e39}})", R"(prefs "Volume": 1e+39 does not fit a float)"},
      {R"({"prefs": {"Gold": null}})",
       R"(prefs "Gold": the store holds whole numbers, numbers, texts, true and false, not null)"},
      {R"({"prefs": {"Gold": [500]}})",
       R"(prefs "Gold": the store holds whole numbers, numbers, texts, true and false, not [500])"},
      {R"({"prefs": [1]})", R"("prefs" must be an object of keys and values, not [1])"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

TEST(ScenarioTest, TextThatIsNotJsonOrTooDeepIsRefusedBeforeAnythingWalksIt) {
  // The brackets balance, so only the depth is wrong. Code that recursed once per level could run
  // out of stack here.
  const std::string deep = R"({"steps": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}";
  EXPECT_EQ(ParseError(deep), "nested more than 32 levels deep");
  // This is broken JSON from its second character, yet the depth is what gets reported, so the
  // depth check has to come before the JSON parser's verdict.
  EXPECT_EQ(ParseError(std::string(100000, '{')), "nested more than 32 levels deep");
  // Brackets inside texts are not nesting.
  Scenario s;
  std::string error;
  // The report text is 100 opening brackets, an escaped quote and a closing bracket. Counted as
  // nesting, the brackets would pass the limit of 32, and the escaped quote must not be taken for
  // the end of the text.
  EXPECT_TRUE(Scenario::Parse(R"({"steps": [{"report": ")" + std::string(100, '[') + R"(\"]"}]})", {}, s, error))
      << error;

  struct Case {
    std::string text;
    const char* start;
  };
  // Only the start of each message is compared, as the rest is the JSON library's wording. 1e400
  // is beyond the largest double, about 1.8e308, and the byte 0xff never occurs in UTF-8. The last
  // text is never closed, and the library's message can quote what it has read, here 100000
  // letters, hence the length check below.
  const Case cases[] = {
      {"", "not valid JSON: [json.exception.parse_error.101]"},
      {"{ not json", "not valid JSON: [json.exception.parse_error.101]"},
      {R"({"steps": [{"run": 1e400}]})", "not valid JSON: [json.exception.out_of_range.406] number overflow"},
      {"{\"steps\": [{\"report\": \"\xff\"}]}", "not valid JSON: [json.exception.parse_error.101]"},
      {"{\"steps\": [{\"report\": \"" + std::string(100000, 'a'), "not valid JSON: [json.exception.parse_error.101]"},
  };
  for (const Case& c : cases) {
    const std::string e = ParseError(c.text);
    EXPECT_EQ(e.rfind(c.start, 0), 0u) << e;
    EXPECT_LE(e.size(), 210u);
  }
}

TEST(ScenarioTest, AThousandReportStepsAreTheMost) {
  std::string steps;
  // Each pass adds a report and a run, 2000 steps for 1000 reports, and ends in a comma, so one
  // more step must follow to make valid JSON. A final run keeps the reports at the limit; a final
  // report is the 1001st and sits at index 2000.
  for (int i = 0; i < Scenario::kMaxReports; ++i) steps += R"({"report": "r"}, {"run": 0}, )";
  Scenario s;
  std::string error;
  EXPECT_TRUE(Scenario::Parse(R"({"steps": [)" + steps + R"({"run": 1}]})", {}, s, error)) << error;
  EXPECT_EQ(ParseError(R"({"steps": [)" + steps + R"({"report": "one more"}]})"),
            "steps[2000] (report): more than 1000 report steps");
}

TEST(ScenarioTest, LongValuesAreCutShortInMessages) {
  // The value is cut after being written out as JSON, so its opening quote counts: one quote and
  // 47 letters make 48 characters, then "..." replaces the rest.
  const std::string e = ParseError(R"({"steps": [{"touch": ")" + std::string(5000, 'x') + R"("}]})");
  EXPECT_EQ(e, R"(steps[0] (touch): "touch" must be "down" or "up", not ")" + std::string(47, 'x') + "...");
}

}  // namespace
