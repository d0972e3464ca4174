/*
 * Owns one Bullet world and drives it for the bodies, colliders and hinge joints that register
 * themselves. Registering puts a body into Bullet at once, while a collider is only recorded and
 * marked, and PhysicsSync works out its attachment before the next step or on Prepare(). A step
 * pushes node changes in, simulates, writes poses back and gathers contacts, which are handed out
 * in a separate call. The lists hold pointers they do not own, so a component must unregister
 * before it dies, and unregistering cuts the links that others still hold to it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderObject.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WarmStartSolver.h"

namespace eng {

// Member order matters: the world takes pointers to the parts above it, so it is built last and
// destroyed first.
struct BulletParts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  WarmStartSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// The pair filter goes in while the world is still empty, so no pair forms before it is in place.
PhysicsWorld::PhysicsWorld() : mBt(std::make_unique<BulletParts>()) {
  PairFilter::InstallGlobalHooks();
  mBt->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&mBt->filter);
  mBt->dispatcher.setNearCallback(&PairFilter::NearCallback);
  // Triggers are static objects as far as Bullet knows; meeting statics is expected.
  mBt->dispatcher.setDispatcherFlags(mBt->dispatcher.getDispatcherFlags() |
                                     btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
  mBt->world.setGravity(bt::ToBt(mGravity));
  // Static colliders rest (ColliderObject refreshes their bounds when they change), so
  // each step recomputes only the bounds of what moves.
  mBt->world.setForceUpdateAllAabbs(false);
  btContactSolverInfo& info = mBt->world.getSolverInfo();
  info.m_numIterations = DEFAULT_SOLVER_ITERATIONS;
  // Fixed solver order: the same inputs give the same results.
  info.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  mSync = std::make_unique<PhysicsSync>(*this);
  mContacts = std::make_unique<ContactReporter>();
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; any still registered are cut loose so that
  // their destructors do not reach back into a dead world.
  for (HingeJoint* j : std::vector<HingeJoint*>(mJoints)) Unregister(j);
  // Each loop walks a copy, because Unregister erases from the member list. Joints go first, while
  // both bodies of a constraint are still in the world.
  for (Collider* c : std::vector<Collider*>(mColliders)) Unregister(c);
  for (Rigidbody* b : std::vector<Rigidbody*>(mBodies)) Unregister(b);
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() { return mBt->world; }

void PhysicsWorld::ForgetConstraint(const btTypedConstraint* constraint) { mBt->solver.Forget(constraint); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  mGravity = gravity;
  // Bullet passes the new value on to dynamic bodies already in the world but skips those flagged
  // BT_DISABLE_WORLD_GRAVITY, so bodies without gravity keep zero.
  mBt->world.setGravity(bt::ToBt(gravity));
}

int PhysicsWorld::solverIterations() const { return mBt->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) {
  if (iterations < 1) {
    Log::Warning("Solver iterations must be at least 1: " + std::to_string(iterations));
    iterations = 1;
  }
  mBt->world.getSolverInfo().m_numIterations = iterations;
}

void PhysicsWorld::Step(float dt) {
  // A zero or negative length changes nothing: the step count stays and the contacts of the last
  // step are not gathered again.
  if (dt <= 0) return;
  mStepLength = dt;
  mSync->BeforeStep(dt);
  mBt->solver.BeginStep();
  // With zero substeps allowed, Bullet takes exactly one step of dt and carries no leftover time
  // into the next call.
  mBt->world.stepSimulation(dt, 0, dt);
  mSync->AfterStep();
  mContacts->Gather(mBt->dispatcher);
  ++mStepCount;
}

void PhysicsWorld::DispatchEvents() { mContacts->Dispatch(); }

void PhysicsWorld::Prepare() { mSync->Prepare(); }

// ---- registration ---------------------------------------------------------

void PhysicsWorld::AddBodyToWorld(Rigidbody* body) {
  btRigidBody* b = body->body();
  // Group and mask have all bits set, so they never rule out a pair; that choice is left to the
  // PairFilter.
  mBt->world.addRigidBody(b, -1, -1);
  // addRigidBody hands out the world's gravity; a body without gravity keeps none.
  b->setGravity(body->useGravity() ? bt::ToBt(mGravity) : btVector3(0, 0, 0));
  b->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* body) { mBt->world.removeRigidBody(body->body()); }

void PhysicsWorld::Register(Rigidbody* body) {
  if (body->mWorld) return;
  body->mWorld = this;
  // The Bullet body outlives Unregister, so a component that is enabled again is only put back at
  // its node. Passing false makes this a placement, and a kinematic body gains no velocity from
  // the jump.
  if (!body->mBody) {
    body->CreateBody();
  } else {
    body->PlaceBodyAtNode(false);
  }
  mBodies.push_back(body);
  AddBodyToWorld(body);
  body->mShapeDirty = true;
  // The pose was just read from the node, so its version counts as seen and is not pushed again as
  // a move by game code.
  body->mSyncedVersion = body->node()->transform()->version();
  mStructureDirty = true;
  mOrderDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* body) {
  if (body->mWorld != this) return;
  for (HingeJoint* j : mJoints) {
    // A constraint refers to its bodies, so it has to go before the body leaves the world. The
    // joint itself stays registered.
    if (j->Involves(body)) j->DestroyConstraint();
  }
  RemoveBodyFromWorld(body);
  for (Collider* c : mColliders) {
    // The colliders stay registered without an owner; the dirty structure flag below has them
    // assigned afresh.
    if (c->mAttached == body) c->mAttached = nullptr;
  }
  // The compound must not outlive the colliders' shapes it points at.
  body->mColliders.clear();
  body->mShape->Clear();
  body->mWorld = nullptr;
  mBodies.erase(std::find(mBodies.begin(), mBodies.end(), body));
  mStructureDirty = true;
  mOrderDirty = true;
}

void PhysicsWorld::Register(Collider* collider) {
  if (collider->mWorld) return;
  collider->mWorld = this;
  // Serials start at 1, and a collider that leaves and comes back gets a new, higher one.
  collider->mSerial = ++mNextSerial;
  collider->mSyncedVersion = 0;
  mColliders.push_back(collider);
  mStructureDirty = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
  if (collider->mWorld != this) return;
  // A collider with no object of its own is part of its owner's compound. The owner is rebuilt at
  // once, not at the next step, because the compound points at a shape that may be about to die.
  if (Rigidbody* owner = collider->mAttached; owner && !collider->mObject) {
    auto& list = owner->mColliders;
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
    owner->RebuildShape();
  }
  collider->mObject.reset();
  collider->mAttached = nullptr;
  mContacts->Forget(collider);
  collider->mWorld = nullptr;
  mColliders.erase(std::find(mColliders.begin(), mColliders.end(), collider));
  mStructureDirty = true;
}

void PhysicsWorld::Register(HingeJoint* joint) {
  if (joint->mWorld) return;
  joint->mWorld = this;
  mJoints.push_back(joint);
}

void PhysicsWorld::Unregister(HingeJoint* joint) {
  if (joint->mWorld != this) return;
  joint->DestroyConstraint();
  joint->mWorld = nullptr;
  mJoints.erase(std::find(mJoints.begin(), mJoints.end(), joint));
}

void PhysicsWorld::OnColliderChanged(Collider* collider) {
  if (collider->mObject) {
    collider->mObject->RebuildShape();
  } else if (collider->mAttached) {
    // Only marked here, so several changes between two steps cost a single rebuild.
    collider->mAttached->mShapeDirty = true;
  }
}

void PhysicsWorld::OnBodyFrameChanged(Rigidbody* body) {
  for (HingeJoint* j : mJoints) {
    if (j->Involves(body)) j->UpdateFrames();
  }
}

void PhysicsWorld::ReaddBody(Rigidbody* body) {
  if (body->mWorld != this) return;
  RemoveBodyFromWorld(body);
  AddBodyToWorld(body);
  // Pairs are filtered again (a kinematic body does not meet statics).
  for (Collider* c : mColliders) {
    // Colliders inside the compound went out and in with the body; those with their own object
    // have to be added again one by one.
    if (c->mAttached == body && c->mObject) c->mObject->Readd();
  }
}

void PhysicsWorld::WriteTeleport(Rigidbody* body) { mSync->WriteTeleport(body); }

// ---- queries --------------------------------------------------------------

namespace {

class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(unsigned mask, bool triggers) : mMask(mask), mTriggers(triggers) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
    const Collider* c = nullptr;
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      if (index >= 0 && index < compound->getNumChildShapes()) {
        // Bullet gives the child's index in m_triangleIndex when a convex child of a compound is
        // hit, and that child's user pointer leads to the collider. Objects that are not compounds
        // are passed over.
        c = static_cast<const Collider*>(compound->getChildShape(index)->getUserPointer());
      }
    }
    // Returning the old fraction leaves the ray at its length, so a rejected hit does not hide
    // what lies behind it. With mask 8, layer 3 passes (8 >> 3 is 1) and layer 2 does not (8 >> 2
    // is 2, low bit 0).
    if (!c || !((mMask >> c->node()->layer()) & 1u) || (c->isTrigger() && !mTriggers)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = const_cast<Collider*>(c);
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  Collider* collider = nullptr;
  btVector3 normal;

 private:
  unsigned mMask;
  bool mTriggers;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           unsigned layerMask, bool queryTriggers) const {
  const Vec3 dir = math::SafeNormalize(direction);
  // The negated test also turns away a NaN distance. On every false return, hit is left untouched.
  if (dir == Vec3(0) || !(maxDistance > 0)) return false;
  const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * maxDistance);
  RayCallback cb(layerMask, queryTriggers);
  mBt->world.rayTest(from, to, cb);
  if (!cb.collider) return false;
  // The fraction runs from 0 to 1 along the ray: 0.25 of a 200 unit ray gives distance 50.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = math::SafeNormalize(bt::ToGlm(cb.normal));
  hit.collider = cb.collider;
  hit.rigidbody = cb.collider->attachedRigidbody();
  return true;
}

}  // namespace eng
