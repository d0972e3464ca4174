// The Bullet object of a collider that is not part of a rigidbody: a static solid or
// a trigger, holding the collider's shape in a one-child compound at the node's pose.
// A static solid that game code moves turns kinematic, so that what rests on it is
// carried along rather than pushed out.
#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/MathUtil.h"

namespace eng {

class Collider;

class ColliderObject {
 public:
  // Object kinds, kept in the Bullet object's user index.
  static constexpr int USER_INDEX = 2;

  ColliderObject(Collider& collider, btDiscreteDynamicsWorld& world);
  ~ColliderObject();
  ColliderObject(const ColliderObject&) = delete;
  ColliderObject& operator=(const ColliderObject&) = delete;

  btCollisionObject* object() const { return mObject.get(); }
  btCompoundShape* compound() { return &mCompound; }
  bool trigger() const { return mTrigger; }

  // Places the shape again (new dimensions, scale or centre).
  void RebuildShape();
  // Moves the object to the node's pose; `byGameCode` marks a move of a static solid.
  void SetPose(const Vec3& position, const Quat& rotation, bool byGameCode);
  // Removes and adds the object again, so that the pair filter sees it anew.
  void Readd();

 private:
  void Add();
  void Remove();

  Collider& mCollider;
  btDiscreteDynamicsWorld& mWorld;
  btCompoundShape mCompound{false, 1};
  std::unique_ptr<btCollisionObject> mObject;
  bool mTrigger;
  bool mKinematic = false;
  bool mInWorld = false;
};

}  // namespace eng
