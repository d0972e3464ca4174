// A simulated body on a node: its colliders (on its node and on child nodes without
// a body of their own) form one compound shape of uniform density. Drag and the
// angular velocity cap are applied here, not by Bullet, and the body never sleeps.
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "engine/physics/MassOverrides.h"

class btRigidBody;

namespace eng {

class BodyShape;
class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons over the next step
  Acceleration,    // m/s² over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };

// Freeze flags, in world axes; they combine.
enum RigidbodyConstraints : int {
  FREEZE_NONE = 0,
  FREEZE_POSITION_X = 2,
  FREEZE_POSITION_Y = 4,
  FREEZE_POSITION_Z = 8,
  FREEZE_ROTATION_X = 16,
  FREEZE_ROTATION_Y = 32,
  FREEZE_ROTATION_Z = 64,
  FREEZE_POSITION = 14,
  FREEZE_ROTATION = 112,
  FREEZE_ALL = 126,
};

class Rigidbody : public Component {
  ENG_COMPONENT(Rigidbody)
 public:
  // Object kind, kept in the Bullet object's user index.
  static constexpr int USER_INDEX = 1;

  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mMass; }
  void SetMass(float mass);
  float drag() const { return mDrag; }
  void SetDrag(float drag) { mDrag = std::max(0.0f, drag); }
  float angularDrag() const { return mAngularDrag; }
  void SetAngularDrag(float drag) { mAngularDrag = std::max(0.0f, drag); }
  bool useGravity() const { return mUseGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return mIsKinematic; }
  void SetIsKinematic(bool kinematic);
  int constraints() const { return mConstraints; }
  void SetConstraints(int flags);
  // Radians per second.
  float maxAngularVelocity() const { return mMaxAngularVelocity; }
  void SetMaxAngularVelocity(float limit);
  CollisionDetectionMode collisionDetectionMode() const { return static_cast<CollisionDetectionMode>(mCollisionMode); }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // Centre of mass in the node's frame; computed from the colliders unless set.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  // Principal inertia and the rotation of its axes in the node's frame.
  Vec3 inertiaTensor() const;
  Quat inertiaTensorRotation() const;
  void SetInertiaTensor(const Vec3& diagonal);
  void SetInertiaTensorRotation(const Quat& rotation);
  void ResetInertiaTensor();
  Vec3 worldCenterOfMass() const;

  // Velocity of the centre of mass, and angular velocity in radians per second.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  // The node's world pose as the body holds it. Setting teleports the body (its
  // velocities stay) and moves the node at once.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  // Kinematic bodies travel there during the next step (pushing what they meet);
  // dynamic bodies are teleported.
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // Bodies never sleep; kept for code written against sleeping bodies.
  void WakeUp() {}
  bool IsSleeping() const { return false; }

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- physics internals ----
  btRigidBody* body() const { return mBody.get(); }
  BodyShape& shape() { return *mShape; }
  const std::vector<Collider*>& colliders() const { return mColliders; }
  PhysicsWorld* world() const { return mWorld; }
  // Node pose from the body, and body pose from the node.
  void ReadNodePose(Vec3& position, Quat& rotation) const;
  void PlaceBodyAtNode(bool asMove);
  void RebuildShape();
  // Before a step: drag, kinematic targets; after it: freezes and the spin cap.
  void PreStep(float dt);
  void PostStep();
  Vec3 preStepVelocity() const { return mPreStepVelocity; }
  Vec3 preStepCenter() const { return mPreStepCenter; }

 private:
  friend class PhysicsWorld;
  friend class PhysicsSync;
  void CreateBody();
  void ApplyBodyType();
  void ApplyFactors();
  void ApplyMass();
  void ApplyCcd();
  MassOverrides overrides() const;
  Vec3 FrozenLinear() const;
  Vec3 FrozenAngular() const;
  void Teleport(const Vec3& p, const Quat& q);
  void PrepareShape() const;

  float mMass = 1;
  float mDrag = 0;
  float mAngularDrag = 0.05f;
  bool mUseGravity = true;
  bool mIsKinematic = false;
  int mConstraints = FREEZE_NONE;
  float mMaxAngularVelocity = 7;
  int mCollisionMode = 0;
  bool mAutomaticCenterOfMass = true;
  Vec3 mCenterOfMass{0};
  bool mAutomaticInertiaTensor = true;
  Vec3 mInertiaTensor{1};
  Quat mInertiaTensorRotation{1, 0, 0, 0};

  PhysicsWorld* mWorld = nullptr;
  std::unique_ptr<BodyShape> mShape;
  std::unique_ptr<btRigidBody> mBody;
  std::vector<Collider*> mColliders;
  bool mShapeDirty = true;
  unsigned long long mSyncedVersion = 0;
  bool mHasMovePosition = false;
  bool mHasMoveRotation = false;
  Vec3 mMovePosition{0};
  Quat mMoveRotation{1, 0, 0, 0};
  Vec3 mPreStepVelocity{0};
  Vec3 mPreStepCenter{0};
  bool mMovedThisStep = false;
  int mDepth = 0;
};

}  // namespace eng
