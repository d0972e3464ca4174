/*
 * Holds what the collider kinds share: material values, the link to the physics world and a cached
 * Bullet shape. Enabling registers the collider with the current engine's physics. From then on,
 * changes to its geometry are passed to the world, while EnsureShape builds the shape when it is
 * asked for and reuses it as long as neither dimensions nor scale change.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/physics/ColliderObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
  // Normally OnDisable has already left the world; a node torn down without its
  // callbacks must not leave a dangling shape behind.
  if (mWorld) mWorld->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == mIsTrigger) return;
  mIsTrigger = trigger;
  // Trigger and solid colliders are held by different kinds of Bullet object, so the switch is a
  // change of structure and not just of shape.
  if (mWorld) mWorld->MarkStructureDirty();
}

void Collider::SetCenter(const Vec3& center) {
  if (center == mCenter) return;
  mCenter = center;
  // The centre is not part of the shape itself but of its placement in a compound, so mShapeDirty
  // stays as it is.
  if (mWorld) mWorld->OnColliderChanged(this);
}

void Collider::SetFriction(float friction) { mFriction = std::max(0.0f, friction); }

void Collider::SetBounciness(float bounciness) { mBounciness = math::Clamp01(bounciness); }

void Collider::Describe(FieldVisitor& v) {
  v.Field("isTrigger", mIsTrigger);
  v.Field("center", mCenter);
  v.Field("friction", mFriction);
  v.Field("bounciness", mBounciness);
}

void Collider::OnEnable() {
  // Without a current engine the collider is not registered, and the setters then just store their
  // values.
  if (Engine* e = Engine::Current()) e->physics().Register(this);
}

void Collider::OnDisable() {
  if (mWorld) mWorld->Unregister(this);
}

Vec3 Collider::WorldScale() const {
  const Vec3 s = node()->transform()->lossyScale();
  // A mirrored node has negative scale, but a shape needs positive sizes: (-2, 1, 1) becomes (2,
  // 1, 1).
  return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// The scale comparison is exact, and a scale change is noticed here without anyone marking the
// shape dirty.
bool Collider::EnsureShape() {
  const Vec3 scale = WorldScale();
  if (mShape && !mShapeDirty && scale == mShapeScale) return false;
  mShapeScale = scale;
  // The assignment frees the old shape, so a compound that holds it must drop that child before
  // calling EnsureShape, as ColliderObject::RebuildShape does.
  mShape = CreateShape(scale);
  // Contacts name the collider through its shape.
  mShape->setUserPointer(this);
  mShapeDirty = false;
  return true;
}

void Collider::MarkShapeDirty() {
  // The flag is set first so that the world already finds the shape dirty when it is notified.
  mShapeDirty = true;
  if (mWorld) mWorld->OnColliderChanged(this);
}

}  // namespace eng
