// Explicit mass properties of a rigidbody that replace the ones computed from its
// colliders: the centre of mass, and the principal inertia with its axes.
#pragma once
#include "engine/core/MathUtil.h"

namespace eng {

struct MassOverrides {
  bool centerOfMass = false;
  Vec3 center{0};
  bool inertia = false;
  Vec3 inertiaDiagonal{1};
  Quat inertiaRotation{1, 0, 0, 0};
};

}  // namespace eng
