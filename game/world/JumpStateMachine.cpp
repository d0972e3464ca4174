/*
 * Drives one jump attempt from the physics step. Touches and landings arrive as flags that
 * FixedUpdate consumes according to the state, while the push-off, the launch and the delayed
 * crash run as timed calls on the owner. A hit first makes a crash pending, and a good landing
 * within the delay cancels it. Both endings set the Landed state and schedule the owner's End.
 * Posture and forces go through the rig, and the verdict and its records through the judge.
 */
#include "game/world/JumpStateMachine.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/screens/UIGame.h"
#include "game/services/Audio.h"
#include "game/world/LandingJudge.h"
#include "game/world/Player.h"
#include "game/world/PlayerRig.h"

namespace game {
namespace {
// The impulses were tuned for this step length, whatever the physics step.
constexpr float kDt = 0.02f;

bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }
}  // namespace

// Keeps references only, so the owner, the rig and the judge must outlive this object.
JumpStateMachine::JumpStateMachine(Player& owner, PlayerRig& rig, LandingJudge& judge)
    : mOwner(owner), mRig(rig), mJudge(judge) {}

// Scales the force in place, so it must run once per attempt if the scale is ever other than 1.
void JumpStateMachine::Init(bool gainer) {
  if (gainer) mJumpForce *= GAINER_JUMP_SCALE;
}

float JumpStateMachine::Now() const { return eng::Time::time(); }

// The start time is 0 until the first jump, so a value under 0.1 is read as not having jumped.
float JumpStateMachine::jumpPassedTime() const { return mStartJumpTime < 0.1f ? 0.0f : Now() - mStartJumpTime; }

// Measured in the ninja's local space with the sign dropped: a local z of -3 and one of 3 both
// give 3.
float JumpStateMachine::DistanceAlong(const eng::Vec3& point) const {
  return std::fabs(mOwner.transform()->InverseTransformPoint(point).z);
}

// ---- physics step ----------------------------------------------------------

void JumpStateMachine::FixedUpdate() {
  // The touch flags are consumed only here, so a press and a release within one step
  // are both seen, in order.
  switch (mState) {
    case PlayerState::Stand:
      if (mIsTouchDown) {
        mIsTouchDown = false;
        Squat();
      }
      break;
    case PlayerState::Squat:
      // The time limit is tested before the release, so letting go after 2 s no longer saves the
      // squat. This crash is immediate and skips the pending stage.
      if (Now() - mStartSquatTime > MAX_SQUAT) {
        Crashed();
      } else if (mIsTouchUp) {
        mIsTouchUp = false;
        Jump();
      }
      break;
    case PlayerState::Jumped:
      if (mLand) {
        // A touchdown replaces the flight step, so no spin is applied in the step that judges the
        // landing.
        HitGround();
        mLand = false;
      } else {
        FlightStep();
      }
      break;
    case PlayerState::Jumping:
    case PlayerState::Landed:
      break;
  }
  // The push holds a standing or landed ninja up; a crashed one lies where it fell.
  if (mState != PlayerState::Jumped && !mIsCrashed) {
    const float dt = eng::Time::fixedDeltaTime();
    if (eng::Rigidbody* pelvis = mRig.pelvis()) pelvis->AddForce(eng::Vec3(0, UP_PUSH * dt, 0), eng::ForceMode::Force);
  }
  mRig.MoveJoints();
  // Also runs before the flight, which keeps the upright flag current; it stops at Landed, so
  // tumbling after a crash earns no flips.
  if (mState != PlayerState::Landed) CountFlips();
}

void JumpStateMachine::FlightStep() {
  eng::Rigidbody* pelvis = mRig.pelvis();
  if (!pelvis) return;
  if (mIsTouchDown) {
    mIsTouchDown = false;
    // -1 marks that no tuck has happened; only the first one records its delay after the jump.
    if (mWaitTime < 0) mWaitTime = Now() - mStartJumpTime;
    ++mTuckCount;
    mSpinSpeed = SPIN_TUCK;
    pelvis->SetMaxAngularVelocity(mMaxAngularSpeed);
    mRig.PostureTuck();
  }
  if (mIsTouchUp) {
    mIsTouchUp = false;
    mSpinSpeed = SPIN_OPEN;
    mRig.PostureOpen();
  }
  // A body that hit something is no longer spun: it goes down the way it hit.
  if (mHasInvoked) return;
  // Both modes turn about the ninja's right axis, the gainer in the opposite sense.
  mRig.Spin(mOwner.transform()->right() * mSpinSpeed * (mOwner.isGainer ? 1.0f : -1.0f));
}

void JumpStateMachine::CountFlips() {
  // Upright is the head within about 26 degrees of straight above the left foot,
  // inverted within as much of straight below; a flip is counted on each inversion.
  const eng::Vec3 v = mRig.HeadFromFoot();
  // Between -0.9 and 0.9 the flag keeps its value, so wobbling while inverted counts once, and the
  // head must rise past 0.9 before another flip can count. The first three flips pass 10, 20 and
  // 30 to the score.
  if (v.y < -0.9f && mIsUp) {
    mIsUp = false;
    ++mFlipCount;
    if (mFlipCount > 1) mFlipInterval = Now() - mLastFlipTime;
    mLastFlipTime = Now();
    if (UIGame* hud = mOwner.hud()) hud->AddScore(mFlipCount * 10);
    mOwner.PlaySound(Audio::ROLL);
  } else if (v.y > 0.9f && !mIsUp) {
    mIsUp = true;
  }
}

