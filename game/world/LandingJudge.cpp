/*
 * Judges touchdowns by angles and sorts surfaces and barriers by words in their names. Results go
 * two ways: some marks are reported to the level at once, others stay here as flags for later
 * readers. A hit's point is held until the crash takes it.
 */
#include "game/world/LandingJudge.h"

#include <utility>

#include "game/core/GameManager.h"

namespace game {
namespace {
bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }
}  // namespace

bool LandingJudge::AcceptLanding(const LandingPose& pose, bool gainer) {
  if (eng::math::Angle(eng::Vec3(0, 1, 0), pose.contactNormal) > 60.0f) return false;
  // An upright body gives 0, and a head ahead of the feet gives a positive lean. A normal jump may
  // lean up to 48 degrees forward and 32 back; the gainer's window is the mirror image.
  const float angle = eng::math::Angle(pose.feet - pose.head, pose.forward) - 90.0f;
  // The feet's axes are summed and negated, so a normal landing needs them pointing roughly
  // against the ninja's forward and a gainer roughly along it.
  const float angle2 = eng::math::Angle(pose.forward, -0.5f * (pose.footForwardL + pose.footForwardR));
  return gainer ? (-48 < angle && angle < 32 && angle2 > 120) : (-32 < angle && angle < 48 && angle2 < 60);
}

LandSurface LandingJudge::ClassifyLanding(const std::string& n) {
  // Order matters when a name holds several words: "Roof_Step" counts as a roof, and anything with
  // "Platform" earns no mark.
  static const std::pair<const char*, LandSurface> kOrder[] = {
      {"Platform", LandSurface::Nothing}, {"Roof", LandSurface::Roof},   {"PurpleFloor", LandSurface::PurpleFloor},
      {"Step", LandSurface::Steps},       {"Chair", LandSurface::Chair}, {"Deck", LandSurface::Deck},
      {"Gate", LandSurface::Gate},        {"Grass", LandSurface::Grass}, {"Pile", LandSurface::Pile}};
  for (const auto& [word, surface] : kOrder) {
    if (Contains(n, word)) return surface;
  }
  return LandSurface::Nothing;
}

Barrier LandingJudge::ClassifyBarrier(const std::string& n) {
  // "Roof" comes first and maps to Nothing, so a roof whose name also holds "Step" is not counted
  // as steps.
  static const std::pair<const char*, Barrier> kOrder[] = {{"Roof", Barrier::Nothing}, {"Step", Barrier::Steps},
                                                           {"Carp", Barrier::Carp},    {"Net", Barrier::Net},
                                                           {"Rock", Barrier::Rock}};
  for (const auto& [word, barrier] : kOrder) {
    if (Contains(n, word)) return barrier;
  }
  return Barrier::Nothing;
}

float LandingJudge::Land(GameManager& game, const eng::Vec3& point, float distance) {
  game.InFrontOfTarget(point);
  game.BehindTarget(point);
  mMul = game.GetMultiplier(point);
  mLandDst = distance;
  return mMul;
}

// The first four surfaces are reported to the level, the next four only set flags that nothing
// here resets.
void LandingJudge::MarkSurface(GameManager& game, const std::string& surfaceName) {
  switch (ClassifyLanding(surfaceName)) {
    case LandSurface::Roof: game.LandOnTheRoof(); break;
    case LandSurface::PurpleFloor: game.LandOnThePurpleFloor(); break;
    case LandSurface::Steps: game.LandOnSteps(); break;
    case LandSurface::Chair: game.LandOnTheChair(); break;
    case LandSurface::Deck: mLandOnTheDeck = true; break;
    case LandSurface::Gate: mLandOnTheGate = true; break;
    case LandSurface::Grass: mLandOnGrass = true; break;
    case LandSurface::Pile: mLandOnPile = true; break;
    case LandSurface::Nothing: break;
  }
}

// Records no hit point, so the crash that follows has no place to show an effect.
void LandingJudge::Trigger(GameManager* game, const std::string& part) {
  if (game && Contains(part, "Head")) game->HeadShot();
}

void LandingJudge::Hit(GameManager* game, const std::string& part, const std::string& barrier,
                       const eng::Vec3& point, float distance) {
  if (game) {
    if (Contains(part, "Head")) game->HeadShot();
    game->CrashBehindTarget(point);
    mCrashDst = distance;
    switch (ClassifyBarrier(barrier)) {
      case Barrier::Steps: game->CrashOnSteps(); break;
      case Barrier::Carp: mHitCarp = true; break;
      case Barrier::Net: mHitNet = true; break;
      case Barrier::Rock: mHitRock = true; break;
      case Barrier::Nothing: break;
    }
  }
  // Kept even without a level, so the crash can still show its effect.
  mHitPoint = point;
  mIsHit = true;
}

bool LandingJudge::TakeHit(eng::Vec3& point) {
  if (!mIsHit) return false;
  // Cleared on reading, so one hit yields one effect.
  mIsHit = false;
  point = mHitPoint;
  return true;
}

}  // namespace game
