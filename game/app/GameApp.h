// What the game adds to the engine's application: its scenario step kinds.
#pragma once
#include "engine/app/App.h"

namespace game {

eng::GameHooks MakeGameHooks();

}  // namespace game
