// How a jump ends: the landing judgement, crashes and bounces.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/screens/UIGame.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "game/services/ResCenter.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"

namespace game {
namespace {
bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }
}  // namespace

// The first word found decides, so the table's order is a ranking: "RoofStep" is a Roof, and a
// name containing "Platform" is Nothing whatever else it holds.
LandSurface Player::ClassifyLanding(const std::string& n) {
  static const std::pair<const char*, LandSurface> kOrder[] = {
      {"Platform", LandSurface::Nothing}, {"Roof", LandSurface::Roof},   {"PurpleFloor", LandSurface::PurpleFloor},
      {"Step", LandSurface::Steps},       {"Chair", LandSurface::Chair}, {"Deck", LandSurface::Deck},
      {"Gate", LandSurface::Gate},        {"Grass", LandSurface::Grass}, {"Pile", LandSurface::Pile}};
  for (const auto& [word, surface] : kOrder) {
    if (Contains(n, word)) return surface;
  }
  return LandSurface::Nothing;
}

// Works like ClassifyLanding but with its own ranking: "Roof" comes first and maps to Nothing, so
// hitting "RoofStep" does not count as hitting steps.
Barrier Player::ClassifyBarrier(const std::string& n) {
  static const std::pair<const char*, Barrier> kOrder[] = {{"Roof", Barrier::Nothing}, {"Step", Barrier::Steps},
                                                           {"Carp", Barrier::Carp},    {"Net", Barrier::Net},
                                                           {"Rock", Barrier::Rock}};
  for (const auto& [word, barrier] : kOrder) {
    if (Contains(n, word)) return barrier;
  }
  return Barrier::Nothing;
}

bool Player::AcceptLanding(const LandingPose& pose, bool gainer) {
  // The touched surface may tilt up to 60 degrees from level; walls and undersides fail here.
  if (eng::math::Angle(eng::Vec3(0, 1, 0), pose.contactNormal) > 60.0f) return false;
  // An upright ninja gives 0, because the line from head to feet is then square to forward. A head
  // ahead of the feet is positive: feet - head of (0, -1, -0.5) against forward (0, 0, 1) gives
  // 116.6 - 90 = 26.6. Leaning back is negative.
  const float angle = eng::math::Angle(pose.feet - pose.head, pose.forward) - 90.0f;
  const float angle2 = eng::math::Angle(pose.forward, -0.5f * (pose.footForwardL + pose.footForwardR));
  // A gainer's model is turned round, so the lean range is mirrored and the negated foot axes must
  // point away from forward instead of along it. A lean of 40 passes for a plain ninja and fails
  // for a gainer.
  return gainer ? (-48 < angle && angle < 32 && angle2 > 120) : (-32 < angle && angle < 48 && angle2 < 60);
}

void Player::Land(const std::string& landObjName, const eng::Collision& contact) {
  // Until the jump impulse the feet are still pushing off the launch spot: a touch
  // there is not a landing.
  if (mState != PlayerState::Jumped || mLand || !mLaunched) return;
  // Only the first touch is kept, since mLand turns away later ones. It is stored here and judged
  // in HitGround.
  mLandObjName = landObjName;
  mLandObjCollision = contact;
  mLand = true;
}

