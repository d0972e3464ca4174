// A box collider: `size` along the node's local axes, centred on `center`.
#pragma once
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider)
 public:
  const Vec3& size() const { return mSize; }
  void SetSize(const Vec3& size);

  void Describe(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  ShapeMass ComputeMass(const Vec3& scale) const override;

 private:
  Vec3 mSize{1};
};

}  // namespace eng
