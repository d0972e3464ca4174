// The mission tracker: the marks raised during an attempt (head shot, hole passed,
// landing in front of or behind the target, named props), combined with the ninja's
// own record of the jump when the results ask whether the mission succeeded.
#pragma once
#include "engine/core/Registry.h"
#include "game/missions/JumpRecord.h"
#include "game/missions/MissionCatalogue.h"
#include "game/core/BaseComponent.h"

namespace game {

class SpecialMission : public BaseComponent {
  ENG_COMPONENT(SpecialMission)
 public:
  static constexpr float THRESHOLD_1 = MissionCatalogue::THRESHOLD_1;
  static constexpr float THRESHOLD_2 = MissionCatalogue::THRESHOLD_2;
  static constexpr float THRESHOLD_3 = MissionCatalogue::THRESHOLD_3;

  MissionMarks marks;

  void Start() override;
  // Clears every mark.
  void Init() { marks = MissionMarks{}; }

  void HeadShot() { marks.headShot = true; }
  void PassHole() { marks.passHole = true; }
  void InFrontOfTarget() { marks.inFrontOfTarget = true; }
  void BehindTarget() { marks.behindTarget = true; }
  void CrashBehindTarget() { marks.crashBehindTarget = true; }
  void LandOnSteps() { marks.landOnSteps = true; }
  void LandOnTheRoof() { marks.landOnTheRoof = true; }
  void LandOnTheChair() { marks.landOnTheChair = true; }
  void LandOnThePurpleFloor() { marks.landOnThePurpleFloor = true; }
  void CrashOnSteps() { marks.crashOnSteps = true; }
  void BounceOnTheParasol() { marks.bounceOnTheParasol = true; }

  // The mission test of the level being played (the final's test in a final level,
  // whatever the id); false without a game-flow controller.
  bool IsMissionSuccess(int id) const;
  // The current ninja's record of its jump, the HUD's score and the decoration.
  JumpRecord CurrentRecord() const;

  void ReportState(nlohmann::json& state) const override;
};

}  // namespace game
