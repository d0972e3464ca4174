#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(PhysicsSettings)

void PhysicsSettings::Describe(FieldVisitor& v) {
  v.Field("gravity", gravity);
  v.Field("solverIterations", solverIterations);
  v.Field("ignoredLayerPairs", ignoredLayerPairs);
}

void PhysicsSettings::Awake() { Apply(); }

void PhysicsSettings::Apply() const {
  PhysicsWorld& world = Engine::Current()->physics();
  world.SetGravity(gravity);
  world.SetSolverIterations(solverIterations);
  world.layers().Reset();
  for (const LayerPair& p : ignoredLayerPairs) {
    if (p.a < 0 || p.a >= LayerMatrix::LAYER_COUNT || p.b < 0 || p.b >= LayerMatrix::LAYER_COUNT) {
      Log::Warning("Ignored layer pair out of range: " + std::to_string(p.a) + ", " + std::to_string(p.b));
      continue;
    }
    world.layers().Ignore(p.a, p.b, true);
  }
}

}  // namespace eng
