// What the mission tests read about a finished jump: the ninja's own record, the
// HUD's score and the progress store's decoration, gathered at the moment of a test.
#pragma once

namespace game {

struct JumpRecord {
  int tuckCount = 0;
  int flipCount = 0;
  bool isLand = false;
  float mul = 1;
  float waitTime = -1;
  bool isGainer = false;
  bool hasJumped = false;
  float flipInterval = 0;
  bool landOnTheDeck = false;
  bool landOnTheGate = false;
  bool onlyUseFoot = true;
  bool hitCarp = false;
  bool landOnGrass = false;
  float landDst = 0;
  bool landOnPile = false;
  bool hitNet = false;
  float crashDst = 0;
  bool hitRock = false;
  bool eachBounce2Flips = true;
  // The HUD's score.
  int score = 0;
  // A progress store exists, and the decoration it has the ninja carry.
  bool hasStore = false;
  int curDec = -1;
};

// The marks the mission tracker raises during an attempt.
struct MissionMarks {
  bool headShot = false;
  bool passHole = false;
  bool inFrontOfTarget = false;
  bool behindTarget = false;
  bool crashBehindTarget = false;
  bool landOnSteps = false;
  bool landOnTheRoof = false;
  bool landOnTheChair = false;
  bool landOnThePurpleFloor = false;
  bool crashOnSteps = false;
  bool bounceOnTheParasol = false;
};

}  // namespace game
