/*
 * Keeps the scene's nodes and the Bullet objects at matching poses around each physics step.
 * BeforeStep takes node changes into the simulation, and AfterStep writes the simulated poses
 * back. The two are linked by mSyncedVersion, the transform version last seen: a different one
 * means that the node has moved since. Dirty flags put off regrouping, sorting and shape
 * rebuilding until they are needed.
 */
#include "engine/physics/PhysicsSync.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderObject.h"
#include "engine/physics/ContinuousSweep.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

// The search starts at the collider's own node and the nearest body of this world wins; a body
// that is not in this world is passed over and the walk goes on upwards.
Rigidbody* PhysicsSync::FindOwner(const Collider* collider) const {
  for (const Node* n = collider->node(); n; n = n->parent()) {
    for (const auto& c : n->components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      if (body && body->world() == &mWorld) return body;
    }
  }
  return nullptr;
}

void PhysicsSync::ResolveAttachments() {
  std::vector<std::vector<Collider*>> lists(mWorld.mBodies.size());
  std::vector<Rigidbody*> owners(mWorld.mColliders.size());
  for (size_t i = 0; i < mWorld.mColliders.size(); ++i) {
    Collider* c = mWorld.mColliders[i];
    owners[i] = FindOwner(c);
    if (owners[i] && !c->isTrigger()) {
      const size_t k = std::find(mWorld.mBodies.begin(), mWorld.mBodies.end(), owners[i]) - mWorld.mBodies.begin();
      lists[k].push_back(c);
    }
  }
  // Compounds first let go of shapes that may be replaced below.
  for (size_t k = 0; k < mWorld.mBodies.size(); ++k) {
    Rigidbody* body = mWorld.mBodies[k];
    if (body->mColliders != lists[k]) {
      body->mColliders = lists[k];
      body->mShape->Clear();
      body->mShapeDirty = true;
    }
  }
  for (size_t i = 0; i < mWorld.mColliders.size(); ++i) {
    Collider* c = mWorld.mColliders[i];
    const bool inBody = owners[i] && !c->isTrigger();
    Rigidbody* attached = c->isTrigger() ? owners[i] : (inBody ? owners[i] : nullptr);
    if (inBody) {
      c->mObject.reset();
    } else if (!c->mObject || c->mObject->trigger() != c->isTrigger()) {
      // The old object goes before the new one is made, so that the two do not exist side by side.
      // mAttached is set first because the pair filter asks the collider for its body.
      c->mObject.reset();
      c->mAttached = attached;
      c->mObject = std::make_unique<ColliderObject>(*c, mWorld.dynamics());
      c->mSyncedVersion = c->node()->transform()->version();
    } else if (c->mAttached != attached) {
      c->mAttached = attached;
      c->mObject->Readd();
    }
    c->mAttached = attached;
  }
  mWorld.mStructureDirty = false;
  mWorld.mOrderDirty = true;
}

// Puts outer bodies before nested ones: a body on a root node has depth 0, one two nodes below it
// 2. Writing an outer node carries the nested nodes along, so their own poses must be written
// afterwards.
void PhysicsSync::SortBodies() {
  for (Rigidbody* b : mWorld.mBodies) {
    int depth = 0;
    for (const Node* n = b->node()->parent(); n; n = n->parent()) ++depth;
    b->mDepth = depth;
  }
  std::stable_sort(mWorld.mBodies.begin(), mWorld.mBodies.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->mDepth < b->mDepth; });
  mWorld.mOrderDirty = false;
}

void PhysicsSync::Prepare() {
  if (mWorld.mStructureDirty) ResolveAttachments();
  for (Rigidbody* b : mWorld.mBodies) {
    if (b->mShapeDirty) b->RebuildShape();
  }
}

