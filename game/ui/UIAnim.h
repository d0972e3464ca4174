// The transition curtain: two halves slide in from opposite corners until they meet
// and cover the screen, the caller's middle step swaps what lies behind, and the
// halves slide out through the other corners. The pausing form holds the game's time
// scale at 0 throughout; the switching form leaves it alone and runs 0.1 s faster.
#pragma once
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace game {

class UIAnim : public UIScreen {
  ENG_COMPONENT(UIAnim)
 public:
  static constexpr float PAUSE_TIME = 0.6f;
  static constexpr float SWITCH_TIME = 0.5f;

  std::function<void()> onMid;
  std::function<void()> onComplete;
  float animTime = PAUSE_TIME;
  eng::Ref<eng::Node> a, b;
  // Chosen by the caller before opening: true leaves the time scale alone.
  bool isSwitchUI = false;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;

  bool isCovering() const { return mIsOpen; }

 private:
  void Init();
  void Uncover();

  eng::Vec3 mPosA{0};
  eng::Vec3 mPosB{0};
  bool mHasInit = false;
  bool mIsOpen = true;
};

}  // namespace game
