// The physics world of a run (Bullet inside): steps the simulation and reports
// contacts and trigger entries to components after each step.
#pragma once

namespace eng {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step of `dt` seconds.
  void Step(float dt);
  // Contact and trigger reports of the last step.
  void DispatchEvents();
};

}  // namespace eng
