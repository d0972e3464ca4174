// A windmill prop: its body turns at 0.2 rad/s about the world x axis.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Rigidbody;
}

namespace game {

class Windmill : public BaseComponent {
  ENG_COMPONENT(Windmill)
 public:
  void Start() override;
  void FixedUpdate() override;

 private:
  eng::Ref<eng::Rigidbody> mBody;
};

}  // namespace game
