/*
 * Stops a fast body at the first solid thing its centre would have passed through in the step.
 * Clamp sweeps a sphere along the straight path from the old centre to the new one, with
 * SweepCallback choosing what may be hit, and moves the body back to the hit. It has to run after
 * the step, with `from` taken before it.
 */
#include "engine/physics/ContinuousSweep.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderObject.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(btRigidBody* me, Rigidbody& owner, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), mMe(me), mOwner(owner) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Objects without contact response, such as triggers, must not stop the body.
    if (other == mMe || !other->hasContactResponse()) return false;
    // The body's own triggers and joined bodies that do not collide.
    if (other->getUserIndex() == ColliderObject::USER_INDEX &&
        static_cast<const Collider*>(other->getUserPointer())->attachedRigidbody() == &mOwner) {
      return false;
    }
    if (!mMe->checkCollideWith(other)) return false;
    // The sweep asks the same layer rule as PairFilter, so the body is not halted by something it
    // would pass through.
    return PairFilter::LayersAllow(mMe, other);
  }

 private:
  btRigidBody* mMe;
  Rigidbody& mOwner;
};

}  // namespace

bool ContinuousSweep::Clamp(Rigidbody& body, btDiscreteDynamicsWorld& world, const btVector3& from) {
  btRigidBody* b = body.body();
  const btVector3 to = b->getWorldTransform().getOrigin();
  const btScalar threshold = b->getCcdMotionThreshold();
  // Squared lengths avoid a root: at threshold 0.5, a move of 0.4 gives 0.16 <= 0.25 and is left
  // alone. A threshold of zero or less turns the sweep off.
  if (threshold <= 0 || (to - from).length2() <= threshold * threshold) return false;
  btSphereShape sphere(b->getCcdSweptSphereRadius());
  SweepCallback cb(b, body, from, to);
  const btQuaternion rot = b->getWorldTransform().getRotation();
  // Both ends use the final rotation, so the sweep is a pure translation.
  world.convexSweepTest(&sphere, btTransform(rot, from), btTransform(rot, to), cb);
  if (!cb.hasHit() || cb.m_closestHitFraction >= 1) return false;
  btTransform stopped = b->getWorldTransform();
  // A path from x = 0 to x = 10 with hit fraction 0.3 ends at x = 3. The rotation reached in the
  // step is kept.
  stopped.setOrigin(from.lerp(to, cb.m_closestHitFraction));
  b->setWorldTransform(stopped);
  // The interpolation transform is moved as well, so that it does not keep the position beyond the
  // hit.
  b->setInterpolationWorldTransform(stopped);
  return true;
}

}  // namespace eng
