// The physics world of a run (Bullet inside): steps the simulation once per fixed
// step, keeps nodes and bodies in step with each other, and reports contacts and
// trigger entries to components after each step.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace eng {

class Collider;
class ContactReporter;
class HingeJoint;
class PhysicsSync;
class Rigidbody;
struct BulletParts;

class PhysicsWorld {
 public:
  static constexpr int DEFAULT_SOLVER_ITERATIONS = 100;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `dt` seconds: one Bullet step, no substeps.
  void Step(float dt);
  // Contact and trigger reports of the last step.
  void DispatchEvents();

  Vec3 gravity() const { return mGravity; }
  void SetGravity(const Vec3& gravity);
  int solverIterations() const;
  void SetSolverIterations(int iterations);
  LayerMatrix& layers() { return mLayers; }
  const LayerMatrix& layers() const { return mLayers; }
  // Nearest hit along the ray within `maxDistance`, on colliders whose layer is in
  // `layerMask`; triggers only when asked.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1000.0f,
               unsigned layerMask = ~0u, bool queryTriggers = false) const;
  // The length of the last step (the fixed step once running).
  float stepLength() const { return mStepLength; }
  long stepCount() const { return mStepCount; }

  // ---- engine internals: components register themselves ----
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void Register(HingeJoint* joint);
  void Unregister(HingeJoint* joint);
  // Which collider belongs to which body must be worked out again.
  void MarkStructureDirty() { mStructureDirty = true; }
  // Works out pending attachments and shapes now (for queries between steps).
  void Prepare();
  // A collider's centre or dimensions changed.
  void OnColliderChanged(Collider* collider);
  // A body's mass frame moved (new colliders, new centre of mass).
  void OnBodyFrameChanged(Rigidbody* body);
  // A body switched between dynamic and kinematic: take it out and add it again.
  void ReaddBody(Rigidbody* body);
  // A body was teleported by code: write its node and keep nested bodies in place.
  void WriteTeleport(Rigidbody* body);
  btDiscreteDynamicsWorld& dynamics();
  // A constraint left the world: the solver drops what it kept of it.
  void ForgetConstraint(const btTypedConstraint* constraint);
  const std::vector<Rigidbody*>& bodies() const { return mBodies; }
  const std::vector<Collider*>& colliders() const { return mColliders; }
  const std::vector<HingeJoint*>& joints() const { return mJoints; }

 private:
  friend class PhysicsSync;
  void AddBodyToWorld(Rigidbody* body);
  void RemoveBodyFromWorld(Rigidbody* body);

  std::unique_ptr<BulletParts> mBt;
  std::unique_ptr<PhysicsSync> mSync;
  std::unique_ptr<ContactReporter> mContacts;
  LayerMatrix mLayers;
  Vec3 mGravity{0, -9.81f, 0};
  float mStepLength = 0.02f;
  long mStepCount = 0;
  unsigned mNextSerial = 0;
  bool mStructureDirty = false;
  bool mOrderDirty = true;
  std::vector<Rigidbody*> mBodies;
  std::vector<Collider*> mColliders;
  std::vector<HingeJoint*> mJoints;
};

}  // namespace eng
