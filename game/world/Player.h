// The ninja: a ragdoll of rigid bodies held in shape by spring-driven hinges, every
// posture a set of nine target angles that the springs follow, and the jump state
// machine that turns touches into squat, jump, tuck and opening, spins the flight,
// counts flips and judges the landing or the crash.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/JointTypes.h"
#include "game/core/BaseComponent.h"
#include "game/world/PlayerState.h"

namespace eng {
class Rigidbody;
class HingeJoint;
class Collider;
}  // namespace eng

namespace game {

class PrefsManager;
class GameManager;
class UIManager;
class AudioManager;

// One driven joint: its spring drive, the posture angle and the follow rate.
struct JointDrive {
  eng::Ref<eng::HingeJoint> joint;
  eng::JointSpring js;  // written to the joint every physics step
  float tp = 0;         // posture angle, degrees
  float tp_t = 5;       // follow rate, per second
};

// What a landing surface's or a barrier's name marks; the first word found decides.
enum class LandSurface { Nothing, Roof, PurpleFloor, Steps, Chair, Deck, Gate, Grass, Pile };
enum class Barrier { Nothing, Steps, Carp, Net, Rock };

class Player : public BaseComponent {
  ENG_COMPONENT(Player)
 public:
  // Scene-set body parts.
  eng::Ref<eng::Node> head;
  eng::Ref<eng::Node> spine1;
  eng::Ref<eng::Rigidbody> pelvis_rb;
  eng::Ref<eng::Rigidbody> foot_l_rb;
  eng::Ref<eng::Rigidbody> foot_r_rb;
  eng::Ref<eng::HingeJoint> hj_calf_l, hj_calf_r, hj_foot_l, hj_foot_r;

  // The nine driven joints.
  JointDrive spine1Drive, thigh_l, thigh_r, calf_l, calf_r, foot_l, foot_r, upperArm_l, upperArm_r;

  bool isGainer = false;

  Player();
  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- body ----
  void Init();
  void MoveJoints();
  void ChangeCollider(float z);
  static void SetCenter(eng::Collider* collider, float z);
  // Turns `child` into a jointed body of `mass` hanging from `parent`.
  eng::HingeJoint* AddHingeJoint(eng::Node* parent, eng::Node* child, float mass, const eng::Vec3& axis, float min,
                                 float max);
  // spine1, thigh_l, thigh_r, calf_l, calf_r, foot_l, foot_r, upperArm_l, upperArm_r.
  std::array<JointDrive*, 9> drives();

  // ---- behaviour ----
  void TouchDown() { mIsTouchDown = true; }
  void TouchUp() { mIsTouchUp = true; }
  void Land(const std::string& landObjName, const eng::Collision& contact);
  void Crash();
  void Crash(const std::string& part);
  void Crash(const std::string& part, const std::string& barrier, const eng::Vec3& point);
  void BounceToTarget(eng::Transform* origin, eng::Transform* target, eng::Node* collisionPart, float t);
  void End();
  void StopAllInvoke();

