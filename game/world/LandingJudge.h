// How a jump ends, judged: whether a touchdown's pose is a landing, which mark the
// name of a landing surface or of a barrier earns, and the record of the landing or
// the hit that the missions, the HUD and the report read.
#pragma once
#include <string>

#include "engine/core/MathUtil.h"

namespace game {

class GameManager;

// What a landing surface's or a barrier's name marks; the first word found decides.
enum class LandSurface { Nothing, Roof, PurpleFloor, Steps, Chair, Deck, Gate, Grass, Pile };
enum class Barrier { Nothing, Steps, Carp, Net, Rock };

// The body at touchdown, in world space.
struct LandingPose {
  eng::Vec3 contactNormal{0, 1, 0};
  eng::Vec3 head{0}, feet{0};
  eng::Vec3 footForwardL{0}, footForwardR{0};
  eng::Vec3 forward{0, 0, 1};
};

class LandingJudge {
 public:
  // The contact normal within 60 degrees of up, and the body's lean and the feet's
  // direction inside the mode's window.
  static bool AcceptLanding(const LandingPose& pose, bool gainer);
  // "Platform" before "Roof" before "PurpleFloor" before "Step" ... before "Pile".
  static LandSurface ClassifyLanding(const std::string& surfaceName);
  // "Roof" before "Step" before "Carp" before "Net" before "Rock".
  static Barrier ClassifyBarrier(const std::string& barrierName);

  // An accepted landing in a level at `point`, `distance` from the start along the
  // ninja's forward axis: the level's position hooks and its multiplier, returned.
  float Land(GameManager& game, const eng::Vec3& point, float distance);
  // The mark of the surface landed on, after the multiplier has been shown.
  void MarkSurface(GameManager& game, const std::string& surfaceName);
  // A crash trigger reached `part` (the level hears of a head shot).
  static void Trigger(GameManager* game, const std::string& part);
  // `part` hit `barrier` at `point`, `distance` along the forward axis; the level's
  // hooks and the distance only when there is a level.
  void Hit(GameManager* game, const std::string& part, const std::string& barrier, const eng::Vec3& point,
           float distance);
  // The hit's point, once: the crash shows its effect there.
  bool TakeHit(eng::Vec3& point);

  float mul() const { return mMul; }
  float landDst() const { return mLandDst; }
  bool landOnPile() const { return mLandOnPile; }
  bool landOnGrass() const { return mLandOnGrass; }
  bool landOnTheDeck() const { return mLandOnTheDeck; }
  bool landOnTheGate() const { return mLandOnTheGate; }
  float crashDst() const { return mCrashDst; }
  bool hitNet() const { return mHitNet; }
  bool hitRock() const { return mHitRock; }
  bool hitCarp() const { return mHitCarp; }

 private:
  float mMul = 1;
  float mLandDst = 0;
  bool mLandOnPile = false, mLandOnGrass = false, mLandOnTheDeck = false, mLandOnTheGate = false;
  bool mIsHit = false;
  eng::Vec3 mHitPoint{0};
  float mCrashDst = 0;
  bool mHitNet = false, mHitRock = false, mHitCarp = false;
};

}  // namespace game
