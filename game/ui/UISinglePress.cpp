/*
 * Keeps the id of the touch that pressed and drops releases and drags from other touches until
 * that one lets go.
 */
#include "game/ui/UISinglePress.h"

#include "engine/ui/UICamera.h"

namespace game {

ENG_REGISTER(UISinglePress)

namespace {
int CurrentTouchId() {
  const eng::UITouch* t = eng::UICamera::currentTouch;
  return t ? t->id : UISinglePress::NO_TOUCH;
}
}  // namespace

void UISinglePress::OnPress(bool pressed) {
  if (pressed) {
    if (mIsPressed) return;
    mTouchID = CurrentTouchId();
    mIsPressed = true;
    onPress(node(), true);
  } else {
    if (!mIsPressed || CurrentTouchId() != mTouchID) return;
    // The state is cleared before the callback, so isPressed() is already false inside it.
    mIsPressed = false;
    mTouchID = NO_TOUCH;
    onPress(node(), false);
  }
}

void UISinglePress::OnDrag(const eng::Vec2& delta) {
  if (mIsPressed && CurrentTouchId() == mTouchID) onDrag(node(), delta);
}

}  // namespace game
