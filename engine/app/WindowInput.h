// Turns a window's SDL events into the engine's input and screen metrics: the left
// mouse button and touch fingers become touches in screen points (origin at the
// bottom left; a mouse press at the centre of the point under the pointer), a resize
// becomes the engine's screen size, the back keys become Back. Screen points are the
// window's: the UI's canvas, drawing and hit tests all work in them, and only the
// renderer sees a high-density drawable's extra pixels.
#pragma once
#include "engine/core/MathUtil.h"

union SDL_Event;

namespace eng {

class Engine;

class WindowInput {
 public:
  static constexpr int MOUSE_FINGER = 0;
  static constexpr int TOUCH_FINGER_BASE = 100;

  // The window's size in points when the events start.
  WindowInput(Engine& engine, int windowWidth, int windowHeight);

  // Feeds one event to the engine; false when it is none this handles.
  bool Handle(const SDL_Event& e);

  int windowWidth() const { return mWidth; }
  int windowHeight() const { return mHeight; }
  // Window coordinates (points from the top left) to screen points.
  Vec2 PointerToScreen(float x, float y) const;

 private:
  void Resize(int width, int height);

  Engine& mEngine;
  int mWidth;
  int mHeight;
};

}  // namespace eng
