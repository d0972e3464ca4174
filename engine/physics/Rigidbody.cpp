/*
 * Wraps one Bullet rigid body and keeps its settings, so they hold before the body exists and
 * while it is out of the world. Bullet places a body by its centre of mass and principal axes,
 * while callers speak of the node's pose; the shape's mass frame converts between the two.
 * PreStep() and PostStep() run around each simulated step and add drag, kinematic targets, freezes
 * and the spin cap. Whatever changes the mass frame goes through RebuildShape(), which keeps the
 * node where it is.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BodyForces.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(Rigidbody)

namespace {
// Stands in for masses that are not positive; Bullet takes a mass of zero to mean a body that
// cannot be moved.
constexpr float kMinMass = 1e-7f;

// Multiplies axis by axis: (3, 4, 5) with factor (1, 0, 1) gives (3, 0, 5).
btVector3 Mask(const btVector3& v, const btVector3& factor) { return v * factor; }
}  // namespace

Rigidbody::Rigidbody() : mShape(std::make_unique<BodyShape>()) {}

Rigidbody::~Rigidbody() {
  if (mWorld) mWorld->Unregister(this);
}

// The visitor gets the members themselves, not the setters, so CreateBody() checks mass, drag and
// the spin cap again.
void Rigidbody::Describe(FieldVisitor& v) {
  v.Field("mass", mMass);
  v.Field("drag", mDrag);
  v.Field("angularDrag", mAngularDrag);
  v.Field("useGravity", mUseGravity);
  v.Field("isKinematic", mIsKinematic);
  v.Field("constraints", mConstraints);
  v.Field("maxAngularVelocity", mMaxAngularVelocity);
  v.Field("collisionDetectionMode", mCollisionMode);
  v.Field("automaticCenterOfMass", mAutomaticCenterOfMass);
  v.Field("centerOfMass", mCenterOfMass);
  v.Field("automaticInertiaTensor", mAutomaticInertiaTensor);
  v.Field("inertiaTensor", mInertiaTensor);
  v.Field("inertiaTensorRotation", mInertiaTensorRotation);
}

void Rigidbody::OnEnable() {
  if (Engine* e = Engine::Current()) e->physics().Register(this);
}

void Rigidbody::OnDisable() {
  if (mWorld) mWorld->Unregister(this);
}

// ---- Bullet body ----------------------------------------------------------

void Rigidbody::CreateBody() {
  // Written as a negation so that NaN is caught as well.
  if (!(mMass > 0)) {
    Log::Warning("Rigidbody on " + node()->path() + " has mass " + std::to_string(mMass) + "; using " +
                 std::to_string(kMinMass));
    mMass = kMinMass;
  }
  mDrag = std::max(0.0f, mDrag);
  mAngularDrag = std::max(0.0f, mAngularDrag);
  mMaxAngularVelocity = std::max(0.0f, mMaxAngularVelocity);
  // There is no motion state: poses are copied between node and body by our own code, not by
  // Bullet.
  btRigidBody::btRigidBodyConstructionInfo info(mMass, nullptr, mShape->compound(), bt::ToBt(mShape->inertia()));
  mBody = std::make_unique<btRigidBody>(info);
  mBody->setUserPointer(this);
  mBody->setUserIndex(USER_INDEX);
  // This flag makes Bullet call the global contact-added callback for contacts of this body.
  mBody->setCollisionFlags(mBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Drag is ours; Bullet's damping stays off. Bodies never sleep.
  mBody->setDamping(0, 0);
  mBody->setSleepingThresholds(0, 0);
  mBody->forceActivationState(DISABLE_DEACTIVATION);
  // Keeps a later change of the world's gravity from reaching this body.
  if (!mUseGravity) mBody->setFlags(mBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyBodyType();
  ApplyFactors();
  ApplyCcd();
  // Comes last because it places kinematic and dynamic bodies differently and replaces the
  // interpolation transform that ApplyBodyType() set from the initial pose.
  PlaceBodyAtNode(false);
}

MassOverrides Rigidbody::overrides() const {
  MassOverrides o;
  o.centerOfMass = !mAutomaticCenterOfMass;
  o.center = mCenterOfMass;
  o.inertia = !mAutomaticInertiaTensor;
  o.inertiaDiagonal = mInertiaTensor;
  o.inertiaRotation = mInertiaTensorRotation;
  return o;
}

void Rigidbody::ApplyMass() {
  if (!mBody) return;
  if (mIsKinematic) {
    // Zero mass gives an inverse mass of zero, so contacts and forces cannot push a kinematic
    // body.
    mBody->setMassProps(0, btVector3(0, 0, 0));
  } else {
    mBody->setMassProps(mMass, bt::ToBt(mShape->inertia()));
  }
  // setMassProps changes only the local inertia; the world-space inverse has to be worked out
  // again from it.
  mBody->updateInertiaTensor();
}

void Rigidbody::ApplyBodyType() {
  ApplyMass();
  // Read after ApplyMass(), since setMassProps sets or clears the static flag by itself.
  int flags = mBody->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (mIsKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    mBody->setLinearVelocity(btVector3(0, 0, 0));
    mBody->setAngularVelocity(btVector3(0, 0, 0));
  }
  mBody->setCollisionFlags(flags);
  // Bullet derives a kinematic body's velocity from the gap between the two transforms; closing it
  // keeps the switch from producing one.
  mBody->setInterpolationWorldTransform(mBody->getWorldTransform());
}

Vec3 Rigidbody::FrozenLinear() const {
  return Vec3((mConstraints & FREEZE_POSITION_X) ? 1 : 0, (mConstraints & FREEZE_POSITION_Y) ? 1 : 0,
              (mConstraints & FREEZE_POSITION_Z) ? 1 : 0);
}

Vec3 Rigidbody::FrozenAngular() const {
  return Vec3((mConstraints & FREEZE_ROTATION_X) ? 1 : 0, (mConstraints & FREEZE_ROTATION_Y) ? 1 : 0,
              (mConstraints & FREEZE_ROTATION_Z) ? 1 : 0);
}

// Turns frozen axes into factors: FREEZE_POSITION_Y alone gives a linear factor of (1, 0, 1). The
// factors only scale what is applied from now on, so the velocities the body already has are
// masked too.
void Rigidbody::ApplyFactors() {
  const btVector3 lin = bt::ToBt(Vec3(1) - FrozenLinear());
  const btVector3 ang = bt::ToBt(Vec3(1) - FrozenAngular());
  mBody->setLinearFactor(lin);
  mBody->setAngularFactor(ang);
  mBody->setLinearVelocity(Mask(mBody->getLinearVelocity(), lin));
  mBody->setAngularVelocity(Mask(mBody->getAngularVelocity(), ang));
}

void Rigidbody::ApplyCcd() {
  if (!mBody) return;
  const float extent = mShape->smallestExtent();
  if (mCollisionMode == static_cast<int>(CollisionDetectionMode::Continuous) && extent > 0) {
    // Sweep a sphere inside the smallest child when the body moves more than that child's half size.
    mBody->setCcdMotionThreshold(extent);
    mBody->setCcdSweptSphereRadius(0.8f * extent);
  } else {
    // A threshold of zero turns sweeping off; a shape without extent ends up here as well.
    mBody->setCcdMotionThreshold(0);
  }
}

void Rigidbody::ReadNodePose(Vec3& position, Quat& rotation) const {
  if (!mBody) {
    position = node()->transform()->position();
    rotation = node()->transform()->rotation();
    return;
  }
  // The body's pose is node pose times mass frame, so the inverse leads back. With no rotation and
  // a centre of mass 0.5 along x, a body at x = 2.5 means a node at x = 2.
  const btTransform t = mBody->getWorldTransform() * mShape->massFrame().inverse();
  position = bt::Position(t);
  rotation = bt::Rotation(t);
}

void Rigidbody::PlaceBodyAtNode(bool asMove) {
  const Transform* t = node()->transform();
  const btTransform pose = bt::ToBt(t->position(), t->rotation()) * mShape->massFrame();
  if (!mIsKinematic) {
    mBody->setCenterOfMassTransform(pose);
    return;
  }
  // A kinematic body's velocity comes from where it was (the interpolation transform).
  mBody->setWorldTransform(pose);
  // For a move the old interpolation transform stays, so the body gets a velocity and pushes what
  // it meets. Dynamic bodies ignore asMove.
  if (!asMove) mBody->setInterpolationWorldTransform(pose);
}

void Rigidbody::RebuildShape() {
  if (!mBody) return;
  Vec3 p;
  Quat q;
  // Has to be read before Build(), which may change the mass frame that the conversion uses.
  ReadNodePose(p, q);
  mShape->Build(*node(), mColliders, mMass, overrides());
  ApplyMass();
  ApplyCcd();
  const btTransform pose = bt::ToBt(p, q) * mShape->massFrame();
  // The node keeps its pose; the velocities stay as they were.
  const btVector3 v = mBody->getLinearVelocity(), w = mBody->getAngularVelocity();
  mBody->setWorldTransform(pose);
  mBody->setInterpolationWorldTransform(pose);
  mBody->updateInertiaTensor();
  mBody->setLinearVelocity(v);
  mBody->setAngularVelocity(w);
  mShapeDirty = false;
  // Joint frames are relative to the mass frame, so they are updated once the new one is in place.
  if (mWorld) mWorld->OnBodyFrameChanged(this);
}

void Rigidbody::PreStep(float dt) {
  // Taken before drag changes the velocity.
  mPreStepVelocity = velocity();
  mPreStepCenter = bt::ToGlm(mBody->getCenterOfMassPosition());
  if (mIsKinematic) {
    if (mHasMovePosition || mHasMoveRotation) {
      Vec3 p;
      Quat q;
      ReadNodePose(p, q);
      // A target that was not set keeps its present value, so MovePosition() alone leaves the
      // rotation as it is.
      if (mHasMovePosition) p = mMovePosition;
      if (mHasMoveRotation) q = mMoveRotation;
      // Only the world transform moves; the interpolation transform stays behind and gives the
      // body its velocity for this step.
      mBody->setWorldTransform(bt::ToBt(p, q) * mShape->massFrame());
      mHasMovePosition = mHasMoveRotation = false;
      mMovedThisStep = true;
    }
    return;
  }
  // Drag as v = (v + a·dt)·max(0, 1 − c·dt): Bullet adds a·dt during the step, so
  // take the damped share out beforehand.
  const float kLin = std::min(1.0f, mDrag * dt);
  // With drag 0.5 and dt 0.02 the share is 0.01. For v = 10 and a = -10, 0.098 is taken off,
  // leaving 9.902; Bullet then adds -0.2 and ends at 9.702, which is 9.8 times 0.99. The cap at 1
  // makes strong drag stop the body instead of reversing it.
  if (kLin > 0) {
    btVector3 a = mBody->getTotalForce() * mBody->getInvMass();
    // Bullet adds gravity to the total force only inside the step, so it is counted by hand here.
    // getGravity() is already an acceleration, and the factor keeps it off frozen axes.
    if (mUseGravity) a += mBody->getGravity() * mBody->getLinearFactor();
    const btVector3 v = mBody->getLinearVelocity();
    mBody->setLinearVelocity(v - (v + a * dt) * kLin);
  }
  const float kAng = std::min(1.0f, mAngularDrag * dt);
  if (kAng > 0) {
    // No gravity term is needed: gravity acts at the centre of mass and causes no torque.
    const btVector3 alpha = mBody->getInvInertiaTensorWorld() * mBody->getTotalTorque();
    const btVector3 w = mBody->getAngularVelocity();
    mBody->setAngularVelocity(w - (w + alpha * dt) * kAng);
  }
}

void Rigidbody::PostStep() {
  if (mIsKinematic) return;
  // Solver impulses respect the factors; this keeps frozen axes exactly at zero.
  mBody->setLinearVelocity(Mask(mBody->getLinearVelocity(), mBody->getLinearFactor()));
  btVector3 w = Mask(mBody->getAngularVelocity(), mBody->getAngularFactor());
  const float speed = w.length();
  // Scales the whole vector, so the axis of spin is kept: 14 against a cap of 7 is halved. The cap
  // is never negative, so speed is above zero whenever it divides.
  if (speed > mMaxAngularVelocity) w *= mMaxAngularVelocity / speed;
  mBody->setAngularVelocity(w);
}


// ---- properties -----------------------------------------------------------

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0)) {
    Log::Warning("Rigidbody mass must be positive: " + std::to_string(mass));
    mass = kMinMass;
  }
  mMass = mass;
  if (!mBody) return;
  // The mass frame's effect on the pose is not redone here as RebuildShape() does; only mass and
  // inertia are handed on.
  mShape->UpdateMass(mMass, overrides());
  ApplyMass();
}

void Rigidbody::SetUseGravity(bool use) {
  mUseGravity = use;
  if (!mBody) return;
  const int flags = mBody->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  mBody->setFlags(use ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  // The flag only governs what the world hands out later; the gravity the body holds now has to be
  // set as well.
  mBody->setGravity(use && mWorld ? bt::ToBt(mWorld->gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == mIsKinematic) return;
  mIsKinematic = kinematic;
  if (!mBody) return;
  // The new flags and mass must be set before the body is added again, because Bullet sorts bodies
  // by them on entry.
  ApplyBodyType();
  if (mWorld) mWorld->ReaddBody(this);
}

void Rigidbody::SetConstraints(int flags) {
  // Bits outside the freeze flags are dropped: 130 becomes 2. Lifting a freeze does not bring back
  // the velocity it removed.
  mConstraints = flags & FREEZE_ALL;
  if (mBody) ApplyFactors();
}

// A spin already above the new limit is cut at the next PostStep(), not here.
void Rigidbody::SetMaxAngularVelocity(float limit) { mMaxAngularVelocity = std::max(0.0f, limit); }

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  mCollisionMode = static_cast<int>(mode);
  ApplyCcd();
}

// Colliders are gathered before each step; a query in between gathers them first.
void Rigidbody::PrepareShape() const {
  // Outside a world there is nothing to gather, and the shape answers as it was last built.
  if (mWorld) mWorld->Prepare();
}
Vec3 Rigidbody::centerOfMass() const {
  PrepareShape();
  return bt::Position(mShape->massFrame());
}
Vec3 Rigidbody::inertiaTensor() const {
  PrepareShape();
  return mShape->inertia();
}
Quat Rigidbody::inertiaTensorRotation() const {
  PrepareShape();
  return bt::Rotation(mShape->massFrame());
}

// Explicit mass properties rebuild at once, so that queries and impulses see them.
void Rigidbody::SetCenterOfMass(const Vec3& local) {
  mAutomaticCenterOfMass = false;
  mCenterOfMass = local;
  // Without a Bullet body this returns at once; the stored value is then used by the first build.
  RebuildShape();
}
void Rigidbody::ResetCenterOfMass() {
  mAutomaticCenterOfMass = true;
  RebuildShape();
}
void Rigidbody::SetInertiaTensor(const Vec3& diagonal) {
  mAutomaticInertiaTensor = false;
  mInertiaTensor = diagonal;
  RebuildShape();
}
void Rigidbody::SetInertiaTensorRotation(const Quat& rotation) {
  // Setting the rotation alone also turns off the automatic diagonal, so the stored mInertiaTensor
  // applies, which is (1, 1, 1) until it is set.
  mAutomaticInertiaTensor = false;
  mInertiaTensorRotation = rotation;
  RebuildShape();
}
void Rigidbody::ResetInertiaTensor() {
  mAutomaticInertiaTensor = true;
  RebuildShape();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  PrepareShape();
  return mBody ? bt::ToGlm(mBody->getCenterOfMassPosition()) : node()->transform()->position();
}

// ---- motion ---------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return mBody ? bt::ToGlm(mBody->getLinearVelocity()) : Vec3(0); }

void Rigidbody::SetVelocity(const Vec3& v) {
  // Dropped, not kept for later, when there is no body yet or it is kinematic.
  if (!mBody || mIsKinematic) return;
  // Setting a velocity goes around Bullet's factors: frozen axes are zeroed here.
  mBody->setLinearVelocity(Mask(bt::ToBt(v), mBody->getLinearFactor()));
}

Vec3 Rigidbody::angularVelocity() const { return mBody ? bt::ToGlm(mBody->getAngularVelocity()) : Vec3(0); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!mBody || mIsKinematic) return;
  btVector3 v = Mask(bt::ToBt(w), mBody->getAngularFactor());
  const float speed = v.length();
  if (speed > mMaxAngularVelocity) v *= mMaxAngularVelocity / speed;
  mBody->setAngularVelocity(v);
}

Vec3 Rigidbody::position() const {
  Vec3 p;
  Quat q;
  ReadNodePose(p, q);
  return p;
}

Quat Rigidbody::rotation() const {
  Vec3 p;
  Quat q;
  ReadNodePose(p, q);
  return q;
}

void Rigidbody::Teleport(const Vec3& p, const Quat& q) {
  if (!mBody) {
    node()->transform()->SetPositionAndRotation(p, q);
    return;
  }
  const btTransform pose = bt::ToBt(p, glm::normalize(q)) * mShape->massFrame();
  if (mIsKinematic) {
    mBody->setWorldTransform(pose);
    // Both transforms are set, so the jump does not count as travel and gives no velocity.
    mBody->setInterpolationWorldTransform(pose);
  } else {
    mBody->setCenterOfMassTransform(pose);
  }
  if (mWorld) {
    // Goes through the world so that bodies nested under this node keep their world poses.
    mWorld->WriteTeleport(this);
  } else {
    node()->transform()->SetPositionAndRotation(p, q);
  }
}

void Rigidbody::SetPosition(const Vec3& p) { Teleport(p, rotation()); }
void Rigidbody::SetRotation(const Quat& q) { Teleport(position(), q); }

void Rigidbody::MovePosition(const Vec3& p) {
  if (!mIsKinematic) {
    SetPosition(p);
    return;
  }
  // Only noted until PreStep(), so of several calls before a step the last one counts.
  mMovePosition = p;
  mHasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  if (!mIsKinematic) {
    SetRotation(q);
    return;
  }
  mMoveRotation = glm::normalize(q);
  mHasMoveRotation = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!mBody || mIsKinematic) return;
  PrepareShape();  // mass and inertia as the colliders give them
  BodyForces::AddForce(*mBody, bt::ToBt(force), mode, mMass);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!mBody || mIsKinematic) return;
  PrepareShape();
  // Takes the principal inertia where AddForce() takes the mass, since that is what resists
  // turning.
  BodyForces::AddTorque(*mBody, bt::ToBt(torque), mode, bt::ToBt(mShape->inertia()));
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!mBody || mIsKinematic) return;
  // The lever arm runs from the centre of mass, so pending colliders have to be counted in first.
  PrepareShape();
  BodyForces::AddForceAtPosition(*mBody, bt::ToBt(force), bt::ToBt(worldPoint), mode, mMass);
}

}  // namespace eng
