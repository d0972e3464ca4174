/*
 * Checks the mission tests of a 17 by 7 grid of stages and levels against short text records. Each
 * table row lists records that must pass and records that must fail; Split cuts them apart, Apply
 * turns the tokens of one into changes to a plain landed jump, and Judge hands the result to
 * MissionCatalogue::Test. A last sweep over the grid finds places with no row. Separate cases
 * cover the second variant of 0-3 and indices outside the grid.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/missions/MissionCatalogue.h"

using game::JumpRecord;
using game::MissionCatalogue;
using game::MissionMarks;

namespace {

// A landed, flip-less jump outside the rings, changed by tokens: L / C, G, "F=2",
// "T=4", "W=1", "FI=1", "D=5", "CD=56", "M=1.5", "S=125", "curDec=3", "nostore",
// a mark or ninja flag by name, and "!name" to clear a flag.
void Apply(const std::string& tokens, JumpRecord& r, MissionMarks& m) {
  // FAIL only leaves this function and needs it to return void. After an unknown token Judge still
  // calls Test with the half-changed record, but the running test is already marked as failed.
  std::stringstream ss(tokens);
  std::string t;
  while (ss >> t) {
    const auto eq = t.find('=');
    if (eq != std::string::npos) {
      const std::string k = t.substr(0, eq);
      // Each value is read as a float, and the counts are then cut to int, so F=2 gives exactly 2.
      const float v = std::stof(t.substr(eq + 1));
      if (k == "F") r.flipCount = static_cast<int>(v);
      else if (k == "T") r.tuckCount = static_cast<int>(v);
      else if (k == "W") r.waitTime = v;
      else if (k == "FI") r.flipInterval = v;
      else if (k == "D") r.landDst = v;
      else if (k == "CD") r.crashDst = v;
      else if (k == "M") r.mul = v;
      else if (k == "S") r.score = static_cast<int>(v);
      else if (k == "curDec") r.curDec = static_cast<int>(v);
      else FAIL() << "unknown token " << t;
      continue;
    }
    const bool set = t[0] != '!';
    const std::string k = set ? t : t.substr(1);
    // L and C write the same field, so the later one in a record wins, and C is the way to undo
    // the landing that Judge starts from.
    if (k == "L") r.isLand = true;
    else if (k == "C") r.isLand = false;
    else if (k == "G") r.isGainer = true;
    else if (k == "nostore") r.hasStore = false;
    else if (k == "hasJumped") r.hasJumped = set;
    else if (k == "onlyUseFoot") r.onlyUseFoot = set;
    else if (k == "eachBounce2Flips") r.eachBounce2Flips = set;
    else if (k == "landOnTheDeck") r.landOnTheDeck = set;
    else if (k == "landOnTheGate") r.landOnTheGate = set;
    else if (k == "landOnGrass") r.landOnGrass = set;
    else if (k == "landOnPile") r.landOnPile = set;
    else if (k == "hitCarp") r.hitCarp = set;
    else if (k == "hitNet") r.hitNet = set;
    else if (k == "hitRock") r.hitRock = set;
    else if (k == "headShot") m.headShot = set;
    else if (k == "passHole") m.passHole = set;
    else if (k == "inFrontOfTarget") m.inFrontOfTarget = set;
    else if (k == "behindTarget") m.behindTarget = set;
    else if (k == "crashBehindTarget") m.crashBehindTarget = set;
    else if (k == "landOnSteps") m.landOnSteps = set;
    else if (k == "landOnTheRoof") m.landOnTheRoof = set;
    else if (k == "landOnTheChair") m.landOnTheChair = set;
    else if (k == "landOnThePurpleFloor") m.landOnThePurpleFloor = set;
    else if (k == "crashOnSteps") m.crashOnSteps = set;
    else if (k == "bounceOnTheParasol") m.bounceOnTheParasol = set;
    else FAIL() << "unknown token " << t;
  }
}

// Tokens name only what differs from a plain landing, so "F=1" is a landed jump with one flip and
// "C F=1" the same jump crashed; 0-0 passes the first and fails the second. The simple flag goes
// straight to Test and picks the variant of 0-3.
bool Judge(int stage, int level, const std::string& tokens, bool simple = false) {
  JumpRecord r;
  // These are set before Apply so that a token can override them: "nostore" is what makes the
  // second curDec=3 record of 7-4 fail.
  r.isLand = true;
  r.hasJumped = true;
  r.hasStore = true;
  MissionMarks m;
  Apply(tokens, r, m);
  return MissionCatalogue::Test(stage, level, r, m, simple);
}

struct Entry {
  int stage, level;
  const char* pass;  // records that meet the test, separated by '|'
  const char* fail;  // records that just miss it
};

const Entry kEntries[] = {
    {0, 0, "F=1", "F=2|C F=1"}, {0, 1, "M=1", "M=1.2|C"}, {0, 2, "F=1 T=1", "F=1 T=2|F=2 T=1"},
    {0, 3, "behindTarget", "behindTarget M=1.2|C behindTarget|"}, {0, 4, "F=2", "F=1"},
    {0, 5, "C !hasJumped", "C !hasJumped G|C|!hasJumped"}, {0, 6, "onlyUseFoot", "!onlyUseFoot|C"},
    {1, 0, "C|C F=3", "L"}, {1, 1, "W=1", "W=0.99|C W=2"}, {1, 2, "M=2|C M=2", "M=1.5"},
    {1, 3, "T=4", "T=4 C|T=3"}, {1, 4, "F=3", "F=3 C|F=2"}, {1, 5, "T=0", "T=1|C T=0"}, {1, 6, "F=3|F=0", "F=4|C"},
    {2, 0, "C headShot|headShot", "C"}, {2, 1, "F=2", "F=3"}, {2, 2, "F=1 behindTarget", "F=1 behindTarget M=1.5|F=1"},
    {2, 3, "", "passHole|C"}, {2, 4, "G F=1", "F=1|G F=2"}, {2, 5, "landOnThePurpleFloor", ""}, {2, 6, "F=5", "F=4"},
    {3, 0, "C crashBehindTarget", "crashBehindTarget|C"}, {3, 1, "G F=0", "G F=1|F=0"}, {3, 2, "F=3", "F=2"},
    {3, 3, "M=1", "M=1.2"}, {3, 4, "T=0 M=1.2", "T=1 M=1.2|T=0"}, {3, 5, "landOnTheRoof", ""}, {3, 6, "G F=5", "G F=4|F=5"},
    {4, 0, "F=2", "C F=2"}, {4, 1, "landOnTheChair", "C landOnTheChair|"}, {4, 2, "M=1.2 T=6", "M=1 T=6|M=1.2 T=5"},
    {4, 3, "F=2 G", "F=2"}, {4, 4, "F=2 FI=1", "F=2 FI=0.99"}, {4, 5, "", "landOnTheDeck|C"},
    {4, 6, "T=12 M=1.5", "T=11 M=1.5|T=12"},
    {5, 0, "behindTarget F=0", "behindTarget F=1|behindTarget M=1.2"}, {5, 1, "landOnSteps", ""}, {5, 2, "T=4", "T=3"},
    {5, 3, "bounceOnTheParasol", "C bounceOnTheParasol|"}, {5, 4, "T=0", "C T=0|T=1"}, {5, 5, "landOnTheRoof", ""},
    {5, 6, "onlyUseFoot", "C onlyUseFoot|!onlyUseFoot"},
    {6, 0, "G M=1.2", "G M=1|M=1.2"}, {6, 1, "M=1.5 F=0", "M=1.2 F=0|M=1.5 F=1"}, {6, 2, "M=2 F=1", "M=1.5 F=1"},
    {6, 3, "W=3", "W=2.9"}, {6, 4, "landOnTheGate", ""}, {6, 5, "behindTarget", "behindTarget M=1.2"}, {6, 6, "F=0", "F=1"},
    {7, 0, "W=2", "W=1.5"}, {7, 1, "M=1.5 F=0|C M=1.5", "M=1.5 F=1"}, {7, 2, "behindTarget", "M=1.2 behindTarget"},
    {7, 3, "M=1.5 T=0", "M=1.5 T=1"}, {7, 4, "curDec=3", "curDec=-1|curDec=3 nostore|C curDec=3"},
    {7, 5, "landOnTheRoof", ""}, {7, 6, "T=0", "T=1"},
    {8, 0, "behindTarget", "|M=1.2 behindTarget"}, {8, 1, "M=2 F=0", "M=2 F=1"}, {8, 2, "T=5", "T=4"},
    {8, 3, "C hitCarp|hitCarp", ""}, {8, 4, "M=1.2 T=0", "M=1.2 T=2"}, {8, 5, "M=1.2|M=1.3", "M=1.5|M=1"},
    {8, 6, "M=2 F=4", "M=2 F=3"},
    {9, 0, "G", "|C G"}, {9, 1, "behindTarget", "inFrontOfTarget"}, {9, 2, "F=3", "F=2"}, {9, 3, "landOnTheChair", ""},
    {9, 4, "W=2", "W=1"}, {9, 5, "inFrontOfTarget", "behindTarget|inFrontOfTarget M=1.2"}, {9, 6, "G M=1.5", "G M=1.2|M=1.5"},
    {10, 0, "M=2 F=0", "M=1.5 F=0"}, {10, 1, "S=125", "S=124|C S=125"}, {10, 2, "M=1.2 F=2", "M=1 F=2"},
    {10, 3, "D=4.9|D=5.6", "D=5.61|D=4.89|D=5 M=1.2"}, {10, 4, "landOnGrass", ""}, {10, 5, "M=1.2 F=1", "M=1.2 F=0"},
    {10, 6, "M=1.2 T=10", "M=1.2 T=9"},
    {11, 0, "landOnPile", ""}, {11, 1, "W=2", "W=-1"}, {11, 2, "G M=2", "M=2"}, {11, 3, "T=0 M=2", "T=1 M=2"},
    {11, 4, "C crashOnSteps", "crashOnSteps"}, {11, 5, "landOnPile", "C landOnPile"}, {11, 6, "onlyUseFoot", "!onlyUseFoot"},
    {12, 0, "behindTarget", ""}, {12, 1, "F=3", "F=4"}, {12, 2, "F=1", "F=0"}, {12, 3, "M=1.2 T=0", "M=1.2 T=1"},
    {12, 4, "C hitNet", "hitNet"}, {12, 5, "passHole", "passHole M=1.2"}, {12, 6, "M=1.2 F=9", "M=1.2 F=8"},
    {13, 0, "M=1.2 F=0", "M=1 F=0"}, {13, 1, "inFrontOfTarget D=5.6|inFrontOfTarget D=7", "inFrontOfTarget D=7.1|D=6"},
    {13, 2, "F=3", "F=1"}, {13, 3, "G F=0", "F=0"}, {13, 4, "W=1", "W=-1"}, {13, 5, "M=1.2 F=2", "M=1.2 F=3"},
    {13, 6, "C CD=56.1", "C CD=56|CD=60"},
    {14, 0, "M=2 G", "M=2"}, {14, 1, "C hitRock", "hitRock"}, {14, 2, "M=1.2 T=5", "M=1 T=5"}, {14, 3, "T=0", "T=1"},
    {14, 4, "F=4", "F=3"}, {14, 5, "F=2 FI=1", "F=2 FI=0.5"}, {14, 6, "M=1.5 G", "M=1.2 G"},
    {15, 0, "C headShot", "headShot"}, {15, 1, "M=1.2 F=0", "M=1.2 F=1"}, {15, 2, "W=2", "W=1.9"},
    {15, 3, "D=3.5|D=12.15", "D=8|D=3.51|D=12.14|D=3 M=1.2"}, {15, 4, "C hitRock", "C"}, {15, 5, "M=1.2 F=1", "M=1.2 F=2"},
    {15, 6, "M=2 F=9", "M=2 F=8"},
    {16, 0, "T=3", "T=2"}, {16, 1, "G M=1.2", "G M=1"}, {16, 2, "landOnTheGate", ""}, {16, 3, "behindTarget", ""},
    {16, 4, "C passHole|passHole", ""}, {16, 5, "C hitNet", "C"}, {16, 6, "eachBounce2Flips", "!eachBounce2Flips"},
};

// An empty string gives no records at all. An empty piece beside a '|' is a record of its own, the
// plain landing: "|C G" gives "" and "C G".
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  std::string part;
  std::stringstream ss(s);
  while (std::getline(ss, part, '|')) parts.push_back(part);
  // getline yields nothing after a final '|', so the empty last piece is added here; without it "C
  // landOnTheChair|" would lose its plain landing.
  if (!s.empty() && s.back() == '|') parts.emplace_back();
  return parts;
}

TEST(MissionCatalogueTest, EveryLevelHasItsOwnTest) {
  bool seen[17][7] = {};
  for (const Entry& e : kEntries) {
    // Rows must keep to stages 0 to 16 and levels 0 to 6, since this write is not checked against
    // the bounds of seen.
    seen[e.stage][e.level] = true;
    for (const auto& p : Split(e.pass)) EXPECT_TRUE(Judge(e.stage, e.level, p)) << e.stage << "-" << e.level << " [" << p << "]";
    for (const auto& f : Split(e.fail)) EXPECT_FALSE(Judge(e.stage, e.level, f)) << e.stage << "-" << e.level << " [" << f << "]";
  }
  for (int s = 0; s < 17; ++s) {
    for (int l = 0; l < 7; ++l) EXPECT_TRUE(seen[s][l]) << "no case for " << s << "-" << l;
  }
}

// With the simple flag 0-3 asks for a landing nearer than 3, so 2.9 passes and 3 does not. Without
// it a distance of 1 is no help, because the behindTarget mark is missing.
TEST(MissionCatalogueTest, StageZeroLevelThreeFollowsTheLevelSet) {
  EXPECT_TRUE(Judge(0, 3, "D=2.9", true));
  EXPECT_FALSE(Judge(0, 3, "D=3", true));
  EXPECT_FALSE(Judge(0, 3, "C D=1", true));
  // The simple variant ignores the rings and the marks.
  EXPECT_TRUE(Judge(0, 3, "M=2 D=1", true));
  EXPECT_FALSE(Judge(0, 3, "D=1", false));
}

// Each call is one step past an end of the grid. The record is one that 1-0 accepts, and stage 1
// is used for the bad levels, so a level of -1 pulled back to 0 would show up as a pass.
TEST(MissionCatalogueTest, IndicesOutsideTheCatalogueFail) {
  EXPECT_FALSE(Judge(17, 0, "C"));
  EXPECT_FALSE(Judge(-1, 0, "C"));
  EXPECT_FALSE(Judge(1, 7, "C"));
  EXPECT_FALSE(Judge(1, -1, "C"));
}

}  // namespace
