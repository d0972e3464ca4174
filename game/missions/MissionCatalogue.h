// The mission test of each of the 119 levels: how the last jump must have ended,
// from the ninja's record and the tracker's marks.
#pragma once
#include "game/missions/JumpRecord.h"

namespace game {

class MissionCatalogue {
 public:
  // Landing-multiplier thresholds: above them the landing was inside the outer,
  // middle or inner ring.
  static constexpr float THRESHOLD_1 = 1.1f;
  static constexpr float THRESHOLD_2 = 1.4f;
  static constexpr float THRESHOLD_3 = 1.9f;

  // The test of (stage, level), level 6 being the stage's final level; false for
  // a stage outside 0-16 or a level outside 0-6. `simpleLevels` selects the simple
  // level set's variant of stage 0 level 3.
  static bool Test(int stage, int level, const JumpRecord& r, const MissionMarks& m, bool simpleLevels);
};

}  // namespace game
