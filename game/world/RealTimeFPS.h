// A developer read-out: the frame rate in real time, refreshed once a second on the
// label of its node ("FPS: 60").
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Label;
}

namespace game {

class RealTimeFPS : public BaseComponent {
  ENG_COMPONENT(RealTimeFPS)
 public:
  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::Label> mLabel;
  float mLastTime = 0;
  float mTime = 0;
  int mCount = 0;
};

}  // namespace game
