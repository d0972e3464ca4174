// The current engine's own game state: the game's static services keep their names
// and keep what they hold in the engine that runs, so it ends with that engine and a
// new engine starts from nothing. With no engine there is nothing to reach.
#pragma once
#include "engine/core/Engine.h"

namespace game {

// The current engine's T, made on first use; null when no engine runs.
template <class T>
T* CurrentLocal() {
  return eng::Engine::CurrentLocal<T>();
}

// The current engine's T if it was made; null otherwise.
template <class T>
T* FindCurrentLocal() {
  return eng::Engine::FindCurrentLocal<T>();
}

}  // namespace game
