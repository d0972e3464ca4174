/*
 * Maps SDL events onto the engine's touch queue, Back key, focus state and screen size. Handle
 * picks a branch by event type, and its result tells the caller whether the event was used. Mouse
 * and finger positions are flipped vertically with mHeight, so Resize must have run for the
 * current window size before a position is mapped.
 */
#include "engine/app/WindowInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace eng {

WindowInput::WindowInput(Engine& engine, int windowWidth, int windowHeight) : mEngine(engine), mWidth(1), mHeight(1) {
  // Replaces the placeholder 1 by 1 and sets the engine's screen size before the first event.
  Resize(windowWidth, windowHeight);
}

void WindowInput::Resize(int width, int height) {
  // The floor of 1 keeps a zero or negative size out of the engine's screen metrics.
  mWidth = std::max(1, width);
  mHeight = std::max(1, height);
  mEngine.screen().width = mWidth;
  mEngine.screen().height = mHeight;
}

Vec2 WindowInput::PointerToScreen(float x, float y) const {
  // The pointer names a whole point: its centre is what lies under it.
  return Vec2(x + 0.5f, static_cast<float>(mHeight) - y - 0.5f);
}

bool WindowInput::Handle(const SDL_Event& e) {
  Input& input = mEngine.input();
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Sizes arrive in order with the pointer events, so each press maps with the
      // size the window had when it was made.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(e.window.data1, e.window.data2);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mEngine.SetFocus(false);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) mEngine.SetFocus(true);
      else return false;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      input.QueueTouch({MOUSE_FINGER, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                        PointerToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return true;
    case SDL_MOUSEMOTION:
      // Motion is a touch only while the left button is held; plain hovering is reported as
      // unhandled.
      if (!(e.motion.state & SDL_BUTTON_LMASK)) return false;
      input.QueueTouch({MOUSE_FINGER, TouchPhase::Moved,
                        PointerToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // Fingers come in 0..1 of the window, from its top left.
      const int id = TOUCH_FINGER_BASE + static_cast<int>((e.tfinger.fingerId % 1000 + 1000) % 1000);
      // The double modulo keeps negative ids in range: -1 becomes 999, so the touch id is 1099 and
      // cannot equal MOUSE_FINGER.
      input.QueueTouch({id, phase, Vec2(e.tfinger.x * mWidth, (1.0f - e.tfinger.y) * mHeight)});
      return true;
    }
    case SDL_KEYDOWN:
      // Holding the key down queues a single Back.
      if (e.key.repeat) return false;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_BACKSPACE) {
        input.QueueKey(Key::Back);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace eng
