// A capsule collider: `height` end to end (caps included) along the local axis
// `direction` (0 = x, 1 = y, 2 = z), with hemispherical caps of `radius`.
#pragma once
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return mRadius; }
  void SetRadius(float radius);
  float height() const { return mHeight; }
  void SetHeight(float height);
  int direction() const { return mDirection; }
  void SetDirection(int direction);

  void Describe(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  ShapeMass ComputeMass(const Vec3& scale) const override;

 private:
  // Radius and the length of the cylinder between the caps, after scaling.
  void Scaled(const Vec3& scale, float& radius, float& cylinder, int& axis) const;

  float mRadius = 0.5f;
  float mHeight = 2;
  int mDirection = 1;
};

}  // namespace eng