void PhysicsSync::BeforeStep(float dt) {
  // A collider moved by game code may have been moved to another body.
  for (Collider* c : mWorld.mColliders) {
    if (c->node()->transform()->version() == c->mSyncedVersion) continue;
    if (FindOwner(c) != c->mAttached) mWorld.mStructureDirty = true;
  }
  if (mWorld.mStructureDirty) ResolveAttachments();
  if (mWorld.mOrderDirty) SortBodies();

  // Bodies whose nodes game code moved (or, kinematic ones, carried) go there.
  for (Rigidbody* b : mWorld.mBodies) {
    const unsigned long long v = b->node()->transform()->version();
    // WriteNode records the version it causes, so motion from the last step is not taken for a
    // move by game code.
    if (v == b->mSyncedVersion) continue;
    b->PlaceBodyAtNode(b->isKinematic());
    b->mSyncedVersion = v;
  }
  for (Collider* c : mWorld.mColliders) {
    const Transform* t = c->node()->transform();
    const unsigned long long v = t->version();
    if (c->mObject) {
      if (c->WorldScale() != c->shapeScale()) c->mObject->RebuildShape();
      if (v != c->mSyncedVersion) c->mObject->SetPose(t->position(), t->rotation(), !c->isTrigger());
    } else if (c->mAttached && v != c->mSyncedVersion && !c->mAttached->mShapeDirty &&
               c->mAttached->mShape->PosesChanged(*c->mAttached->node())) {
      c->mAttached->mShapeDirty = true;
    }
    c->mSyncedVersion = v;
  }
  // This comes before the joints and bodies prepare, so that they work with the shapes the step
  // will use.
  for (Rigidbody* b : mWorld.mBodies) {
    if (b->mShapeDirty) b->RebuildShape();
  }
  for (HingeJoint* j : mWorld.mJoints) j->PreStep(dt);
  for (Rigidbody* b : mWorld.mBodies) b->PreStep(dt);
}

void PhysicsSync::WriteNode(Rigidbody* body) {
  Vec3 p;
  Quat q;
  body->ReadNodePose(p, q);
  body->node()->transform()->SetPositionAndRotation(p, q);
  body->mSyncedVersion = body->node()->transform()->version();
}

// Triggers are not in mColliders, so a trigger carried along by its body keeps its old version
// here, and the next BeforeStep moves its object to the node.
void PhysicsSync::NoteColliderVersions(Rigidbody* body) {
  for (Collider* c : body->mColliders) c->mSyncedVersion = c->node()->transform()->version();
}

void PhysicsSync::AfterStep() {
  for (Rigidbody* b : mWorld.mBodies) {
    b->PostStep();
    if (b->collisionDetectionMode() == CollisionDetectionMode::Continuous && !b->isKinematic()) {
      // The clamp has to come before WriteNode, which reads the body's pose for the node.
      ContinuousSweep::Clamp(*b, mWorld.dynamics(), bt::ToBt(b->preStepCenter()));
    }
    if (!b->isKinematic() || b->mMovedThisStep) WriteNode(b);
    b->mMovedThisStep = false;
  }
  // Writing a parent bumps the versions of everything under it.
  for (Rigidbody* b : mWorld.mBodies) NoteColliderVersions(b);
  for (HingeJoint* j : mWorld.mJoints) j->PostStep();
}

void PhysicsSync::WriteTeleport(Rigidbody* body) {
  if (mWorld.mOrderDirty) SortBodies();
  // Nested bodies that game code has not moved keep their own poses.
  std::vector<Rigidbody*> nested;
  // Picked before the write below, which changes the versions of the nested nodes. A nested body
  // that game code has moved is left out, so its version still differs and the next BeforeStep
  // takes it to its node. The list keeps the depth order, outer bodies first.
  for (Rigidbody* b : mWorld.mBodies) {
    if (b != body && b->node()->IsDescendantOf(body->node()) &&
        b->node()->transform()->version() == b->mSyncedVersion) {
      nested.push_back(b);
    }
  }
  WriteNode(body);
  for (Rigidbody* b : nested) WriteNode(b);
  NoteColliderVersions(body);
  for (Rigidbody* b : nested) NoteColliderVersions(b);
}

}  // namespace eng
