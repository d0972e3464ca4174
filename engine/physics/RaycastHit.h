// The nearest hit of a ray cast: where, the surface normal there, what was hit and
// how far along the ray.
#pragma once
#include "engine/core/MathUtil.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace eng
