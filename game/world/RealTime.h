// Real (unscaled) clocks for code that must keep running while the game's time scale
// is 0: time since start and the last frame's length.
#pragma once

namespace game {

class RealTime {
 public:
  static float time();
  static float deltaTime();
};

}  // namespace game
