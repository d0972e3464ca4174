// Runs every live tween and sequence: scaled ones with the game's delta time, then
// unscaled ones with the real delta time.
#pragma once

namespace eng {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  void Update(float deltaTime, float unscaledDeltaTime);
  void KillAll();
};

}  // namespace eng
