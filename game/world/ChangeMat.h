// Gives its renderer a richer material when the node is created, except on small
// phones, which keep the cheaper authored one.
#pragma once
#include <memory>

#include "engine/core/Registry.h"
#include "engine/render/RenderCodecs.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Material;
}

namespace game {

class ChangeMat : public BaseComponent {
  ENG_COMPONENT(ChangeMat)
 public:
  std::shared_ptr<eng::Material> mat;

  void Describe(eng::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace game
