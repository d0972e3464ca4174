#include "game/world/RealTimeFPS.h"

#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "game/world/RealTime.h"

namespace game {

ENG_REGISTER(RealTimeFPS)

void RealTimeFPS::Start() {
  mLabel = GetComponent<eng::Label>();
  mLastTime = RealTime::time();
  mTime = mLastTime + 1;
  mCount = 0;
}

void RealTimeFPS::Update() {
  const float now = RealTime::time();
  // Frames are counted in (mLastTime, now]: the frame that marks the start is not one.
  if (now > mLastTime) ++mCount;
  if (now <= mTime) return;
  const float elapsed = now - mLastTime;
  if (elapsed > 0) {
    if (eng::Label* label = mLabel.get()) {
      label->SetText("FPS: " + std::to_string(static_cast<long>(std::lround(mCount / elapsed))));
    }
  }
  mCount = 0;
  mTime += 1;
  mLastTime = now;
}

}  // namespace game
