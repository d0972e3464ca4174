/*
 * Tests how a command line is parsed into AppOptions. One test sets many options together and
 * reads each value back; the other runs a table of bad command lines and compares the whole error
 * text. Both go through a helper that builds argc and argv from a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"

namespace {

// Takes the strings by value because argv needs writable characters that last through the call.
// The program name has to go in before any pointer is taken, since inserting moves the strings. No
// null pointer ends argv here, so the count alone marks its end.
bool Parse(std::vector<std::string> args, eng::AppOptions& o, std::string& error) {
  args.insert(args.begin(), "dojoflip");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return eng::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(AppTest, EveryOptionIsReadWithItsValue) {
  eng::AppOptions o;
  std::string error;
  // The seed is the largest 64-bit unsigned value, which a signed or floating-point parse would
  // not keep. The repeated --resource-root must add to the list, in order, instead of replacing
  // the first value.
  ASSERT_TRUE(Parse({"--headless", "--scenario", "s.json", "--prefs", "p.db", "--report", "r.json", "--seed",
                     "18446744073709551615", "--scene", "0", "--after", "0.5", "--quit-after", "2", "--quit-on-scene",
                     "2", "--size", "800x600", "--host", "demo", "--shots", "d", "--resource-root", "a",
                     "--resource-root", "b"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scenario, "s.json");
  EXPECT_EQ(o.prefs, "p.db");
  EXPECT_EQ(o.report, "r.json");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.scene, 0);
  // Exact comparison works here because 0.5 and 2 have exact float values.
  EXPECT_EQ(o.after, 0.5f);
  EXPECT_EQ(o.quitAfter, 2.0f);
  EXPECT_EQ(o.quitOnScene, 2);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.host, "demo");
  EXPECT_EQ(o.shots, "d");
  EXPECT_EQ(o.resourceRoots, (std::vector<std::string>{"a", "b"}));
}

TEST(AppTest, BadCommandLinesAreRefusedWithOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The shared start of each message; a case adds the refused value in quotes.
  const std::string seed = "--seed needs a whole number from 0 to 18446744073709551615, not ";
  const std::string scene = "--scene needs a build index (a whole number from 0), not ";
  const std::string after = "--after needs a number of seconds from 0 to 3600, not ";
  const std::string size = "--size needs WIDTHxHEIGHT, each from 64 to 16384, not ";
  // Many values sit just outside a rule. 18446744073709551616 is one above the largest seed, and "
  // 5" has a leading space that the C number functions would skip. A line break in a value is
  // shown escaped, so the message stays on one line. An option name following --scenario is not
  // taken as its value.
  const Case cases[] = {
      {{"--seed", "x"}, seed + "\"x\""},
      {{"--seed", "-1"}, seed + "\"-1\""},
      {{"--seed", "18446744073709551616"}, seed + "\"18446744073709551616\""},
      {{"--seed", " 5"}, seed + "\" 5\""},
      {{"--seed", "5\nx"}, seed + "\"5\\nx\""},
      {{"--scene", "-3"}, scene + "\"-3\""},
      {{"--scene", "2.5"}, scene + "\"2.5\""},
      {{"--scene", "99999999999"}, scene + "\"99999999999\""},
      {{"--after", "nan"}, after + "\"nan\""},
      {{"--after", "inf"}, after + "\"inf\""},
      {{"--after", "-1"}, after + "\"-1\""},
      {{"--after", "1e30"}, after + "\"1e30\""},
      {{"--after", ""}, after + "\"\""},
      {{"--size", "10x10"}, size + "\"10x10\""},
      {{"--size", "1280x720junk"}, size + "\"1280x720junk\""},
      {{"--size", "99999999999x720"}, size + "\"99999999999x720\""},
      {{"--size", "1280"}, size + "\"1280\""},
      {{"--quit-after", "-1"}, "--quit-after needs a number of seconds from 0 to 86400, not \"-1\""},
      {{"--quit-on-scene", "menu"}, "--quit-on-scene needs a build index (a whole number from 0), not \"menu\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--prefs"}, "--prefs needs a value"},
      {{"--headless", "--scenario", "--report", "r.json"}, "--scenario needs a value"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"stray"}, "unknown option \"stray\""},
      {{"--headless"}, "--headless needs --scenario FILE"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so neither an option nor an error text carries over.
    eng::AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
