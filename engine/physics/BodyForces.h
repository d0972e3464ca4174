// Turns forces and torques of each ForceMode into Bullet calls on a body: forces and
// accelerations accumulate for the next step, impulses and velocity changes act at
// once; all respect the body's frozen axes.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"

namespace eng {

class BodyForces {
 public:
  static void AddForce(btRigidBody& body, const btVector3& force, ForceMode mode, float mass);
  // `inertia` is the principal inertia (the body's frame holds the principal axes).
  static void AddTorque(btRigidBody& body, const btVector3& torque, ForceMode mode, const btVector3& inertia);
  static void AddForceAtPosition(btRigidBody& body, const btVector3& force, const btVector3& worldPoint, ForceMode mode,
                                 float mass);
};

}  // namespace eng