// ---- squat and jump ----------------------------------------------------------

void JumpStateMachine::Squat() {
  const bool gainer = mOwner.isGainer;
  mRig.RemoveSupportBox();
  mStartSquatTime = Now();
  mRig.ChangeCollider(-(gainer ? PlayerRig::GAINER_OFFSET : PlayerRig::OFFSET));
  mState = PlayerState::Squat;
  mRig.PostureSquat(gainer);
  if (gainer) {
    if (eng::Rigidbody* pelvis = mRig.pelvis()) {
      const eng::Vec3 forward = mOwner.transform()->forward();
      // The impulses come to 150 * 0.02 * 1.8 = 5.4 backwards and 300 * 0.02 * 1.8 = 10.8 down.
      pelvis->AddForce(-forward * GAINER_SQUAT_BACK * kDt * GAINER_SQUAT_SCALE, eng::ForceMode::Impulse);
      pelvis->AddForce(eng::Vec3(0, -1, 0) * GAINER_SQUAT_DOWN * kDt * GAINER_SQUAT_SCALE, eng::ForceMode::Impulse);
    }
  }
}

// Starts a chain of timed calls: JumpStep2 comes 0.15 s after the release and JumpStep3 another
// 0.1 s later, so the main impulse falls about 0.25 s after the release. Jump time is counted from
// the release, not from the impulse.
void JumpStateMachine::Jump() {
  mOwner.PlaySound(Audio::JUMP);
  mHasJumped = true;
  mState = PlayerState::Jumping;
  mStartJumpTime = Now();
  mRig.PosturePushOff(mOwner.isGainer);
  mOwner.Invoke("JumpStep2", PUSH_OFF, [this] { JumpStep2(); });
  if (mOwner.isGainer) {
    if (eng::Rigidbody* pelvis = mRig.pelvis()) {
      pelvis->AddForce(mOwner.transform()->forward() * GAINER_PUSH * kDt, eng::ForceMode::Impulse);
    }
  }
}

void JumpStateMachine::JumpStep2() {
  // A crash during the push-off has already ended the attempt.
  if (mState == PlayerState::Landed) return;
  mState = PlayerState::Jumped;
  mRig.PostureJump();
  if (UIGame* hud = mOwner.hud()) hud->StartCount();
  mOwner.Invoke("JumpStep3", LAUNCH_DELAY, [this] { JumpStep3(); });
}

void JumpStateMachine::JumpStep3() {
  // Only a completed crash stops the launch; one still pending leaves the state at Jumped and the
  // impulse is given.
  if (mState == PlayerState::Landed) return;
  mRig.SetFeetMass(1);
  eng::Rigidbody* pelvis = mRig.pelvis();
  if (!pelvis) return;
  // The line from the feet to the pelvis sets the direction, so the body's lean at this moment
  // decides where the jump goes. The impulse is 1700 * 0.02 = 34 at the default force.
  const eng::Vec3 dir = eng::math::SafeNormalize(pelvis->node()->transform()->position() - mRig.FeetCenter());
  pelvis->AddForce(dir * mJumpForce * kDt, eng::ForceMode::Impulse);
  mLaunched = true;
}

// ---- landing and crash ---------------------------------------------------------

void JumpStateMachine::Land(const std::string& landObjName, const eng::Collision& contact) {
  // Until the jump impulse the feet are still pushing off the launch spot: a touch
  // there is not a landing.
  if (mState != PlayerState::Jumped || mLand || !mLaunched) return;
  // Only stores the touch; the next FixedUpdate judges it. Until then further touches, such as the
  // other foot's, are dropped.
  mLandObjName = landObjName;
  mLandObjCollision = contact;
  mLand = true;
}

void JumpStateMachine::HitGround() {
  const auto& contacts = mLandObjCollision.contacts;
  const PlayerRig::Parts& parts = mRig.parts();
  const eng::Vec3 fwd = mOwner.transform()->forward();
  const eng::Vec3 feet = mRig.FeetCenter();
  bool accepted = false;
  if (!contacts.empty() && parts.head) {
    LandingPose pose;
    pose.contactNormal = contacts[0].normal;
    pose.head = parts.head->transform()->position();
    pose.feet = feet;
    if (parts.footL) pose.footForwardL = parts.footL->node()->transform()->forward();
    if (parts.footR) pose.footForwardR = parts.footR->node()->transform()->forward();
    pose.forward = fwd;
    accepted = LandingJudge::AcceptLanding(pose, mOwner.isGainer);
  }
  if (!accepted) {
    // Does nothing if a crash is already pending, so the first hit's timer keeps running.
    Crash();
    return;
  }
  // A part that hit something in the last 0.1 s does not spoil a good landing.
  if (mHasInvoked) mRig.Tighten();
  const eng::Vec3 p = feet + fwd * (mOwner.isGainer ? -0.01f : 0.01f);
  if (GameManager* game = mOwner.level()) {
    const float mul = mJudge.Land(*game, p, DistanceAlong(p));
    if (UIGame* hud = mOwner.hud()) hud->MulScore(mul);
    // A multiplier of 2 picks effect 3, 1.5 picks 2, 1.2 picks 1 and 1 picks 0.
    mOwner.ShowLandEffect(mul > 1.9f ? 3 : mul > 1.4f ? 2 : mul > 1.1f ? 1 : 0, p);
    mJudge.MarkSurface(*game, mLandObjName);
  }
  LandNow();
  // Crashed checks only whether it has already run, not the Landed state, so a timer left pending
  // would turn this landing into a crash.
  mOwner.CancelInvoke("Crashed");
  mHasInvoked = false;
}

