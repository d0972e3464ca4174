/*
 * Joins a body to another body, or to a fixed point in the world, so that it turns about one axis.
 * The Bullet constraint is made lazily: setters that change its geometry destroy it, and the next
 * PreStep builds it again through TryCreate, while limits are changed in place. PreStep first
 * brings the unwrapped angle up to date and then sets up the motor or spring, which depends on
 * that angle. PostStep compares the forces of the solved step with the break thresholds and
 * destroys the joint once one is exceeded.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REGISTER(HingeJoint)

namespace {
// The limit row corrects this share of an overshoot per step.
constexpr float kLimitBias = 0.3f;
// Bullet's limit row uses the error-reduction parameter also to slow the motor
// before a limit; 1 slows it only when it would cross the limit within the step.
constexpr float kLimitErp = 1.0f;
constexpr int kHingeAxis = 5;

// Brings an angle into (-pi, pi]: 3.5 becomes 3.5 - 6.283 = -2.783.
float WrapPi(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

btTransform Frame(const Vec3& p, const Quat& q) { return bt::ToBt(p, q); }
}  // namespace

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
  if (mWorld) mWorld->Unregister(this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  mConnectedBody.Reset(body);
  // Remembers that a body was wanted. TryCreate can then tell a joint meant for the world from one
  // whose body has been destroyed, which must not become fixed to the world.
  mHadConnectedBody = body != nullptr;
  DestroyConstraint();
}

void HingeJoint::SetAnchor(const Vec3& anchor) {
  mAnchor = anchor;
  DestroyConstraint();
}

void HingeJoint::SetAxis(const Vec3& axis) {
  mAxis = axis;
  DestroyConstraint();
}

void HingeJoint::SetAutoConfigureConnectedAnchor(bool automatic) {
  mAutoConfigureConnectedAnchor = automatic;
  DestroyConstraint();
}

void HingeJoint::SetConnectedAnchor(const Vec3& anchor) {
  mConnectedAnchor = anchor;
  // In automatic mode TryCreate overwrites the stored anchor, so there is nothing to rebuild.
  if (!mAutoConfigureConnectedAnchor) DestroyConstraint();
}

void HingeJoint::SetUseLimits(bool use) {
  mUseLimits = use;
  ApplyLimits();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  mLimits = limits;
  ApplyLimits();
}

void HingeJoint::SetBreakForce(float force) { mBreakForce = force; }
void HingeJoint::SetBreakTorque(float torque) { mBreakTorque = torque; }

void HingeJoint::SetEnableCollision(bool enable) {
  if (enable == mEnableCollision) return;
  mEnableCollision = enable;
  DestroyConstraint();
}

void HingeJoint::Describe(FieldVisitor& v) {
  v.Field("connectedBody", mConnectedBody);
  v.Field("anchor", mAnchor);
  v.Field("axis", mAxis);
  v.Field("autoConfigureConnectedAnchor", mAutoConfigureConnectedAnchor);
  v.Field("connectedAnchor", mConnectedAnchor);
  v.Field("useSpring", mUseSpring);
  v.Field("spring", mSpring);
  v.Field("useLimits", mUseLimits);
  v.Field("limits", mLimits);
  v.Field("useMotor", mUseMotor);
  v.Field("motor", mMotor);
  v.Field("breakForce", mBreakForce);
  v.Field("breakTorque", mBreakTorque);
  v.Field("enableCollision", mEnableCollision);
}

void HingeJoint::OnEnable() {
  // Covers a connected body that was set without going through SetConnectedBody.
  if (mConnectedBody) mHadConnectedBody = true;
  if (Engine* e = Engine::Current()) e->physics().Register(this);
}

void HingeJoint::OnDisable() {
  if (mWorld) mWorld->Unregister(this);
}

// Looks at the bodies the constraint was built with and also at the one it is waiting for, so it
// answers correctly before the constraint exists too.
bool HingeJoint::Involves(const Rigidbody* body) const {
  return body && (mBodyA == body || mBodyB == body || mConnectedBody.get() == body);
}

// The dynamics world holds a plain pointer to the constraint, so it is removed there before being
// freed. mAngle is kept, and angle() returns it until a new constraint starts from zero.
void HingeJoint::DestroyConstraint() {
  if (!mConstraint) return;
  if (mWorld) {
    mWorld->dynamics().removeConstraint(mConstraint.get());
    mWorld->ForgetConstraint(mConstraint.get());
  }
  mConstraint.reset();
  mBodyA = mBodyB = nullptr;
}

// Builds the constraint from the current poses, or returns false if a body is not ready. PreStep
// then tries again on the next step. The reason is logged once, and mWarned is cleared on success
// so that a later problem is logged again.
bool HingeJoint::TryCreate() {
  Rigidbody* a = node()->GetComponent<Rigidbody>();
  Rigidbody* b = mConnectedBody.get();
  const char* problem = nullptr;
  if (!a || a->world() != mWorld) problem = "has no active Rigidbody on its node";
  else if (mHadConnectedBody && !b) problem = "lost its connected body";
  else if (b && b->world() != mWorld) problem = "waits for its connected body to become active";
  else if (b == a) problem = "is connected to its own body";
  if (problem) {
    if (!mWarned) Log::Warning("HingeJoint on " + node()->path() + " " + problem);
    mWarned = true;
    return false;
  }
  const Transform* t = node()->transform();
  const Vec3 anchorWorld = t->TransformPoint(mAnchor);
  Vec3 axisWorld = math::SafeNormalize(t->TransformDirection(mAxis));
  // A zero axis has no direction, so the node's local x axis is used.
  if (axisWorld == Vec3(0)) axisWorld = t->TransformDirection(Vec3(1, 0, 0));
  btVector3 x, y;
  const btVector3 z = bt::ToBt(axisWorld);
  // Picks two directions at right angles to the axis. With x, y and z as the columns of the
  // matrix, the z axis of the joint frame is the hinge axis, which is why velocity and ApplyDrive
  // read column 2.
  btPlaneSpace1(z, x, y);
  btQuaternion basisRotation;
  btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()).getRotation(basisRotation);
  const Quat basis = bt::ToGlm(basisRotation);

  Vec3 pa, pb;
  Quat qa, qb;
  a->ReadNodePose(pa, qa);
  const Quat invA = glm::inverse(qa);
  // The frames are stored relative to the body's node pose and not its centre of mass, so
  // UpdateFrames can reuse them when the mass frame moves. An unrotated body at (1, 0, 0) with its
  // anchor at (3, 0, 0) stores (2, 0, 0).
  mFramePosA = invA * (anchorWorld - pa);
  mFrameRotA = glm::normalize(invA * basis);
  Vec3 originB = anchorWorld;
  if (b) {
    // In automatic mode both sides share the same world point and the joint starts without a gap.
    // Otherwise the connected anchor may lie elsewhere, and the solver pulls the two points
    // together.
    if (mAutoConfigureConnectedAnchor) mConnectedAnchor = b->node()->transform()->InverseTransformPoint(anchorWorld);
    else originB = b->node()->transform()->TransformPoint(mConnectedAnchor);
    b->ReadNodePose(pb, qb);
  } else {
    if (mAutoConfigureConnectedAnchor) mConnectedAnchor = anchorWorld;
    else originB = mConnectedAnchor;
    // Without a second body, frame B is given directly in world space.
    pb = Vec3(0);
    qb = Quat(1, 0, 0, 0);
  }
  const Quat invB = glm::inverse(qb);
  mFramePosB = invB * (originB - pb);
  mFrameRotB = glm::normalize(invB * basis);

  mBodyA = a;
  mBodyB = b;
  btRigidBody& rbA = *a->body();
  btRigidBody& rbB = b ? *b->body() : btTypedConstraint::getFixedBody();
  // Bullet places a body's origin at its centre of mass, so the node-relative frame is converted
  // through the inverse of the mass frame.
  const btTransform frameA = a->shape().massFrame().inverse() * Frame(mFramePosA, mFrameRotA);
  const btTransform frameB =
      (b ? b->shape().massFrame().inverse() : btTransform::getIdentity()) * Frame(mFramePosB, mFrameRotB);
  // useReferenceFrameA flips Bullet's angle sign to ours: B relative to A, right-hand rule.
  mConstraint = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB, true);
  mConstraint->setParam(BT_CONSTRAINT_STOP_ERP, kLimitErp, kHingeAxis);
  mConstraint->setParam(BT_CONSTRAINT_STOP_CFM, 0, kHingeAxis);
  ApplyLimits();
  // Forces are recorded only if one of the thresholds is finite, as an infinite one cannot be
  // exceeded.
  if (std::isfinite(mBreakForce) || std::isfinite(mBreakTorque)) {
    if (!mFeedback) mFeedback = std::make_unique<btJointFeedback>();
    mConstraint->setJointFeedback(mFeedback.get());
  }
  // Bullet's second argument disables collisions between the linked bodies, hence the negation.
  mWorld->dynamics().addConstraint(mConstraint.get(), !mEnableCollision);
  // The pose at creation counts as angle zero, and limits and spring target are measured from it.
  // A rebuild therefore moves the zero to the pose of that moment.
  mAngle = 0;
  mLastRaw = mConstraint->getHingeAngle();
  mWarned = false;
  return true;
}

// Refits the live constraint to changed mass frames. Unlike a rebuild, this keeps the accumulated
// angle and its zero.
void HingeJoint::UpdateFrames() {
  if (!mConstraint) return;
  btTransform frameA = mBodyA->shape().massFrame().inverse() * Frame(mFramePosA, mFrameRotA);
  btTransform frameB =
      (mBodyB ? mBodyB->shape().massFrame().inverse() : btTransform::getIdentity()) * Frame(mFramePosB, mFrameRotB);
  mConstraint->setFrames(frameA, frameB);
}

void HingeJoint::ApplyLimits() {
  if (!mConstraint) return;
  if (!mUseLimits) {
    mConstraint->setLimit(1, -1);  // an empty range: free
    return;
  }
  // Swapped limits are put in order: min 90 and max -45 give a range of -45 to 90 degrees, or
  // about -0.785 to 1.571 radians.
  const float lo = std::min(mLimits.min, mLimits.max) * kDeg2Rad;
  const float hi = std::max(mLimits.min, mLimits.max) * kDeg2Rad;
  // Bullet scales the limit row's bounce by the bias factor; undo that.
  mConstraint->setLimit(lo, hi, 0.9f, kLimitBias, math::Clamp01(mLimits.bounciness) / kLimitBias);
}

float HingeJoint::RawAngle() const { return mConstraint ? mConstraint->getHingeAngle() : 0.0f; }

// Adds the shortest turn since the last PreStep, so the angle can grow past half a turn. With
// mAngle and mLastRaw at 3.1 and raw at -3.1, the difference of -6.2 wraps to 0.083 and gives
// 3.183. This holds as long as the hinge turns less than half a turn between two PreSteps.
float HingeJoint::Unwrapped(float raw) const { return mAngle + WrapPi(raw - mLastRaw); }

float HingeJoint::angle() const {
  // While no constraint exists, the last angle recorded by PreStep is reported.
  if (!mConstraint) return mAngle * kRad2Deg;
  return Unwrapped(RawAngle()) * kRad2Deg;
}

float HingeJoint::velocity() const {
  if (!mConstraint) return 0;
  const btRigidBody& a = mConstraint->getRigidBodyA();
  const btRigidBody& b = mConstraint->getRigidBodyB();
  // The hinge axis in world space, as carried by body A. Projecting B's spin relative to A onto it
  // gives a rate with the same sign as the angle.
  const btVector3 ax = a.getCenterOfMassTransform().getBasis() * mConstraint->getAFrame().getBasis().getColumn(2);
  return (b.getAngularVelocity() - a.getAngularVelocity()).dot(ax) * kRad2Deg;
}

void HingeJoint::PreStep(float dt) {
  // A broken joint has no constraint, so without this check TryCreate would build it again if
  // another PreStep came before its removal.
  if (mBroken) return;
  if (!mConstraint && !TryCreate()) return;
  const float raw = RawAngle();
  // The angle must be updated before mLastRaw is overwritten, and both before ApplyDrive, whose
  // spring error reads mAngle.
  mAngle = Unwrapped(raw);
  mLastRaw = raw;
  ApplyDrive(dt);
}

// Chooses one drive per step: the motor if enabled, otherwise the spring, either as a softened
// motor row or as a torque. Each path sets or disables the Bullet motor, so nothing from the
// previous step's choice lingers.
void HingeJoint::ApplyDrive(float h) {
  btHingeConstraint& c = *mConstraint;
  if (mUseMotor) {
    // Bullet limits the motor by impulse, so the torque is multiplied by the step: 10 over 0.02 s
    // allows 0.2. A negative force counts as zero.
    c.enableAngularMotor(true, mMotor.targetVelocity * kDeg2Rad, std::max(0.0f, mMotor.force) * h);
    c.setParam(BT_CONSTRAINT_CFM, 0, kHingeAxis);
    mLastPath = DrivePath::Motor;
    return;
  }
  const float k = std::max(0.0f, mSpring.spring);
  const float d = std::max(0.0f, mSpring.damper);
  // Damping of the implicit step: the stiffness adds k * h, because the spring's error shrinks
  // during the step itself.
  const float kd = k * h + d;
  if (!mUseSpring || kd <= 0) {
    c.enableMotor(false);
    mLastPath = DrivePath::None;
    return;
  }
  btRigidBody& a = c.getRigidBodyA();
  btRigidBody& b = c.getRigidBodyB();
  const btVector3 ax = a.getCenterOfMassTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  // The solver's inverse inertia along the hinge row, both bodies together.
  const float w = ax.dot(a.getInvInertiaTensorWorld() * ax) + ax.dot(b.getInvInertiaTensorWorld() * ax);
  // mAngle is unwrapped, so a target beyond 180 degrees pulls the right way round.
  const float err = mSpring.targetPosition * kDeg2Rad - mAngle;
  // Refreshes the limit state for the current pose, which getSolveLimit reads on the next line.
  c.testLimit(a.getCenterOfMassTransform(), b.getCenterOfMassTransform());
  const bool atLimit = mUseLimits && c.getSolveLimit();
  // With h = 0.02, kd = 5 and w = 2 this is 1 / 0.2 = 5. The softer the spring, the larger the
  // value. If w is zero, neither body can be turned about the axis, and infinity avoids the
  // division.
  const float cfm = w > 0 ? 1.0f / (h * kd * w) : SIMD_INFINITY;
  if (!atLimit && cfm <= MAX_SPRING_CFM) {
    // Implicit spring-damper: the velocity the spring reaches in one implicit step,
    // softened by the CFM that makes the row's impulse h·(k·err − (k·h + d)·v).
    c.enableAngularMotor(true, k * err / kd, SIMD_INFINITY);
    c.setParam(BT_CONSTRAINT_CFM, cfm, kHingeAxis);
    mLastPath = DrivePath::ImplicitSpring;
    return;
  }
  // Soft springs get the spring-damper as a plain torque (stable there: h²·k·W < 2).
  // Steps against a limit, where Bullet's limit row replaces the motor row, get the
  // implicit step for the hinge alone as a torque, which no stiffness can overshoot.
  c.enableMotor(false);
  const float omega = (b.getAngularVelocity() - a.getAngularVelocity()).dot(ax);
  // With k = 100, d = 3, h = 0.02, err = 0.1, omega = 1 and w = 2, kd is 5. The implicit form
  // gives (10 - 5) / 1.2 = 4.17 and the plain one 10 - 3 = 7.
  const float tau = atLimit ? (k * err - kd * omega) / (1.0f + h * kd * w) : k * err - d * omega;
  const btVector3 torque = ax * tau;
  // Equal and opposite torques, so the spring adds no net spin to the pair.
  a.applyTorque(-torque);
  b.applyTorque(torque);
  mLastPath = DrivePath::TorqueSpring;
}

void HingeJoint::PostStep() {
  if (!mConstraint || !mFeedback) return;
  CheckBreak();
}

void HingeJoint::CheckBreak() {
  const btJointFeedback& fb = *mFeedback;
  const btRigidBody& a = mConstraint->getRigidBodyA();
  // The hinge point in world space, from which the lever arm to A's centre of mass is taken. A
  // force of 10 at a right angle to an arm of 2 accounts for a torque of 20, which must not count
  // against mBreakTorque.
  const btVector3 pivot = a.getCenterOfMassTransform() * mConstraint->getAFrame().getOrigin();
  // Bullet reports the torque about A's centre of mass; the hinge's own torque is
  // what remains after the moment of its force.
  const btVector3 hingeTorque = fb.m_appliedTorqueBodyA - (pivot - a.getCenterOfMassPosition()).cross(fb.m_appliedForceBodyA);
  // Either threshold alone can break the joint, and a load exactly at the threshold still holds.
  if (fb.m_appliedForceBodyA.length() <= mBreakForce && hingeTorque.length() <= mBreakTorque) return;
  // The constraint goes first, so the bodies are free at once, whenever the component itself is
  // removed.
  DestroyConstraint();
  mBroken = true;
  Node::Destroy(this);
}

}  // namespace eng
