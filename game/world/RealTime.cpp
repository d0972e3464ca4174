/*
 * Forwards both clocks to the engine's unscaled time and keeps no state.
 */
#include "game/world/RealTime.h"

#include "engine/core/Time.h"

namespace game {

float RealTime::time() { return eng::Time::unscaledTime(); }
float RealTime::deltaTime() { return eng::Time::unscaledDeltaTime(); }

}  // namespace game