  // ---- what the level, missions and HUD read ----
  PlayerState state() const { return mState; }
  float jumpPassedTime() const;
  int tuckCount() const { return mTuckCount; }
  float waitTime() const { return mWaitTime; }
  float mul() const { return mMul; }
  bool landOnPile() const { return mLandOnPile; }
  float landDst() const { return mLandDst; }
  bool landOnGrass() const { return mLandOnGrass; }
  bool landOnTheDeck() const { return mLandOnTheDeck; }
  bool landOnTheGate() const { return mLandOnTheGate; }
  bool hitNet() const { return mHitNet; }
  float crashDst() const { return mCrashDst; }
  bool hitRock() const { return mHitRock; }
  float flipInterval() const { return mFlipInterval; }
  bool isLand() const { return !mIsCrashed; }
  int flipCount() const { return mFlipCount; }
  bool canChangeGainer() const { return mState == PlayerState::Stand; }
  bool hasJumped() const { return mHasJumped; }
  bool onlyUseFoot() const { return mOnlyUseFoot; }
  bool hitCarp() const { return mHitCarp; }
  bool eachBounce2Flips() const { return mEachBounce2Flips; }
  bool isCrashed() const { return mIsCrashed; }
  float startSquatTime() const { return mStartSquatTime; }
  float startJumpTime() const { return mStartJumpTime; }
  bool launched() const { return mLaunched; }
  // "Platform" before "Roof" before "PurpleFloor" before "Step" ...; see the sources.
  static LandSurface ClassifyLanding(const std::string& surfaceName);
  // The landing test: the contact normal within 60 degrees of up, and the body's lean
  // and the feet's direction inside the mode's window.
  struct LandingPose {
    eng::Vec3 contactNormal{0, 1, 0};
    eng::Vec3 head{0}, feet{0};
    eng::Vec3 footForwardL{0}, footForwardR{0};
    eng::Vec3 forward{0, 0, 1};
  };
  static bool AcceptLanding(const LandingPose& pose, bool gainer);
  static Barrier ClassifyBarrier(const std::string& barrierName);
  float spinSpeed() const { return mSpinSpeed; }

  void ReportState(nlohmann::json& state) const override;

  static constexpr float SPIN_START = 2.5f;
  static constexpr float SPIN_TUCK = 500.0f;
  static constexpr float SPIN_OPEN = 3.5f;
  static constexpr float MAX_ANGULAR_SPEED = 6.5f;
  static constexpr float UP_PUSH = 1000.0f;
  static constexpr float JUMP_FORCE = 1700.0f;

 private:
  // Postures.
  void SetPosture(float spine, float thighs, float calves, float feet, float arms);
  void PostureSquat();
  void PosturePushOff();
  void PostureJump();
  void PostureTuck();
  void PostureOpen();
  void PostureLanded();
  void PostureCrashed();
  void SetFeetMass(float mass);

  // State steps.
  void Squat();
  void Jump();
  void JumpStep2();
  void JumpStep3();
  void FlightStep(float dt);
  void CountFlips();
  void HitGround();
  void LandNow();
  void ScheduleCrash();
  void Crashed();
  void AddCrashLimbs();
  void PlaySound(const char* name, float volume = 1, float time = 0, bool loop = false);
  void StopSound(const char* name);
  float Now() const;
  eng::Vec3 FeetCenter() const;
  eng::Vec3 Forward() const;

  PrefsManager* mPrefs = nullptr;
  eng::Ref<GameManager> mGame;
  eng::Ref<UIManager> mUI;
  AudioManager* mAudio = nullptr;

  float mOffset = 0.071f;
  float mGainerOffset = 0.03f;
  float mJumpForce = JUMP_FORCE;
  eng::Ref<eng::Node> mSvoosh;
  bool mIsX = true;
  bool mIsNormal = true;
  std::vector<eng::Ref<eng::Rigidbody>> mRigidbodies;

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
  float mMul = 1;
  float mLandDst = 0;
  bool mLandOnPile = false, mLandOnGrass = false, mLandOnTheDeck = false, mLandOnTheGate = false;
  bool mHasInvoked = false;
  bool mIsCrashed = false;
  float mCrashTime = 0;
  bool mIsHit = false;
  eng::Vec3 mHitPoint{0};
  float mCrashDst = 0;
  bool mHitNet = false, mHitRock = false, mHitCarp = false;
  eng::Ref<eng::Node> mEffect, mEffectLand;
  bool mOnlyUseFoot = true;
  bool mEachBounce2Flips = true;
  bool mIsFirstBounce = true;
  int mCurFlips = 0;
  eng::Ref<eng::Node> mTarget;
  eng::Vec3 mStartPosition{0};
  eng::Quat mStartRotation{1, 0, 0, 0};
};

}  // namespace game