void JumpStateMachine::LandNow() {
  mOwner.PlaySound(Audio::DOWN);
  mOwner.StopSound(Audio::ROLL);
  if (UIGame* hud = mOwner.hud()) hud->StopCount();
  mState = PlayerState::Landed;
  mRig.Settle();
  mOwner.Invoke("End", END_DELAY, [owner = &mOwner] { owner->End(); });
}

// The flag set here blocks further hits and stops the spin; only an accepted landing clears it.
void JumpStateMachine::ScheduleCrash() {
  mHasInvoked = true;
  mRig.Slacken();
  mOwner.Invoke("Crashed", CRASH_DELAY, [this] { Crashed(); });
}

void JumpStateMachine::Crash() {
  if (mState == PlayerState::Landed || mHasInvoked) return;
  ScheduleCrash();
}

void JumpStateMachine::Crash(const std::string& part) {
  if (mState == PlayerState::Landed || mHasInvoked) return;
  LandingJudge::Trigger(mOwner.level(), part);
  ScheduleCrash();
}

void JumpStateMachine::Crash(const std::string& part, const std::string& barrier, const eng::Vec3& point) {
  if (mState == PlayerState::Landed || mHasInvoked) return;
  mJudge.Hit(mOwner.level(), part, barrier, point, DistanceAlong(point));
  ScheduleCrash();
}

// Reached from the crash timer or straight from an overlong squat. The guard keeps the scream, the
// score change and the End call to one per attempt.
void JumpStateMachine::Crashed() {
  if (mIsCrashed) return;
  if (UIGame* hud = mOwner.hud()) hud->CrashScore();
  mOwner.Scream();
  mOwner.StopSound(Audio::ROLL);
  mIsCrashed = true;
  mCrashTime = Now();
  mState = PlayerState::Landed;
  eng::Vec3 hit;
  // Only a hit with a known point leaves one to take; a trigger crash or a bad landing shows no
  // effect.
  if (mJudge.TakeHit(hit)) mOwner.ShowHitEffect(hit);
  mRig.GoLimp();
  mOwner.Invoke("End", END_DELAY, [owner = &mOwner] { owner->End(); });
}

// ---- bounce ----------------------------------------------------------------

void JumpStateMachine::BounceToTarget(eng::Transform* origin, eng::Transform* target, eng::Node* collisionPart,
                                      float t) {
  const std::string part = collisionPart ? collisionPart->name() : std::string();
  // Updated before the early returns, so even a touch that launches nothing can end a feet-only
  // run.
  if (mOnlyUseFoot && !Contains(part, "Foot") && !Contains(part, "Calf")) mOnlyUseFoot = false;
  // Each trampoline launches the ninja once.
  if (!target || !origin || (mTarget && mTarget.get() == target->node())) return;
  // A ninja that has just crashed can still be bounced for 0.1 s.
  if (mIsCrashed && Now() - mCrashTime > CRASH_DELAY) return;
  if (Contains(part, "UpperArm") || Contains(part, "Forearm") || Contains(part, "Hand")) return;
  if (mIsFirstBounce) {
    mIsFirstBounce = false;
  } else if (mFlipCount - mCurFlips != 2) {
    mEachBounce2Flips = false;
  }
  mCurFlips = mFlipCount;
  mOwner.PlayBounceSound();
  if (mRigidbodies.empty()) {
    for (eng::Rigidbody* b : mOwner.node()->GetComponentsInChildren<eng::Rigidbody>(true)) mRigidbodies.emplace_back(b);
  }
  const eng::Vec3 d = target->position() - origin->position();
  // The floor keeps the divisions finite. With t = 2 and an offset of 4 in x and 6 in z, the
  // velocity is (2, 3.5, 3).
  const float time = t > 0.01f ? t : 0.01f;
  // The rise does not depend on the height difference.
  const eng::Vec3 v(d.x / time, 1.75f * time, d.z / time);
  for (auto& b : mRigidbodies) {
    // Every body gets the same velocity, so the ninja leaves as a whole whatever each part was
    // doing.
    if (eng::Rigidbody* body = b.get()) body->SetVelocity(v);
  }
  mTarget = target->node();
}

}  // namespace game
