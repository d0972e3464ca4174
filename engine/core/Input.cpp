#include "engine/core/Input.h"

#include "engine/core/Engine.h"

namespace eng {

void Input::BeginFrame() {
  mFrameTouches.swap(mQueued);
  mQueued.clear();
  mFrameKeys.clear();
  for (Key k : mQueuedKeys) mFrameKeys.insert(k);
  mQueuedKeys.clear();
}

bool Input::KeyDown(Key key) {
  Engine* e = Engine::Current();
  return e && e->input().GetKeyDown(key);
}

}  // namespace eng
