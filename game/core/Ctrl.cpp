/*
 * Forwards press and release on this node to the level controller, which is looked up at each
 * event, so input without one is ignored.
 */
#include "game/core/Ctrl.h"

#include "engine/ui/EventListener.h"
#include "game/core/GameManager.h"

namespace game {

ENG_REGISTER(Ctrl)

void Ctrl::Start() {
  eng::EventListener* listener = eng::EventListener::Get(node());
  listener->onPress = [](eng::Node*, bool pressed) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (pressed) {
      game->TouchDown();
    } else {
      game->TouchUp();
    }
  };
}

}  // namespace game
