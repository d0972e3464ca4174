// One level's row of a level table: its score thresholds for one, two and three
// stars and the texts of its missions.
#pragma once
#include <cstdint>
#include <string>

#include "game/data/DataSchema.h"

namespace game {

class Level {
 public:
  // Stage 0-16 and level 0-6 (6 the final); informational, rows are found by position.
  int32_t scene = 0;
  int32_t level = 0;
  // Ascending; score2 is also the pass mark that unlocks the next level.
  int32_t score1 = 0;
  int32_t score2 = 0;
  int32_t score3 = 0;
  std::string challenge1;
  std::string challenge2;
  std::string challenge3;

  // Threshold i (0-2), 0 otherwise.
  int GetScore(int i) const;
  // Mission text i (0-2), empty otherwise.
  const std::string& GetChallenge(int i) const;
  // 0-2 the thresholds as decimal text, 3-5 the mission texts, empty otherwise.
  std::string GetText(int i) const;
  // Stars earned by `score`: 0 to 3.
  int GetLevel(int score) const;

  static const DataSchema<Level>& Schema();
};

}  // namespace game
