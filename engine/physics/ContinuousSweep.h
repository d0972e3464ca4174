// Continuous collision detection for a compound body. Bullet only sweeps convex
// bodies, and every body here is a compound, so after the step a sphere inside the
// body's smallest part is swept from where the centre of mass was to where it went;
// at a hit the body is put back to that point (its velocity stays), and the contact
// is found and resolved in the next step, as Bullet's own clamping does.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace eng {

class Rigidbody;

class ContinuousSweep {
 public:
  // True when the body was stopped short.
  static bool Clamp(Rigidbody& body, btDiscreteDynamicsWorld& world, const btVector3& from);
};

}  // namespace eng
