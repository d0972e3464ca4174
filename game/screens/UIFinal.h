// The level results: grades the jump, records the level, pays gold and leads on.
#pragma once
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace game {

class UIFinal : public UIScreen {
  ENG_COMPONENT(UIFinal)
 public:
  // Fills the results for an attempt that landed (or a final level) or crashed.
  virtual void Init(bool isLand) {
    mIsLand = isLand;
    ++mInitCount;
  }
  bool isLand() const { return mIsLand; }
  int initCount() const { return mInitCount; }

 private:
  bool mIsLand = false;
  int mInitCount = 0;
};

}  // namespace game
