#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Fields.h"
#include "engine/physics/BulletConvert.h"

namespace eng {

ENG_REGISTER(BoxCollider)

namespace {
// Below this a dimension is treated as this; Bullet cannot collide flat boxes.
constexpr float kMinExtent = 1e-4f;

Vec3 HalfExtents(const Vec3& size, const Vec3& scale) {
  const Vec3 s = glm::abs(size) * scale * 0.5f;
  return glm::max(s, Vec3(kMinExtent));
}
}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
  if (size == mSize) return;
  mSize = size;
  MarkShapeDirty();
}

void BoxCollider::Describe(FieldVisitor& v) {
  Collider::Describe(v);
  v.Field("size", mSize);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
  const Vec3 h = HalfExtents(mSize, scale);
  auto shape = std::make_unique<btBoxShape>(bt::ToBt(h));
  // Bullet keeps the margin inside the box; a thin box needs a thinner one.
  const float minHalf = std::min({h.x, h.y, h.z});
  shape->setMargin(std::min(shape->getMargin(), 0.25f * minHalf));
  return shape;
}

Collider::ShapeMass BoxCollider::ComputeMass(const Vec3& scale) const {
  const Vec3 d = HalfExtents(mSize, scale) * 2.0f;
  ShapeMass m;
  m.volume = d.x * d.y * d.z;
  m.inertia = m.volume / 12.0f * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  return m;
}

}  // namespace eng
