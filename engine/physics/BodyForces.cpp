/*
 * Maps each force mode to the Bullet call with the matching units. Accelerations and velocity
 * changes must not depend on mass, so they are multiplied by mass or inertia where the Bullet call
 * would divide by it, or are added straight to the velocity.
 */
#include "engine/physics/BodyForces.h"

namespace eng {

void BodyForces::AddForce(btRigidBody& body, const btVector3& f, ForceMode mode, float mass) {
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    case ForceMode::Acceleration: body.applyCentralForce(f * mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    // Setting the velocity bypasses the linear factor, so it is applied here to keep frozen axes
    // still.
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
  }
}

void BodyForces::AddTorque(btRigidBody& body, const btVector3& t, ForceMode mode, const btVector3& inertia) {
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Acceleration: {
      const btMatrix3x3& r = body.getWorldTransform().getBasis();
      // R * I * R^T is the inertia tensor in world axes; times the wanted angular acceleration, it
      // gives the torque that produces it.
      body.applyTorque(r.scaled(inertia) * r.transpose() * t);
      break;
    }
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
}

void BodyForces::AddForceAtPosition(btRigidBody& body, const btVector3& f, const btVector3& worldPoint, ForceMode mode,
                                    float mass) {
  // Bullet expects the offset from the centre of mass, in world axes, not a world point.
  const btVector3 r = worldPoint - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body.applyForce(f, r); break;
    case ForceMode::Acceleration: body.applyForce(f * mass, r); break;
    case ForceMode::Impulse: body.applyImpulse(f, r); break;
    // An impulse changes velocity by impulse / mass: for mass 2 and a change of 3, the impulse is
    // 6.
    case ForceMode::VelocityChange: body.applyImpulse(f * mass, r); break;
  }
}

}  // namespace eng
