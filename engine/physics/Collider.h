// Base of the box, sphere and capsule colliders: a shape at `center` in the node's
// frame. A solid collider becomes part of the nearest Rigidbody on its node or an
// ancestor; without one it is static. A trigger is an object of its own that reports
// overlaps and pushes nothing.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

class btCollisionShape;

namespace eng {

class FieldVisitor;
class PhysicsWorld;
class Rigidbody;
class ColliderObject;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return mIsTrigger; }
  void SetIsTrigger(bool trigger);
  // The shape's centre in the node's local frame (scaled with the node).
  const Vec3& center() const { return mCenter; }
  void SetCenter(const Vec3& center);
  // Materials combine by averaging the two colliders' values.
  float friction() const { return mFriction; }
  void SetFriction(float friction);
  float bounciness() const { return mBounciness; }
  void SetBounciness(float bounciness);
  static float CombineFriction(float a, float b) { return 0.5f * (a + b); }
  static float CombineBounciness(float a, float b) { return 0.5f * (a + b); }

  // The body this collider belongs to (or, for a trigger, moves with); null while
  // static or outside the simulation.
  Rigidbody* attachedRigidbody() const { return mAttached; }

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- physics internals ----
  // Volume and inertia of the shape at unit density, about its centre in its axes.
  struct ShapeMass {
    float volume = 0;
    Vec3 inertia{0};
  };
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
  virtual ShapeMass ComputeMass(const Vec3& scale) const = 0;
  // The node's world scale, as magnitudes.
  Vec3 WorldScale() const;
  // Rebuilds the Bullet shape when a dimension or the node's scale changed; true
  // when the shape object was replaced.
  bool EnsureShape();
  btCollisionShape* shape() const { return mShape.get(); }
  bool shapeDirty() const { return mShapeDirty; }
  // Centre offset in the node's unscaled frame.
  Vec3 ScaledCenter() const { return mCenter * mShapeScale; }
  const Vec3& shapeScale() const { return mShapeScale; }
  unsigned serial() const { return mSerial; }
  PhysicsWorld* world() const { return mWorld; }

 protected:
  // Subclasses call this when a dimension changes.
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  friend class PhysicsSync;
  friend class Rigidbody;

  bool mIsTrigger = false;
  Vec3 mCenter{0};
  float mFriction = 0.6f;
  float mBounciness = 0;

  PhysicsWorld* mWorld = nullptr;
  unsigned mSerial = 0;
  Rigidbody* mAttached = nullptr;
  // The object of a static collider or a trigger.
  std::unique_ptr<ColliderObject> mObject;
  std::unique_ptr<btCollisionShape> mShape;
  Vec3 mShapeScale{1};
  bool mShapeDirty = true;
  unsigned long long mSyncedVersion = 0;
};

}  // namespace eng
