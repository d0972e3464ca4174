/*
 * Implements a capsule whose size follows the node's scale. Both the Bullet shape and the mass
 * figures come from Scaled, so what collides and what is weighed agree on radius, cylinder length
 * and axis. The setters ignore an unchanged value and otherwise call MarkShapeDirty, which leads
 * to a rebuild through CreateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace eng {

ENG_REGISTER(CapsuleCollider)

void CapsuleCollider::SetRadius(float radius) {
  if (radius == mRadius) return;
  mRadius = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == mHeight) return;
  mHeight = height;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
  // A bad direction is logged and dropped, so the earlier axis stays in force.
  if (direction < 0 || direction > 2) {
    Log::Warning("Capsule direction must be 0, 1 or 2: " + std::to_string(direction));
    return;
  }
  if (direction == mDirection) return;
  mDirection = direction;
  MarkShapeDirty();
}

void CapsuleCollider::Describe(FieldVisitor& v) {
  Collider::Describe(v);
  v.Field("radius", mRadius);
  v.Field("height", mHeight);
  // The member goes to the visitor without SetDirection's range check, so Scaled checks it again.
  v.Field("direction", mDirection);
}

void CapsuleCollider::Scaled(const Vec3& scale, float& radius, float& cylinder, int& axis) const {
  // An authored direction outside 0..2 falls back to the y axis.
  axis = (mDirection >= 0 && mDirection <= 2) ? mDirection : 1;
  // The two axes across the capsule. The larger of their scales sets the radius, since the caps
  // must stay round. With radius 0.5, height 2, direction 1 and scale (2, 3, 1), the radius is 0.5
  // * 2 = 1, the total 2 * 3 = 6 and the cylinder 6 - 2 = 4.
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  radius = std::max(1e-4f, std::fabs(mRadius) * std::max(scale[a], scale[b]));
  const float total = std::fabs(mHeight) * scale[axis];
  // A height below two radii leaves no cylinder, and the capsule becomes a sphere of that radius.
  cylinder = std::max(0.0f, total - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
  // Bullet's capsules take the cylinder length without the caps, which is what Scaled returns.
  float r, cyl;
  int axis;
  Scaled(scale, r, cyl, axis);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
  return std::make_unique<btCapsuleShape>(r, cyl);
}

Collider::ShapeMass CapsuleCollider::ComputeMass(const Vec3& scale) const {
  float r, l;
  int axis;
  Scaled(scale, r, l, axis);
  // A cylinder plus two hemispheres, each hemisphere's centroid 3r/8 from its flat face.
  const float vCyl = kPi * r * r * l;
  const float vCaps = 4.0f / 3.0f * kPi * r * r * r;
  const float alongAxis = vCyl * r * r * 0.5f + vCaps * 0.4f * r * r;
  const float d = 0.5f * l + 0.375f * r;
  const float hemi = 0.5f * vCaps;
  // The 83/320 term is a hemisphere's inertia about its own centroid, and d * d moves it to the
  // capsule's centre. With l = 0 the sum is vCaps * (83/320 + 9/64) * r * r = 0.4 * vCaps * r * r,
  // the same as alongAxis, as a sphere requires.
  const float across = vCyl * (r * r / 4.0f + l * l / 12.0f) + 2.0f * (hemi * (83.0f / 320.0f) * r * r + hemi * d * d);
  ShapeMass m;
  m.volume = vCyl + vCaps;
  m.inertia = Vec3(across);
  m.inertia[axis] = alongAxis;
  return m;
}

}  // namespace eng
