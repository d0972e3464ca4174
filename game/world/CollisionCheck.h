// On every body part but the feet: a solid hit or a crash trigger makes the ninja
// crash; the ninja's own parts, layer-12 props and parasols ("Roof_64") do not.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Player;
class GameManager;

class CollisionCheck : public BaseComponent {
  ENG_COMPONENT(CollisionCheck)
 public:
  static constexpr int NINJA_LAYER = 8;
  static constexpr int SOLID_PROP_LAYER = 12;
  static constexpr int CRASH_TRIGGER_LAYER = 0;

  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  eng::Ref<Player> mPlayer;
  eng::Ref<GameManager> mGame;
};

}  // namespace game
