// The main menu's screen manager.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class UIMain : public SceneSingleton<UIMain> {
  ENG_COMPONENT(UIMain)
};

}  // namespace game
