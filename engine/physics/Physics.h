// Static access to the running engine's physics world: gravity, solver iterations,
// the layer collision matrix and ray casts.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class PhysicsWorld;

class Physics {
 public:
  static Vec3 gravity();
  static void SetGravity(const Vec3& gravity);
  static int solverIterations();
  static void SetSolverIterations(int iterations);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1000.0f,
                      unsigned layerMask = ~0u, bool queryTriggers = false);

 private:
  static PhysicsWorld& World();
};

}  // namespace eng
