/*
 * Compares the contact points of a step with the pairs remembered from the step before and turns
 * the differences into enter, stay and exit calls on components. Gather flattens the manifolds
 * into points sorted by pair key, merges them with the old pairs and queues events that already
 * carry their contact data. Dispatch later delivers these, checking again that both colliders
 * still exist and are in the simulation. The merge relies on mPairs being in key order, which
 * Gather and Forget both preserve.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Node.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Finds the collider behind one side of a contact through the child shape's user pointer. An index
// outside the children is accepted if there is just one child: -1 gives child 0 of a one-child
// compound but null for a compound of three.
Collider* ColliderAt(const btCollisionObject* o, int index) {
  const btCollisionShape* shape = o->getCollisionShape();
  if (!shape || !shape->isCompound()) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int n = compound->getNumChildShapes();
  if (index < 0 || index >= n) index = n == 1 ? 0 : -1;
  return index < 0 ? nullptr : static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

// The first serial fills the high 32 bits, so keys sort by the lower serial and then by the higher
// one. Serials 3 and 7 give 3 * 2^32 + 7, whichever body Bullet lists first, because Gather orders
// the two before calling.
uint64_t Key(const Collider* a, const Collider* b) { return (uint64_t(a->serial()) << 32) | b->serial(); }

// Uses the velocity from before the step, as the solver has already changed the current one at the
// contact.
Vec3 BodyVelocity(const Collider* c) {
  const Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->preStepVelocity() : Vec3(0);
}

}  // namespace

void ContactReporter::Gather(btCollisionDispatcher& dispatcher) {
  mPoints.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Written as a negated comparison so that a NaN distance is skipped too.
      if (!(pt.getDistance() < KEEP_TOLERANCE)) continue;
      Collider* c0 = ColliderAt(m->getBody0(), pt.m_index0);
      Collider* c1 = ColliderAt(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->world() || !c1->world()) continue;
      // Bullet's normal points from body 1 to body 0.
      const bool swap = c1->serial() < c0->serial();
      Point p;
      p.a = swap ? c1 : c0;
      p.b = swap ? c0 : c1;
      p.key = Key(p.a, p.b);
      p.forA.point = bt::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // forA needs a normal pointing towards p.a. If p.a is body 1, Bullet's direction has to be
      // reversed.
      p.forA.normal = bt::ToGlm(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      p.forA.separation = pt.getDistance();
      p.touching = pt.getDistance() < CONTACT_TOLERANCE;
      mPoints.push_back(p);
    }
  }
  // Brings the points of one pair together, even from several manifolds. A stable sort keeps their
  // manifold order within the pair, so results repeat.
  std::stable_sort(mPoints.begin(), mPoints.end(), [](const Point& x, const Point& y) { return x.key < y.key; });

  // Walk this step's pairs and the last step's together, both in key order.
  mNextPairs.clear();
  size_t old = 0;
  // A pair missing for one step may be a solver hiccup: it lingers a step before it exits.
  auto missing = [this](const Pair& p) {
    // With GRACE_STEPS at 1, the first missed step keeps the pair with missedSteps 1 and reports
    // nothing, and the second queues the exit. If a collider is gone, the pair goes straight to
    // Queue, which drops it.
    if (p.missedSteps < GRACE_STEPS && p.a && p.b) {
      Pair kept = p;
      ++kept.missedSteps;
      mNextPairs.push_back(kept);
    } else {
      Queue(p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p, nullptr, nullptr);
    }
  };
  for (size_t i = 0; i < mPoints.size();) {
    size_t end = i;
    while (end < mPoints.size() && mPoints[end].key == mPoints[i].key) ++end;
    const Point* first = &mPoints[i];
    // Formed from the last element because indexing mPoints[end] would be out of range for the
    // final pair.
    const Point* last = &mPoints[end - 1] + 1;
    // Old pairs with smaller keys have no points this step. Handling them before the current pair
    // keeps mNextPairs in key order.
    for (; old < mPairs.size() && mPairs[old].key < first->key; ++old) missing(mPairs[old]);
    const bool known = old < mPairs.size() && mPairs[old].key == first->key;
    // A pair begins touching within the contact tolerance and stays in contact while
    // any point is within the keep tolerance, so a foot rocking on the ground does
    // not leave and re-enter it.
    bool touching = false;
    for (const Point* q = first; q != last; ++q) touching = touching || q->touching;
    // A gap of 0.01 lies between the two tolerances: it keeps a known pair alive but does not
    // start a new one.
    if (!known && !touching) {
      i = end;
      continue;
    }
    // Built afresh with missedSteps at 0, so a pair that returns gets its full grace again.
    Pair pair{first->key, Ref<Collider>(first->a), Ref<Collider>(first->b), first->a->isTrigger() || first->b->isTrigger(),
              0};
    // A collider was switched between trigger and solid while touching: the old kind has to exit
    // before the new kind enters, or the receiver would be left with an enter without its exit.
    if (known && mPairs[old].trigger != pair.trigger) {
      Queue(mPairs[old].trigger ? Kind::TriggerExit : Kind::CollisionExit, mPairs[old], nullptr, nullptr);
      Queue(pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair, first, last);
    } else if (known) {
      if (!pair.trigger) Queue(Kind::CollisionStay, pair, first, last);
    } else {
      Queue(pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair, first, last);
    }
    // Steps past the matched pair, which would otherwise be taken for missing.
    if (known) ++old;
    mNextPairs.push_back(pair);
    i = end;
  }
  for (; old < mPairs.size(); ++old) missing(mPairs[old]);
  mPairs.swap(mNextPairs);
}

// Builds the report as seen by self. With null first and last, as for exits, it has no contacts
// and a zero relative velocity.
ContactReporter::Side ContactReporter::MakeSide(Collider* self, Collider* other, const Point* first, const Point* last,
                                                bool flip) const {
  Side s;
  s.colliderNode.Reset(self->node());
  Rigidbody* rb = self->attachedRigidbody();
  // The body's node is set only when it differs from the collider's, so that one node does not get
  // the same report twice.
  if (rb && rb->node() != self->node()) s.bodyNode.Reset(rb->node());
  Collision& c = s.collision;
  c.collider.Reset(other);
  c.rigidbody.Reset(other->attachedRigidbody());
  c.node.Reset(other->node());
  for (const Point* p = first; p && p != last; ++p) {
    ContactPoint cp = p->forA;
    // The points were recorded for the pair's first collider, so the second sees the normal
    // reversed.
    if (flip) cp.normal = -cp.normal;
    cp.thisCollider.Reset(self);
    cp.otherCollider.Reset(other);
    c.contacts.push_back(cp);
  }
  if (first) c.relativeVelocity = BodyVelocity(other) - BodyVelocity(self);
  return s;
}

void ContactReporter::Queue(Kind kind, const Pair& pair, const Point* first, const Point* last) {
  Collider* a = pair.a.get();
  Collider* b = pair.b.get();
  if (!a || !b) return;
  // Both sides are filled in now, so the reports describe this step even if bodies change before
  // Dispatch.
  Event e{kind, pair.a, pair.b, MakeSide(a, b, first, last, false), MakeSide(b, a, first, last, true)};
  mEvents.push_back(std::move(e));
}

// Checks both halves of the key, as the collider may be either member. Events already queued are
// left to the checks in Dispatch.
void ContactReporter::Forget(const Collider* collider) {
  const unsigned serial = collider->serial();
  auto involves = [serial](const Pair& p) { return (p.key >> 32) == serial || (p.key & 0xffffffffu) == serial; };
  mPairs.erase(std::remove_if(mPairs.begin(), mPairs.end(), involves), mPairs.end());
}

void ContactReporter::Deliver(Kind kind, Side& side, Collider* other) {
  for (Ref<Node>* target : {&side.colliderNode, &side.bodyNode}) {
    Node* n = target->get();
    if (!n) continue;
    // The component list is copied as Refs because a callback may add or remove components, which
    // would upset a loop over the node's own list. Each one is checked again right before its
    // call.
    std::vector<Ref<Component>> comps;
    comps.reserve(n->components().size());
    for (const auto& c : n->components()) comps.emplace_back(c.get());
    for (const Ref<Component>& ref : comps) {
      Component* c = ref.get();
      if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
      switch (kind) {
        case Kind::CollisionEnter: c->OnCollisionEnter(side.collision); break;
        case Kind::CollisionStay: c->OnCollisionStay(side.collision); break;
        case Kind::CollisionExit: c->OnCollisionExit(side.collision); break;
        case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
        case Kind::TriggerExit: c->OnTriggerExit(other); break;
      }
    }
  }
}

void ContactReporter::Dispatch() {
  std::vector<Event> events;
  // Taking the queue out first means that events queued during a callback wait for the next
  // Dispatch and cannot disturb this loop.
  events.swap(mEvents);
  for (Event& e : events) {
    // Skipped once either collider was destroyed or left the simulation meanwhile.
    if (!e.a || !e.b || !e.a->world() || !e.b->world()) continue;
    Deliver(e.kind, e.sideA, e.b.get());
    // The callbacks for side A may have destroyed or disabled either collider, so the check is
    // repeated before side B.
    if (!e.a || !e.b || !e.a->world() || !e.b->world()) continue;
    Deliver(e.kind, e.sideB, e.a.get());
  }
}

}  // namespace eng
