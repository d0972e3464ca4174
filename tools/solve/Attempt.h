// One attempt on a level, played from a fresh engine the way the scenario driver plays
// a scenario: the boot scene on a returning player's save, the level entered from the
// menu, then the schedule's touches on the play area. It records the steps it took in
// the driver's own format, so the same attempt can be replayed by the game itself.
#pragma once
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "game/missions/JumpRecord.h"
#include "tools/solve/Schedule.h"

namespace solve {

struct Outcome {
  bool playable = false;  // the scene has a level controller with spawns
  std::string reason;     // why not, when not playable
  bool met = false;       // the mission test held
  game::JumpRecord record;
  game::MissionMarks marks;
  int score = 0;
  bool sixJump = false;                // the level is a six-jump final
  std::array<int, 3> thresholds{};     // the level table's score1, score2, score3
  nlohmann::json steps = nlohmann::json::array();

  // The ninja jumped and came down on its feet: a landing that scores.
  bool Landed() const { return record.isLand && record.hasJumped; }
};

class Attempt {
 public:
  // `enter` is the level entered from the menu (6 for the final); `test` is the
  // level whose mission is judged, which differs when a six-jump final's station is
  // tried on its own level.
  Attempt(int stage, int enter, int test) : mStage(stage), mEnter(enter), mTest(test) {}

  // Plays the schedule. A search stops at the decisive moment (the last ninja down);
  // `toResults` goes on until the results (or the chest) open, as a replay must.
  Outcome Play(const Schedule& schedule, bool toResults) const;

  // The saved game the attempt starts from, as a scenario's "prefs" block.
  static nlohmann::json Prefs(const Schedule& schedule);
  // The whole replay scenario of an outcome played to the results.
  static nlohmann::json Scenario(const Schedule& schedule, const Outcome& outcome);

 private:
  int mStage, mEnter, mTest;
};

}  // namespace solve
