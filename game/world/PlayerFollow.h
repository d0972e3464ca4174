// Trails the ninja's pelvis smoothly: each frame (or, in a final level that asks for
// it, each physics step) it moves part of the way towards it.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class GameManager;

class PlayerFollow : public BaseComponent {
  ENG_COMPONENT(PlayerFollow)
 public:
  // Follow this node and jump to its position at once.
  void SetPlayer(eng::Transform* player);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  bool StepInPhysics() const;
  eng::Ref<eng::Node> mPlayer;
  eng::Ref<GameManager> mGame;
};

}  // namespace game
