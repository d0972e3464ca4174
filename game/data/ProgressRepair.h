// The start-up repair and migration of the level records: the last-final mark, the
// rescaling of saved final-level scores into the current thresholds, and the unlock of
// the level after a furthest level that was already passed.
#pragma once
#include <vector>

#include "game/data/LevelProgress.h"

namespace game {

class ProgressRepair {
 public:
  explicit ProgressRepair(LevelProgress& progress) : mProgress(progress) {}
  // Runs once per start, after the data tables are loaded. On the first launch of an
  // installation both migrations are only marked done.
  void Run(bool isFirstOpen);

 private:
  // Both return false when a needed row is missing, leaving the migration for the next
  // start. `rescaled` holds the stages whose final was already rescaled; each adds its own.
  bool MigrateNewB(std::vector<int>& rescaled);
  bool MigrateOldLevelSet(std::vector<int>& rescaled);

  LevelProgress& mProgress;
};

}  // namespace game
