/*
 * Decides in stages which collision objects interact. The broadphase filter judges a pair by what
 * the two objects are, the near callback by their layers, and the child-pair hook by the layers of
 * two single shapes inside compounds. Contacts that come through take their material from the two
 * colliders. It all rests on the user index and user pointer that lead from Bullet's objects and
 * shapes back to the engine's components.
 */
#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/Node.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

struct ObjectInfo {
  Rigidbody* body = nullptr;      // own body, or the body a trigger moves with
  Collider* collider = nullptr;   // the collider of a static or trigger object
  bool dynamic = false;
  bool trigger = false;
  bool known = false;
};

// The user index tells which type the user pointer holds, so it is checked before the cast. A
// collider with no attached body leaves body null.
ObjectInfo Info(const btCollisionObject* o) {
  ObjectInfo i;
  if (o->getUserIndex() == Rigidbody::USER_INDEX) {
    i.body = static_cast<Rigidbody*>(o->getUserPointer());
    i.dynamic = !i.body->isKinematic();
    i.known = true;
  } else if (o->getUserIndex() == ColliderObject::USER_INDEX) {
    i.collider = static_cast<Collider*>(o->getUserPointer());
    i.body = i.collider->attachedRigidbody();
    i.trigger = i.collider->isTrigger();
    i.known = true;
  }
  return i;
}

Collider* ColliderOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// Layers of an object's colliders, as bits, and the world whose matrix applies.
unsigned LayerBits(const btCollisionObject* o, const PhysicsWorld*& world) {
  const ObjectInfo i = Info(o);
  unsigned bits = 0;
  if (i.collider) {
    bits = 1u << i.collider->node()->layer();
    world = i.collider->world();
  } else if (i.body) {
    for (const Collider* c : i.body->colliders()) bits |= 1u << c->node()->layer();
    if (!world) world = i.body->world();
  }
  return bits;
}

// LayersAllow passes a whole compound as soon as one of its layers may meet the other object, so
// the shapes that may not are sorted out here, pair by pair.
bool ChildPairAllowed(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const Collider* a = ColliderOfShape(shape0);
  const Collider* b = ColliderOfShape(shape1);
  if (!a || !b || !a->world()) return true;
  return a->world()->layers().Collides(a->node()->layer(), b->node()->layer());
}

// Without a collider on both shapes, the values Bullet has already combined stay.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                  int) {
  const Collider* a = ColliderOfShape(w0->getCollisionShape());
  const Collider* b = ColliderOfShape(w1->getCollisionShape());
  if (a && b) {
    cp.m_combinedFriction = Collider::CombineFriction(a->friction(), b->friction());
    cp.m_combinedRestitution = Collider::CombineBounciness(a->bounciness(), b->bounciness());
  }
  return true;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const ObjectInfo a = Info(o0), b = Info(o1);
  if (!a.known || !b.known) return true;
  if (a.body && a.body == b.body) return false;
  // A trigger needs a body on either side, and a kinematic one will do; solid pairs need a dynamic
  // one. A kinematic body thus pairs with a static trigger but not with a static wall.
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}

// With A on layers 0 and 3 (bits 1 + 8 = 9) and B on layer 5, the answer is yes if layer 5 meets 0
// or 3. An object without colliders has no bits and, once a world is known, meets nothing.
bool PairFilter::LayersAllow(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicsWorld* world = nullptr;
  const unsigned bitsA = LayerBits(a, world);
  const unsigned bitsB = LayerBits(b, world);
  if (!world) return true;
  for (int layer = 0; layer < LayerMatrix::LAYER_COUNT; ++layer) {
    if (((bitsB >> layer) & 1u) && (world->layers().Mask(layer) & bitsA)) return true;
  }
  return false;
}

void PairFilter::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!LayersAllow(a, b)) {
    // Dropping the algorithm drops its contact points, so the solver no longer sees them.
    if (pair.m_algorithm) {
      // The memory belongs to the dispatcher, so destroying and freeing are separate steps. The
      // cleared pointer makes the default callback find a new algorithm once the layers may meet
      // again.
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PairFilter::InstallGlobalHooks() {
  gContactAddedCallback = &ContactAdded;
  // Bullet handles compound against compound in a separate algorithm with its own hook, so the
  // child filter goes into both.
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

}  // namespace eng
