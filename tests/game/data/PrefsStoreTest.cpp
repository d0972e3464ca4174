/*
 * Checks the static readers that turn raw preferences into usable values. A value of the wrong
 * kind or outside its range gives a fallback and a warning, while an absent integer gives its
 * default silently. The readers take no preference object and reach the one of the running engine,
 * so the fixture keeps an engine alive for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefsStore.h"

namespace game {
namespace {

using eng::LogCapture;
using eng::LogLevel;

class PrefsStoreTest : public ::testing::Test {
 protected:
  PrefsStoreTest() { eng::Log::SetEcho(false); }
  eng::Engine engine;
  // Bound from the engine, so it has to stay declared after it: members are initialised in
  // declaration order.
  eng::Prefs& prefs = engine.prefs();
};

TEST_F(PrefsStoreTest, IntegersOutsideTheirRangeOrOfAnotherKindGiveTheDefault) {
  prefs.SetInt("inRange", 3);
  prefs.SetInt("tooHigh", 4);
  prefs.SetInt("tooLow", -1);
  prefs.SetString("text", "3");
  prefs.SetFloat("float", 3.0f);
  struct Case {
    const char* key;
    int expected;
    const char* warning;  // empty: none
  };
  const Case cases[] = {{"inRange", 3, ""},
                        {"absent", 9, ""},
                        {"tooHigh", 9, "Preference tooHigh = 4 is outside 0..3; using 9"},
                        {"tooLow", 9, "Preference tooLow = -1 is outside 0..3; using 9"},
                        {"text", 9, "Preference text does not hold an integer; using 9"},
                        {"float", 9, "Preference float does not hold an integer; using 9"}};
  for (const Case& c : cases) {
    LogCapture log;
    // The default 9 lies outside 0..3 on purpose. It cannot be mistaken for a stored value, and it
    // shows that the default itself is not held to the range.
    EXPECT_EQ(PrefsStore::ReadInt(c.key, 9, 0, 3), c.expected) << c.key;
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.key;
    } else {
      EXPECT_EQ(log.entries().size(), 0u) << c.key;
    }
  }
}

TEST_F(PrefsStoreTest, TextsListsAndFlagsOfAnotherKindGiveTheirDefaults) {
  prefs.SetInt("number", 1);
  prefs.SetString("flagText", "1");
  LogCapture log;
  EXPECT_EQ(PrefsStore::ReadText("number"), "");
  EXPECT_TRUE(PrefsStore::ReadIntList("number").empty());
  EXPECT_EQ(PrefsStore::ReadBoolArr("number", 3), (std::vector<bool>{false, false, false}));
  // Both defaults are tried because the text "1", if it were converted, would read as true and the
  // first check alone would not notice.
  EXPECT_TRUE(PrefsStore::ReadBool("flagText", true));
  EXPECT_FALSE(PrefsStore::ReadBool("flagText", false));
  // One warning for each of the five reads above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference number does not hold a text"));
}

TEST_F(PrefsStoreTest, ListsAndArraysAreReadThroughTheirTextForm) {
  prefs.SetString("list", "4,x,6");
  prefs.SetString("empty", "");
  prefs.SetString("flags", "1,0,2,0,1");
  // An entry that is not a number becomes 0 and keeps its place, so the entries after it do not
  // shift.
  EXPECT_EQ(PrefsStore::ReadIntList("list"), (std::vector<int>{4, 0, 6}));
  EXPECT_TRUE(PrefsStore::ReadIntList("empty").empty());
  EXPECT_TRUE(PrefsStore::ReadIntList("absent").empty());
  EXPECT_EQ(PrefsStore::ReadBoolArr("flags", 3), (std::vector<bool>{true, false, true}));
  // The requested length decides the size: three flags cut the five stored ones short, six pad
  // them with false. The stored 2 reads as false, since only 1 is true.
  EXPECT_EQ(PrefsStore::ReadBoolArr("flags", 6), (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
}  // namespace game
