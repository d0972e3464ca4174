// The tutorial scene's overlay: hints, freezes and the guided first flip.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class TutorialUI : public SceneSingleton<TutorialUI> {
  ENG_COMPONENT(TutorialUI)
 public:
  // Called by the game-flow controller once the game is up.
  virtual void StartTutorial() {}
};

}  // namespace game
