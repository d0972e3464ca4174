/*
 * Gives one sphere to Bullet as a shape and to the mass code as volume and inertia, both from the
 * same scaled radius so that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Fields.h"

namespace eng {

ENG_REGISTER(SphereCollider)

void SphereCollider::SetRadius(float radius) {
  if (radius == mRadius) return;
  mRadius = radius;
  MarkShapeDirty();
}

void SphereCollider::Describe(FieldVisitor& v) {
  Collider::Describe(v);
  v.Field("radius", mRadius);
}

float SphereCollider::ScaledRadius(const Vec3& scale) const {
  // Radius 0.5 at scale (1, 3, 2) gives 1.5. The floor keeps a zero radius or scale from making an
  // empty sphere.
  return std::max(1e-4f, std::fabs(mRadius) * std::max({scale.x, scale.y, scale.z}));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Collider::ShapeMass SphereCollider::ComputeMass(const Vec3& scale) const {
  const float r = ScaledRadius(scale);
  ShapeMass m;
  m.volume = 4.0f / 3.0f * kPi * r * r * r;
  m.inertia = Vec3(0.4f * m.volume * r * r);
  return m;
}

}  // namespace eng
