#include "tools/solve/TopScoreSearch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace solve {
namespace {

// A made-up level: jumps land from squats of 10 to 50 frames with at most one tuck, and
// score best at a 37-frame squat with a 47-frame tuck, a point between the grid's lines.
Outcome Landscape(const Schedule& s) {
  Outcome o;
  const Jump& j = s.jumps[0];
  if (s.gainer || j.squat < 10 || j.squat > 50 || j.tucks.size() > 1) return o;
  const int length = j.tucks.empty() ? 0 : j.tucks[0].length;
  o.record.isLand = true;
  o.record.hasJumped = true;
  o.score = 100 - std::abs(j.squat - 37) - std::abs(length - 47);
  return o;
}

TEST(TopScoreSearchTest, ClimbsFromTheGridToTheBestLandingAndPlaysEachScheduleOnce) {
  std::set<std::string> played;
  int plays = 0;
  TopScoreSearch search([&](const Schedule& s) {
    ++plays;
    played.insert(s.ToJson().dump());
    return Landscape(s);
  });
  const TopScoreSearch::Best best = search.Run({false, true});
  EXPECT_EQ(best.score, 100);
  ASSERT_EQ(best.schedule.jumps.size(), 1u);
  EXPECT_EQ(best.schedule.jumps[0].squat, 37);
  ASSERT_EQ(best.schedule.jumps[0].tucks.size(), 1u);
  EXPECT_EQ(best.schedule.jumps[0].tucks[0].length, 47);
  EXPECT_FALSE(best.schedule.gainer);
  EXPECT_EQ(plays, static_cast<int>(played.size()));
  EXPECT_EQ(search.attempts(), plays);
}

TEST(TopScoreSearchTest, ASeedOutsideTheGridIsClimbedFrom) {
  // Landings only near a 100-frame squat, which the grid's squat lines miss with a tuck.
  auto narrow = [](const Schedule& s) {
    Outcome o;
    const Jump& j = s.jumps[0];
    if (j.squat < 96 || j.squat > 100 || j.tucks.size() != 1 || j.tucks[0].after != 7) return o;
    o.record.isLand = o.record.hasJumped = true;
    o.score = j.squat;
    return o;
  };
  Schedule seed;
  seed.jumps.push_back({97, false, {{7, 20}}});
  EXPECT_EQ(TopScoreSearch(narrow).Run({false}, {}, {seed}).score, 100);
  EXPECT_EQ(TopScoreSearch(narrow).Run({false}).score, -1) << "nothing lands: no best";
}

TEST(TopScoreSearchTest, LandingsPlayedElsewhereAreNotPlayedAgain) {
  std::set<std::string> played;
  TopScoreSearch search([&](const Schedule& s) {
    played.insert(s.ToJson().dump());
    return Landscape(s);
  });
  Schedule known;
  known.jumps.push_back({35, false, {{4, 45}}});
  const TopScoreSearch::Best best = search.Run({false}, {{known, Landscape(known).score}});
  EXPECT_EQ(best.score, 100);
  EXPECT_EQ(played.count(known.ToJson().dump()), 0u);
  // The grid leaves out the plain jumps a mission search has played.
  Schedule plain;
  plain.jumps.push_back({26, false, {}});
  EXPECT_EQ(played.count(plain.ToJson().dump()), 0u);
}

TEST(TopScoreSearchTest, NudgesStayInThePlayableRange) {
  Schedule s;
  s.jumps.push_back({118, false, {{5, 30}}});
  EXPECT_EQ(TopScoreSearch::TimingCount(s), 3u);
  Schedule later = s;
  EXPECT_FALSE(TopScoreSearch::Nudge(later, 0, 1)) << "past the squat limit the ninja falls over";
  Schedule shorter = s;
  EXPECT_TRUE(TopScoreSearch::Nudge(shorter, 2, -29));
  EXPECT_EQ(shorter.jumps[0].tucks[0].length, 1);
  EXPECT_FALSE(TopScoreSearch::Nudge(shorter, 2, -1));
  EXPECT_FALSE(TopScoreSearch::Nudge(s, 3, 1));
  Schedule hold;
  hold.jumps.push_back({1, true, {}});
  EXPECT_EQ(TopScoreSearch::TimingCount(hold), 0u);
}

}  // namespace
}  // namespace solve
