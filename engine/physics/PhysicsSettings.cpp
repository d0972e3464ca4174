/*
 * Reads a scene's physics settings and puts them into the running world on Awake; a field changed
 * later takes effect only at the next Apply.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Codec<LayerPair>::Read(const Json& j, LayerPair& v, ReadContext& ctx) {
  // Both numbers go into a local first, so that a pair whose second number fails does not leave v
  // half changed.
  LayerPair read;
  if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer() &&
      JsonToNumber(j[0], read.a) && JsonToNumber(j[1], read.b)) {
    v = read;
  } else {
    ctx.Expected("a pair of layers [a, b]", j, "the pair is ignored");
  }
}

void Codec<LayerPair>::Write(Json& j, const LayerPair& v, WriteContext&) { j = Json::array({v.a, v.b}); }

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
    // Ignore would pass over such layers without a word; the check is here for the log. A pair
    // left at -1, -1 by a failed read also ends here.
    if (p.a < 0 || p.a >= LayerMatrix::LAYER_COUNT || p.b < 0 || p.b >= LayerMatrix::LAYER_COUNT) {
      Log::Warning("Ignored layer pair out of range: " + std::to_string(p.a) + ", " + std::to_string(p.b));
      continue;
    }
    world.layers().Ignore(p.a, p.b, true);
  }
}

}  // namespace eng
