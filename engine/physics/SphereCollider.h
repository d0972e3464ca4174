// A sphere collider of `radius` around `center`; the node's largest scale applies.
#pragma once
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider)
 public:
  float radius() const { return mRadius; }
  void SetRadius(float radius);

  void Describe(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  ShapeMass ComputeMass(const Vec3& scale) const override;

 private:
  float ScaledRadius(const Vec3& scale) const;
  float mRadius = 0.5f;
};

}  // namespace eng
