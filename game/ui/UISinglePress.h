// A widget listener that accepts one finger at a time: a second finger neither
// presses nor releases, and drags come only from the finger that pressed.
#pragma once
#include "engine/core/Registry.h"
#include "engine/ui/EventListener.h"

namespace game {

class UISinglePress : public eng::EventListener {
  ENG_COMPONENT(UISinglePress)
 public:
  static constexpr int NO_TOUCH = 4444;

  void OnPress(bool pressed) override;
  void OnDrag(const eng::Vec2& delta) override;
  bool isPressed() const { return mIsPressed; }

 private:
  bool mIsPressed = false;
  int mTouchID = NO_TOUCH;
};

}  // namespace game
