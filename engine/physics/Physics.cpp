/*
 * Forwards each static call to the physics world of the current engine, looked up afresh every
 * time, so an engine must be current before these are used.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsWorld& Physics::World() { return Engine::Current()->physics(); }

Vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vec3& gravity) { World().SetGravity(gravity); }
int Physics::solverIterations() { return World().solverIterations(); }
void Physics::SetSolverIterations(int iterations) { World().SetSolverIterations(iterations); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().layers().Ignore(layerA, layerB, ignore); }

// Collides is false for layers outside 0..31, so such a pair reads as ignored: (0, 32) gives true,
// though Ignore passes over it.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !World().layers().Collides(layerA, layerB); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      bool queryTriggers) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

}  // namespace eng