// Judges the touch stored by Land: an accepted pose is scored, reported to the level and passed to
// LandNow, while any other goes to Crash.
void Player::HitGround() {
  const auto& contacts = mLandObjCollision.contacts;
  const eng::Vec3 fwd = Forward();
  const eng::Vec3 feet = FeetCenter();
  bool accepted = false;
  // Without a contact or a head the pose cannot be measured, and the touch counts as a crash.
  if (!contacts.empty() && head) {
    LandingPose pose;
    pose.contactNormal = contacts[0].normal;
    pose.head = head->transform()->position();
    pose.feet = feet;
    if (foot_l_rb) pose.footForwardL = foot_l_rb->node()->transform()->forward();
    if (foot_r_rb) pose.footForwardR = foot_r_rb->node()->transform()->forward();
    pose.forward = fwd;
    accepted = AcceptLanding(pose, isGainer);
  }
  if (!accepted) {
    Crash();
    return;
  }
  const eng::Vec3 p = feet + fwd * (isGainer ? -0.01f : 0.01f);
  if (GameManager* game = mGame.get()) {
    game->InFrontOfTarget(p);
    game->BehindTarget(p);
    mMul = game->GetMultiplier(p);
    // Only the offset along the ninja's own z axis counts, so height and sideways drift do not
    // change the distance.
    mLandDst = std::fabs(mTrans->InverseTransformPoint(p).z);
    if (UIManager* ui = mUI.get()) {
      if (UIGame* hud = ui->uiGame.get()) hud->MulScore(mMul);
    }
    // The bounds are strict: a multiplier of 2 gives grade 3, 1.5 gives 2, 1.2 gives 1 and 1 gives
    // 0.
    const int grade = mMul > 1.9f ? 3 : mMul > 1.4f ? 2 : mMul > 1.1f ? 1 : 0;
    if (eng::Node* e = ResCenter::InstantiateRes("Game/Effect/Land_" + std::to_string(grade))) {
      e->transform()->SetPosition(p);
      if (eng::Node* old = mEffectLand.get()) eng::Node::Destroy(old);
      mEffectLand = e;
    }
    // Some surfaces are reported to the level at once, the others are only remembered in flags.
    // Both happen only when there is a level.
    switch (ClassifyLanding(mLandObjName)) {
      case LandSurface::Roof: game->LandOnTheRoof(); break;
      case LandSurface::PurpleFloor: game->LandOnThePurpleFloor(); break;
      case LandSurface::Steps: game->LandOnSteps(); break;
      case LandSurface::Chair: game->LandOnTheChair(); break;
      case LandSurface::Deck: mLandOnTheDeck = true; break;
      case LandSurface::Gate: mLandOnTheGate = true; break;
      case LandSurface::Grass: mLandOnGrass = true; break;
      case LandSurface::Pile: mLandOnPile = true; break;
      case LandSurface::Nothing: break;
    }
  }
  // This sets the state to Landed, which makes the Crash overloads return early, so no new crash
  // can be scheduled once the pending one is cancelled below.
  LandNow();
  // A part that hit something in the last 0.1 s does not spoil a good landing.
  CancelInvoke("Crashed");
  mHasInvoked = false;
}

void Player::LandNow() {
  PlaySound(Audio::DOWN);
  StopSound(Audio::ROLL);
  if (UIManager* ui = mUI.get()) {
    if (UIGame* hud = ui->uiGame.get()) hud->StopCount();
  }
  mState = PlayerState::Landed;
  if (eng::Rigidbody* pelvis = pelvis_rb.get()) {
    pelvis->SetVelocity(eng::Vec3(0));
    // The lock that held the jump in its plane is lifted, and the high drag damps the body
    // instead.
    pelvis->SetConstraints(eng::FREEZE_NONE);
    pelvis->SetDrag(20);
  }
  for (JointDrive* arm : {&upperArm_l, &upperArm_r}) {
    eng::Rigidbody* body = arm->joint ? arm->joint->connectedBody() : nullptr;
    if (!body) continue;
    eng::Node* n = body->node();
    // Follows the first child from the upper arm through the forearm to the hand, three nodes at
    // most, and stops early where the chain ends.
    for (int depth = 0; n && depth < 3; ++depth) {
      if (auto* c = n->GetComponent<eng::Collider>()) c->SetEnabled(false);
      n = n->childCount() > 0 ? n->GetChild(0) : nullptr;
    }
  }
  for (eng::Rigidbody* foot : {foot_l_rb.get(), foot_r_rb.get()}) {
    if (!foot) continue;
    foot->SetVelocity(eng::Vec3(0));
    // A hundred times the mass of 10 used in the jump, so the feet hold their spot while the body
    // settles over them.
    foot->SetMass(1000);
    foot->SetDrag(5);
  }
  PostureLanded();
  Invoke("End", 2.0f, [this] { End(); });
}

