#include "engine/physics/PhysicsWorld.h"

namespace eng {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchEvents() {}
}  // namespace eng
