// A landing ring: a flat disc of `diameter`, drawn by its material from "_Diameter".
// A point counts for the ring within 4 units of its plane and half its diameter of
// its centre, measured in the plane.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class LandRange : public BaseComponent {
  ENG_COMPONENT(LandRange)
 public:
  float diameter = 1;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  bool IsInRange(const eng::Vec3& position) const;
};

}  // namespace game