// The 0.1 s delay lets a good landing still win: HitGround cancels the call by the same name,
// "Crashed", so the two strings must match. mHasInvoked keeps further hits from scheduling a
// second crash meanwhile.
void Player::ScheduleCrash() {
  mHasInvoked = true;
  Invoke("Crashed", 0.1f, [this] { Crashed(); });
}

void Player::Crash() {
  if (mState == PlayerState::Landed || mHasInvoked) return;
  ScheduleCrash();
}

void Player::Crash(const std::string& part) {
  if (mState == PlayerState::Landed || mHasInvoked) return;
  if (GameManager* game = mGame.get()) {
    // A head hit is reported at once, even though a good landing may still cancel the crash
    // itself.
    if (Contains(part, "Head")) game->HeadShot();
  }
  ScheduleCrash();
}

void Player::Crash(const std::string& part, const std::string& barrier, const eng::Vec3& point) {
  if (mState == PlayerState::Landed || mHasInvoked) return;
  if (GameManager* game = mGame.get()) {
    if (Contains(part, "Head")) game->HeadShot();
    game->CrashBehindTarget(point);
    // Measured along the ninja's z axis, as landDst is. Later hits return above, so the distance
    // and the flags belong to the first hit.
    mCrashDst = std::fabs(mTrans->InverseTransformPoint(point).z);
    switch (ClassifyBarrier(barrier)) {
      case Barrier::Steps: game->CrashOnSteps(); break;
      case Barrier::Carp: mHitCarp = true; break;
      case Barrier::Net: mHitNet = true; break;
      case Barrier::Rock: mHitRock = true; break;
      case Barrier::Nothing: break;
    }
  }
  mHitPoint = point;
  // Only this overload knows where the hit was, so Crashed shows the hit effect for it and not for
  // the other two.
  mIsHit = true;
  ScheduleCrash();
}

void Player::Crashed() {
  if (mIsCrashed) return;
  if (UIManager* ui = mUI.get()) {
    if (UIGame* hud = ui->uiGame.get()) hud->StopCount();
  }
  const Ninja* ninja = mPrefs ? mPrefs->curNinja() : nullptr;
  PlaySound(ninja && ninja->gender != 0 ? Audio::SCREAM_FEMALE : Audio::SCREAM_MALE, 1, 0.1f);
  StopSound(Audio::ROLL);
  mIsCrashed = true;
  // BounceToTarget reads this time to allow a bounce shortly after the crash.
  mCrashTime = Now();
  // A crash ends in the Landed state too; mIsCrashed is what tells it from a good landing.
  mState = PlayerState::Landed;
  if (mIsHit) {
    if (eng::Node* e = ResCenter::InstantiateRes("Game/Effect/Hit_" + std::to_string(eng::Random::Range(0, 4)))) {
      e->transform()->SetPosition(mHitPoint);
      if (eng::Node* old = mEffect.get()) eng::Node::Destroy(old);
      mEffect = e;
    }
    mIsHit = false;
  }
  if (eng::Rigidbody* pelvis = pelvis_rb.get()) pelvis->SetConstraints(eng::FREEZE_NONE);
  PostureCrashed();
  AddCrashLimbs();
  Invoke("End", 2.0f, [this] { End(); });
}

// Lets the arms flop after a crash by hinging the forearm to the upper arm and the hand to the
// forearm, taking the first child as the next limb each time. The elbow bends one way, from -135
// to 0, and the wrist 60 degrees either way.
void Player::AddCrashLimbs() {
  for (JointDrive* arm : {&upperArm_l, &upperArm_r}) {
    eng::Rigidbody* upper = arm->joint ? arm->joint->connectedBody() : nullptr;
    if (!upper) continue;
    eng::Node* upperNode = upper->node();
    eng::Node* forearm = upperNode->childCount() > 0 ? upperNode->GetChild(0) : nullptr;
    if (!forearm) continue;
    eng::Node* hand = forearm->childCount() > 0 ? forearm->GetChild(0) : nullptr;
    AddHingeJoint(upperNode, forearm, 0.7f, eng::Vec3(0, 1, 0), -135, 0);
    if (hand) AddHingeJoint(forearm, hand, 0.3f, eng::Vec3(0, 0, 1), -60, 60);
  }
}

