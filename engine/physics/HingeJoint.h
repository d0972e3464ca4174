// A hinge between the body on this node (A) and `connectedBody` (or the world): the
// two may only turn about `axis`, through `anchor` (both in A's local frame). Its
// angle is the connected body's rotation relative to A about that axis, right-hand
// rule, in degrees, zero in the pose the hinge was created in (hinged to the world,
// A turning +θ reads −θ). The spring is an implicit spring-damper, so that stiff
// springs on light limbs hold their posture.
#pragma once
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/physics/JointTypes.h"

class btHingeConstraint;
struct btJointFeedback;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class HingeJoint : public Component {
  ENG_COMPONENT(HingeJoint)
 public:
  // How the spring (or motor) acted in the last step.
  enum class DrivePath {
    None,
    Motor,           // the joint's motor
    ImplicitSpring,  // the motor as a soft constraint
    TorqueSpring,    // a torque: springs too soft for the soft constraint, and steps at a limit
  };
  // Above this constraint softness the solver converges poorly; the spring is then
  // applied as a torque (which is stable there).
  static constexpr float MAX_SPRING_CFM = 0.5f;

  HingeJoint();
  ~HingeJoint() override;

  Rigidbody* connectedBody() const { return mConnectedBody.get(); }
  void SetConnectedBody(Rigidbody* body);
  const Vec3& anchor() const { return mAnchor; }
  void SetAnchor(const Vec3& anchor);
  const Vec3& axis() const { return mAxis; }
  void SetAxis(const Vec3& axis);
  bool autoConfigureConnectedAnchor() const { return mAutoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // In the connected body's local frame (world space without one); filled in when
  // the hinge is created if configured automatically.
  const Vec3& connectedAnchor() const { return mConnectedAnchor; }
  void SetConnectedAnchor(const Vec3& anchor);

  bool useSpring() const { return mUseSpring; }
  void SetUseSpring(bool use) { mUseSpring = use; }
  const JointSpring& spring() const { return mSpring; }
  // Cheap enough for every physics step: nothing is allocated or rebuilt.
  void SetSpring(const JointSpring& spring) { mSpring = spring; }
  bool useLimits() const { return mUseLimits; }
  void SetUseLimits(bool use);
  const JointLimits& limits() const { return mLimits; }
  void SetLimits(const JointLimits& limits);
  // The motor takes precedence over the spring.
  bool useMotor() const { return mUseMotor; }
  void SetUseMotor(bool use) { mUseMotor = use; }
  const JointMotor& motor() const { return mMotor; }
  void SetMotor(const JointMotor& motor) { mMotor = motor; }
  // Past these (N, N·m) the hinge breaks and the component is destroyed.
  float breakForce() const { return mBreakForce; }
  void SetBreakForce(float force);
  float breakTorque() const { return mBreakTorque; }
  void SetBreakTorque(float torque);
  bool enableCollision() const { return mEnableCollision; }
  void SetEnableCollision(bool enable);

  // Degrees, continuous past ±180; 0 before the hinge exists.
  float angle() const;
  // Degrees per second, in the sense of angle().
  float velocity() const;
  bool isBroken() const { return mBroken; }
  bool isCreated() const { return mConstraint != nullptr; }
  DrivePath lastDrivePath() const { return mLastPath; }

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- physics internals ----
  bool Involves(const Rigidbody* body) const;
  void DestroyConstraint();
  // The bodies' mass frames moved: keep the hinge where it is on each body.
  void UpdateFrames();
  void PreStep(float dt);
  void PostStep();

 private:
  friend class PhysicsWorld;
  bool TryCreate();
  void ApplyLimits();
  void ApplyDrive(float dt);
  void CheckBreak();
  float RawAngle() const;
  float Unwrapped(float raw) const;

  Ref<Rigidbody> mConnectedBody;
  Vec3 mAnchor{0};
  Vec3 mAxis{1, 0, 0};
  bool mAutoConfigureConnectedAnchor = true;
  Vec3 mConnectedAnchor{0};
  bool mUseSpring = false;
  JointSpring mSpring;
  bool mUseLimits = false;
  JointLimits mLimits;
  bool mUseMotor = false;
  JointMotor mMotor;
  float mBreakForce = std::numeric_limits<float>::infinity();
  float mBreakTorque = std::numeric_limits<float>::infinity();
  bool mEnableCollision = false;

  PhysicsWorld* mWorld = nullptr;
  std::unique_ptr<btHingeConstraint> mConstraint;
  std::unique_ptr<btJointFeedback> mFeedback;
  Rigidbody* mBodyA = nullptr;
  Rigidbody* mBodyB = nullptr;
  // The hinge frame in each body node's frame (position, rotation), fixed at creation.
  Vec3 mFramePosA{0}, mFramePosB{0};
  Quat mFrameRotA{1, 0, 0, 0}, mFrameRotB{1, 0, 0, 0};
  // A connected body was given; if it goes, the hinge goes (it is not re-pinned to the world).
  bool mHadConnectedBody = false;
  bool mWarned = false;
  bool mBroken = false;
  float mAngle = 0;    // radians, unwrapped
  float mLastRaw = 0;  // Bullet's wrapped angle at the last update
  DrivePath mLastPath = DrivePath::None;
};

}  // namespace eng
