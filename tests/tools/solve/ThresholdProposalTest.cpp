#include "tools/solve/ThresholdProposal.h"

#include <gtest/gtest.h>

namespace solve {
namespace {

TEST(ThresholdProposalTest, ThreeStarsAtTheTopScoreAndAscendingMarksBelow) {
  struct Case {
    int top;
    int stage;
    std::array<int, 3> want;
  };
  for (const Case& c : {Case{116, 0, {25, 55, 115}}, Case{116, 16, {45, 80, 115}}, Case{74, 8, {20, 40, 70}},
                        Case{15, 0, {5, 10, 15}}, Case{14, 0, {0, 0, 0}}, Case{0, 5, {0, 0, 0}}}) {
    EXPECT_EQ(ThresholdProposal::Propose(c.top, c.stage), c.want) << c.top << " on stage " << c.stage;
  }
}

TEST(ThresholdProposalTest, TheSimpleSetAsksLess) {
  EXPECT_EQ(ThresholdProposal::Gentler({25, 55, 115}), (std::array<int, 3>{20, 40, 90}));
  EXPECT_EQ(ThresholdProposal::Gentler({5, 10, 15}), (std::array<int, 3>{5, 10, 15}));
}

TEST(ThresholdProposalTest, RewritesOnlyTheMarksOfGradedRows) {
  std::array<std::array<int, 3>, ThresholdProposal::kStages * 7> marks{};
  marks[1] = {25, 55, 115};  // stage 0, level 1
  const std::string csv =
      "Title\n*,scene,level,score1\n*,0,0,20,30,50,Land with exactly 1 flip\n"
      "*,0,1,20,30,50,\"Land outside the rings, short\"\n";
  EXPECT_EQ(ThresholdProposal::ApplyToCsv(csv, marks, false),
            "Title\n*,scene,level,score1\n*,0,0,20,30,50,Land with exactly 1 flip\n"
            "*,0,1,25,55,115,\"Land outside the rings, short\"\n");
  EXPECT_EQ(ThresholdProposal::ApplyToCsv(csv, marks, true),
            "Title\n*,scene,level,score1\n*,0,0,20,30,50,Land with exactly 1 flip\n"
            "*,0,1,20,40,90,\"Land outside the rings, short\"\n");
}

}  // namespace
}  // namespace solve
