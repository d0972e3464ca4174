// The tutorial scene's controller: the guided first flip.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class TutorialManager : public SceneSingleton<TutorialManager> {
  ENG_COMPONENT(TutorialManager)
};

}  // namespace game
