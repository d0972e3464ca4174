// Proposes the level table's score thresholds from the solver's scores: the three-star
// mark at a share of the level's top score, the pass mark near what a player who meets
// the mission gets, the consolation below it, each asking more as the stages go on.
// Prints a table, and with --apply writes the marks into the level tables.
#pragma once
#include <array>
#include <string>

namespace solve {

class ThresholdProposal {
 public:
  static constexpr int kStages = 17;
  // score1, score2, score3 for a level of `stage` whose top landing scores `top` and
  // whose mission's best schedule scores `best` (0 when none); all zero when no landing
  // scores.
  static std::array<int, 3> Propose(int top, int best, int stage);
  // The simple level set's gentler marks for the same level.
  static std::array<int, 3> Gentler(const std::array<int, 3>& marks);
  // Rewrites the score1..score3 columns of one level table's rows ("*,scene,level,...")
  // from `marks`, indexed by scene * 7 + level; rows without a mark stay as they are.
  static std::string ApplyToCsv(const std::string& csv, const std::array<std::array<int, 3>, kStages * 7>& marks,
                                bool gentler);
  // Reads DIR/missions.json and prints the current and the proposed thresholds; with
  // `dataDir` set, writes them into its Level_B.csv and Level_B_S.csv, and the table's
  // threshold columns (DIR/missions.json and .md) to match.
  static bool Print(const std::string& outDir, const std::string& dataDir = "");
};

}  // namespace solve
