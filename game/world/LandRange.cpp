/*
 * Hands the ring's diameter to its material and tests whether a point lies inside the ring.
 */
#include "game/world/LandRange.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/world/MaterialAccess.h"

namespace game {

ENG_REGISTER(LandRange)

void LandRange::Describe(eng::FieldVisitor& v) { v.Field("diameter", diameter); }

void LandRange::Start() { MaterialAccess::SetFloat(node(), "_Diameter", diameter); }

bool LandRange::IsInRange(const eng::Vec3& position) const {
  const eng::Transform* t = transform();
  eng::Vec3 local = t->InverseTransformPoint(position);
  // Height is checked in local units, but the distance below is taken in world units after
  // transforming back.
  if (std::fabs(local.y) > 4.0f) return false;
  local.y = 0;
  const eng::Vec3 onPlane = t->TransformPoint(local);
  const eng::Vec3 d = onPlane - t->position();
  // Compares squares: diameter 3 allows 9 * 0.25 = 2.25, a radius of 1.5.
  return glm::dot(d, d) <= diameter * diameter * 0.25f;
}

}  // namespace game
