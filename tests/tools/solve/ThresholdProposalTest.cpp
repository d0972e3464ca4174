#include "tools/solve/ThresholdProposal.h"

#include <gtest/gtest.h>

namespace solve {
namespace {

TEST(ThresholdProposalTest, ThreeStarsAtTheSolversScoreAndAscendingMarksBelow) {
  struct Case {
    int best;
    std::array<int, 3> want;
  };
  for (const Case& c : {Case{116, {40, 65, 115}}, Case{74, {20, 40, 70}}, Case{37, {10, 20, 35}},
                        Case{15, {5, 10, 15}}, Case{14, {0, 0, 0}}, Case{0, {0, 0, 0}}}) {
    EXPECT_EQ(ThresholdProposal::Propose(c.best), c.want) << c.best;
  }
}

}  // namespace
}  // namespace solve
