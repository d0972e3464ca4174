/*
 * Pins the marks that ThresholdProposal computes, from exact triples for chosen scores to rules
 * that must hold across a sweep of scores and stages. The sweep passes each proposed triple on to
 * Gentler, so both sets are held to the same strict order. The CSV test supplies its own marks and
 * compares the whole text, so a change outside the marks fails it too.
 */
#include "tools/solve/ThresholdProposal.h"

#include <gtest/gtest.h>

namespace solve {
namespace {

TEST(ThresholdProposalTest, ThreeStarsBelowTheTopScoreAndThePassNearTheMission) {
  struct Case {
    int top;
    int best;
    int stage;
    std::array<int, 3> want;
  };
  for (const Case& c : {Case{116, 116, 0, {25, 50, 90}}, Case{116, 116, 16, {45, 75, 110}},
                        // a mission outside the rings passes at what it scores
                        Case{74, 38, 8, {15, 30, 60}},
                        // a crash mission scores nothing and leaves the pass to the top score
                        Case{74, 0, 8, {20, 40, 60}}, Case{15, 0, 0, {5, 10, 15}}, Case{9, 0, 0, {3, 6, 9}},
                        Case{2, 0, 0, {0, 0, 0}}, Case{0, 0, 5, {0, 0, 0}}}) {
    EXPECT_EQ(ThresholdProposal::Propose(c.top, c.best, c.stage), c.want)
        << c.top << " (mission " << c.best << ") on stage " << c.stage;
  }
}

TEST(ThresholdProposalTest, MarksAscendStayWithinTheTopAndRiseOverTheStages) {
  // The lowest top is 15, because very low tops get three zeros (2 does in the test above) and
  // would fail the strict order checked here.
  for (int top : {15, 37, 116, 478, 1338}) {
    for (int best : {0, top / 3, top}) {
      // Starts afresh for each pair of top and best, since the shares are compared between the
      // stages of one pair.
      double lastShare = 0;
      for (int stage = 0; stage < ThresholdProposal::kStages; ++stage) {
        const std::array<int, 3> m = ThresholdProposal::Propose(top, best, stage);
        EXPECT_LT(m[0], m[1]);
        EXPECT_LT(m[1], m[2]);
        EXPECT_GT(m[0], 0);
        EXPECT_LE(m[2], top) << "three stars must be reachable: top " << top << " stage " << stage;
        const double share = double(m[2]) / top;
        EXPECT_GE(share, lastShare) << "top " << top << " stage " << stage;
        lastShare = share;
        const std::array<int, 3> g = ThresholdProposal::Gentler(m);
        for (size_t i = 0; i < 3; ++i) EXPECT_LE(g[i], m[i]);
        EXPECT_LT(g[0], g[1]);
        EXPECT_LT(g[1], g[2]);
      }
    }
  }
}

TEST(ThresholdProposalTest, TheSimpleSetAsksLess) {
  EXPECT_EQ(ThresholdProposal::Gentler({25, 55, 115}), (std::array<int, 3>{20, 40, 90}));
  EXPECT_EQ(ThresholdProposal::Gentler({5, 10, 15}), (std::array<int, 3>{5, 10, 15}));
  EXPECT_EQ(ThresholdProposal::Gentler({3, 6, 9}), (std::array<int, 3>{3, 6, 9}));
}

TEST(ThresholdProposalTest, RewritesOnlyTheMarksOfGradedRows) {
  // Entry 0 stays at zeros, yet the row of level 0 is expected to keep 20,30,50 in both outputs.
  std::array<std::array<int, 3>, ThresholdProposal::kStages * 7> marks{};
  marks[1] = {25, 55, 115};  // stage 0, level 1
  const std::string csv =
      "Title\n*,scene,level,score1\n*,0,0,20,30,50,Land with exactly 1 flip\n"
      "*,0,1,20,30,50,\"Land outside the rings, short\"\n";
  EXPECT_EQ(ThresholdProposal::ApplyToCsv(csv, marks, false),
            "Title\n*,scene,level,score1\n*,0,0,20,30,50,Land with exactly 1 flip\n"
            "*,0,1,25,55,115,\"Land outside the rings, short\"\n");
  // With true the row takes 20,40,90, which is what Gentler gives for 25,55,115 in the test above.
  EXPECT_EQ(ThresholdProposal::ApplyToCsv(csv, marks, true),
            "Title\n*,scene,level,score1\n*,0,0,20,30,50,Land with exactly 1 flip\n"
            "*,0,1,20,40,90,\"Land outside the rings, short\"\n");
}

}  // namespace
}  // namespace solve
