// The compound shape of a rigidbody and its mass frame. The colliders are placed in
// the body node's (unscaled) frame; the mass frame puts the centre of mass and the
// principal axes there, so that Bullet's diagonal inertia is the true one. Bullet's
// body transform is the node's pose followed by the mass frame.
#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/MathUtil.h"
#include "engine/physics/MassOverrides.h"

namespace eng {

class Collider;
class Node;

class BodyShape {
 public:
  using Overrides = MassOverrides;

  BodyShape() = default;
  BodyShape(const BodyShape&) = delete;
  BodyShape& operator=(const BodyShape&) = delete;

  btCompoundShape* compound() { return &mCompound; }
  // Removes every child; call before the colliders' shapes may be replaced.
  void Clear();
  // Places each collider relative to `bodyNode`, computes the mass frame for `mass`
  // and puts the children in that frame.
  void Build(const Node& bodyNode, const std::vector<Collider*>& colliders, float mass, const Overrides& overrides);
  // Recomputes the inertia for a new mass; the centre of mass stays.
  void UpdateMass(float mass, const Overrides& overrides);

  // The mass frame in the body node's frame.
  const btTransform& massFrame() const { return mFrame; }
  const Vec3& inertia() const { return mInertia; }
  // The half size of the smallest child, for continuous collision detection.
  float smallestExtent() const { return mSmallestExtent; }
  // True when a collider's pose relative to the body node no longer matches.
  bool PosesChanged(const Node& bodyNode) const;

 private:
  struct Child {
    Collider* collider;
    btTransform pose;  // in the body node's frame
    float volume;
    Vec3 inertia;  // at unit density, in the child's axes
  };
  void ComputeFrame(float mass, const Overrides& overrides);
  static btTransform PoseIn(const Node& bodyNode, const Collider& c);

  btCompoundShape mCompound{false, 4};
  std::vector<Child> mChildren;
  btTransform mFrame = btTransform::getIdentity();
  Vec3 mInertia{0.1f};
  Vec3 mUnitInertia{0.1f};
  float mSmallestExtent = 0.5f;
};

}  // namespace eng
