// Proposes the level table's score thresholds from the solver's best scores: the
// three-star mark at what the solver's schedule reaches, the pass mark and the
// consolation below it. Prints a table; it edits no data file.
#pragma once
#include <array>
#include <string>

namespace solve {

class ThresholdProposal {
 public:
  // score1, score2, score3 for a best score (all zero when there is none).
  static std::array<int, 3> Propose(int bestScore);
  // Reads DIR/missions.json and prints the current and the proposed thresholds.
  static bool Print(const std::string& outDir);
};

}  // namespace solve
