// What a contact report carries: the other collider, its rigidbody and node, the
// contact points of the last physics step and the relative velocity of the two.
#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace eng {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0};
  // Points from the other collider towards the receiving one.
  Vec3 normal{0, 1, 0};
  // Negative while the two overlap.
  float separation = 0;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's rigidbody; null for a static collider
  Ref<Node> node;            // the other collider's node
  std::vector<ContactPoint> contacts;
  // The other's linear velocity minus the receiver's, at the start of the step.
  Vec3 relativeVelocity{0};

  int contactCount() const { return static_cast<int>(contacts.size()); }
  Transform* transform() const { return node ? node->transform() : nullptr; }
};

}  // namespace eng
