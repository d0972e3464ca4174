#include "game/app/GameApp.h"

namespace game {

eng::GameHooks MakeGameHooks() {
  eng::GameHooks hooks;
  return hooks;
}

}  // namespace game
