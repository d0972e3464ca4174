#include "engine/physics/ColliderObject.h"

#include "engine/core/Node.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"

namespace eng {

ColliderObject::ColliderObject(Collider& collider, btDiscreteDynamicsWorld& world)
    : mCollider(collider), mWorld(world), mTrigger(collider.isTrigger()) {
  collider.EnsureShape();
  mCompound.addChildShape(btTransform(btQuaternion::getIdentity(), bt::ToBt(collider.ScaledCenter())), collider.shape());
  if (mTrigger) {
    mObject = std::make_unique<btCollisionObject>();
    mObject->setCollisionShape(&mCompound);
    mObject->setCollisionFlags(mObject->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &mCompound);
    mObject = std::make_unique<btRigidBody>(info);
  }
  mObject->setCollisionFlags(mObject->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  mObject->setUserPointer(&collider);
  mObject->setUserIndex(USER_INDEX);
  const Transform* t = collider.node()->transform();
  const btTransform pose = bt::ToBt(t->position(), t->rotation());
  mObject->setWorldTransform(pose);
  mObject->setInterpolationWorldTransform(pose);
  Add();
}

ColliderObject::~ColliderObject() { Remove(); }

void ColliderObject::Add() {
  if (mInWorld) return;
  if (auto* body = btRigidBody::upcast(mObject.get())) {
    mWorld.addRigidBody(body, -1, -1);
  } else {
    mWorld.addCollisionObject(mObject.get(), -1, -1);
  }
  mObject->forceActivationState(mKinematic || mTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  mInWorld = true;
  // Adding leaves the bounds without the contact margin that each update adds.
  mWorld.updateSingleAabb(mObject.get());
}

void ColliderObject::Remove() {
  if (!mInWorld) return;
  if (auto* body = btRigidBody::upcast(mObject.get())) {
    mWorld.removeRigidBody(body);
  } else {
    mWorld.removeCollisionObject(mObject.get());
  }
  mInWorld = false;
}

void ColliderObject::Readd() {
  Remove();
  Add();
}

void ColliderObject::RebuildShape() {
  // The child goes before its shape may be replaced.
  mCompound.removeChildShapeByIndex(0);
  mCollider.EnsureShape();
  mCompound.addChildShape(btTransform(btQuaternion::getIdentity(), bt::ToBt(mCollider.ScaledCenter())), mCollider.shape());
  // The world refreshes only moving objects' bounds each step; a resting one's are
  // brought up to date here.
  if (mInWorld) mWorld.updateSingleAabb(mObject.get());
}

void ColliderObject::SetPose(const Vec3& position, const Quat& rotation, bool byGameCode) {
  const btTransform pose = bt::ToBt(position, rotation);
  auto* body = btRigidBody::upcast(mObject.get());
  if (body && byGameCode && !mKinematic) {
    // Bullet keeps static bodies out of its list of moving ones: re-add as kinematic.
    Remove();
    mKinematic = true;
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setInterpolationWorldTransform(body->getWorldTransform());
    Add();
  }
  // A kinematic body's velocity comes from the old pose (interpolation transform) to
  // the new one; triggers and unmoved statics just sit at the pose.
  mObject->setWorldTransform(pose);
  if (!mKinematic) mObject->setInterpolationWorldTransform(pose);
  if (mInWorld) mWorld.updateSingleAabb(mObject.get());
}

}  // namespace eng
