// On each foot: reports a touch of a landing surface (tag "LandObj") to the ninja.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Player;

class Foot : public BaseComponent {
  ENG_COMPONENT(Foot)
 public:
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Ref<Player> mPlayer;
};

}  // namespace game
