// Raw input of one frame: fingers (mouse, touch, keyboard-as-finger) with ids and
// screen positions (pixels, origin bottom-left), and keys pressed this frame.
#pragma once
#include <set>
#include <vector>

#include "engine/core/MathUtil.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
};

enum class Key { Back, Space, F11, Other };

class Input {
 public:
  // Called by the app (window events, scenario steps) between frames.
  void QueueTouch(const TouchEvent& e) { mQueued.push_back(e); }
  void QueueKey(Key key) { mQueuedKeys.push_back(key); }

  // Engine: makes the queued events this frame's events.
  void BeginFrame();

  const std::vector<TouchEvent>& touches() const { return mFrameTouches; }
  bool GetKeyDown(Key key) const { return mFrameKeys.count(key) > 0; }

  // Static access for game code.
  static bool KeyDown(Key key);

 private:
  std::vector<TouchEvent> mQueued, mFrameTouches;
  std::vector<Key> mQueuedKeys;
  std::set<Key> mFrameKeys;
};

}  // namespace eng
