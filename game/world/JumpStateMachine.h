// The ninja's behaviour through one attempt: touches become squat, push-off, tucks
// and openings; the flight spins and counts flips; a touchdown is judged a landing
// or a crash; trampolines bounce it. Its timed steps are its Player's timed calls.
#pragma once
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "game/world/PlayerState.h"

namespace eng {
class Node;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class LandingJudge;
class Player;
class PlayerRig;

class JumpStateMachine {
 public:
  static constexpr float SPIN_START = 2.5f;
  static constexpr float SPIN_TUCK = 500.0f;
  static constexpr float SPIN_OPEN = 3.5f;
  static constexpr float MAX_ANGULAR_SPEED = 6.5f;
  static constexpr float UP_PUSH = 1000.0f;
  static constexpr float JUMP_FORCE = 1700.0f;
  // Seconds: a squat held longer falls over; the push-off lasts PUSH_OFF, and the
  // impulse comes LAUNCH_DELAY into the flight; a hit becomes a crash after
  // CRASH_DELAY; the attempt ends END_DELAY after the landing or the crash.
  static constexpr float MAX_SQUAT = 2.0f;
  static constexpr float PUSH_OFF = 0.15f;
  static constexpr float LAUNCH_DELAY = 0.1f;
  static constexpr float CRASH_DELAY = 0.1f;
  static constexpr float END_DELAY = 2.0f;
  // The gainer leaves from a squat whose pelvis sits behind the feet, yet travels
  // towards the ninja's front. The squat pushes the pelvis back and down, the release
  // pushes it forward (forces over one 0.02 s step). With pushes of 400 and 900 the
  // light body flew backwards off its spot; at 150 and 500 it lands ahead, in the
  // rings. A gainer cut to 0.8 of the jump force stays in the air 2.0 s instead of
  // 2.5 s, too short for two flips at the tucked spin's cap, so it jumps as high as a
  // normal jump.
  static constexpr float GAINER_SQUAT_BACK = 150.0f;
  static constexpr float GAINER_SQUAT_DOWN = 300.0f;
  static constexpr float GAINER_SQUAT_SCALE = 1.8f;
  static constexpr float GAINER_PUSH = 500.0f;
  static constexpr float GAINER_JUMP_SCALE = 1.0f;

  JumpStateMachine(Player& owner, PlayerRig& rig, LandingJudge& judge);
  void Init(bool gainer);
  void FixedUpdate();

  void TouchDown() { mIsTouchDown = true; }
  void TouchUp() { mIsTouchUp = true; }
  void Land(const std::string& landObjName, const eng::Collision& contact);
  void Crash();
  void Crash(const std::string& part);
  void Crash(const std::string& part, const std::string& barrier, const eng::Vec3& point);
  void BounceToTarget(eng::Transform* origin, eng::Transform* target, eng::Node* collisionPart, float t);

  PlayerState state() const { return mState; }
  float jumpPassedTime() const;
  int tuckCount() const { return mTuckCount; }
  float waitTime() const { return mWaitTime; }
  int flipCount() const { return mFlipCount; }
  float flipInterval() const { return mFlipInterval; }
  bool hasJumped() const { return mHasJumped; }
  bool launched() const { return mLaunched; }
  bool isCrashed() const { return mIsCrashed; }
  bool onlyUseFoot() const { return mOnlyUseFoot; }
  bool eachBounce2Flips() const { return mEachBounce2Flips; }
  float startSquatTime() const { return mStartSquatTime; }
  float startJumpTime() const { return mStartJumpTime; }
  float spinSpeed() const { return mSpinSpeed; }

 private:
  void Squat();
  void Jump();
  void JumpStep2();
  void JumpStep3();
  void FlightStep();
  void CountFlips();
  void HitGround();
  void LandNow();
  void ScheduleCrash();
  void Crashed();
  float Now() const;
  float DistanceAlong(const eng::Vec3& point) const;

  Player& mOwner;
  PlayerRig& mRig;
  LandingJudge& mJudge;
  float mJumpForce = JUMP_FORCE;

  PlayerState mState = PlayerState::Stand;
  bool mIsTouchDown = false;
  bool mIsTouchUp = false;
  float mSpinSpeed = SPIN_START;
  float mMaxAngularSpeed = MAX_ANGULAR_SPEED;
  float mStartSquatTime = 0;
  float mStartJumpTime = 0;
  bool mHasJumped = false;
  bool mLaunched = false;  // the jump impulse has been given
  int mTuckCount = 0;
  float mWaitTime = -1;
  int mFlipCount = 0;
  bool mIsUp = true;
  float mLastFlipTime = 0;
  float mFlipInterval = 0;

  bool mLand = false;
  std::string mLandObjName;
  eng::Collision mLandObjCollision;
  bool mHasInvoked = false;  // a crash is pending or has happened
  bool mIsCrashed = false;
  float mCrashTime = 0;

  bool mOnlyUseFoot = true;
  bool mEachBounce2Flips = true;
  bool mIsFirstBounce = true;
  int mCurFlips = 0;
  eng::Ref<eng::Node> mTarget;
  std::vector<eng::Ref<eng::Rigidbody>> mRigidbodies;
};

}  // namespace game