void Player::BounceToTarget(eng::Transform* origin, eng::Transform* target, eng::Node* collisionPart, float t) {
  const std::string part = collisionPart ? collisionPart->name() : std::string();
  // Noted before the early returns, so a touch that causes no bounce, such as one by a hand, still
  // ends the feet-only record.
  if (mOnlyUseFoot && !Contains(part, "Foot") && !Contains(part, "Calf")) mOnlyUseFoot = false;
  // The target of the last bounce is refused, so several body parts touching in one bounce launch
  // the ninja once.
  if (!target || !origin || (mTarget && mTarget.get() == target->node())) return;
  if (mIsCrashed && Now() - mCrashTime > 0.1f) return;
  if (Contains(part, "UpperArm") || Contains(part, "Forearm") || Contains(part, "Hand")) return;
  // The first bounce has nothing to compare with. Each later one must come exactly two flips after
  // the one before: counts of 2 and 4 keep the flag, 2 and 5 clear it.
  if (mIsFirstBounce) {
    mIsFirstBounce = false;
  } else if (mFlipCount - mCurFlips != 2) {
    mEachBounce2Flips = false;
  }
  mCurFlips = mFlipCount;
  if (mAudio) mAudio->PlaySound(Audio::BOUNCE);
  // The bodies are gathered once, at the first accepted bounce, and reused afterwards.
  if (mRigidbodies.empty()) {
    for (eng::Rigidbody* b : mGO->GetComponentsInChildren<eng::Rigidbody>(true)) mRigidbodies.emplace_back(b);
  }
  const eng::Vec3 d = target->position() - origin->position();
  // The floor of 0.01 s keeps the divisions below from meeting zero.
  const float time = t > 0.01f ? t : 0.01f;
  // The horizontal speed covers the distance in the given time: 6 units in 1.5 s is 4 per second.
  // The upward speed depends on the time alone, here 2.625.
  const eng::Vec3 v(d.x / time, 1.75f * time, d.z / time);
  // All gathered bodies get the same velocity, so the ragdoll flies as one and its joints are not
  // pulled apart.
  for (auto& b : mRigidbodies) {
    if (eng::Rigidbody* body = b.get()) body->SetVelocity(v);
  }
  mTarget = target->node();
}

void Player::End() {
  if (GameManager* game = mGame.get()) game->TryEnd();
}

// Only the pending End is dropped; a scheduled "Crashed" still runs, and would schedule End again.
void Player::StopAllInvoke() { CancelInvoke("End"); }

void Player::ReportState(nlohmann::json& state) const {
  // The current ninja is the level's, when there is a level.
  if (GameManager* game = mGame.get()) {
    if (game->curPlayer() != this) return;
  }
  eng::Vec3 pelvis(0);
  // Without a pelvis body the position is reported as the origin.
  if (pelvis_rb) pelvis = pelvis_rb->node()->transform()->position();
  state["player"] = {{"state", static_cast<int>(mState)},
                     {"isLand", isLand()},
                     {"flipCount", mFlipCount},
                     {"tuckCount", mTuckCount},
                     {"waitTime", mWaitTime},
                     {"mul", mMul},
                     {"landDst", mLandDst},
                     {"crashDst", mCrashDst},
                     {"hasJumped", mHasJumped},
                     {"isGainer", isGainer},
                     {"onlyUseFoot", mOnlyUseFoot},
                     {"eachBounce2Flips", mEachBounce2Flips},
                     {"pelvis", {pelvis.x, pelvis.y, pelvis.z}}};
}

}  // namespace game
