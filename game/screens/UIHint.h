// The welcome hint of the game's first final level: two pages that pop in one after
// the other, then the OK button that closes it. While it is open the back key does
// nothing in the level.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Label;
}

namespace game {

class UIHint : public UIScreen {
  ENG_COMPONENT(UIHint)
 public:
  static constexpr float POP_TIME = 0.5f;
  static constexpr float PAGE_TIME = 1.5f;

  eng::Ref<eng::Node> hint1, hint2;
  eng::Ref<eng::Label> firstHint, hintText, hintText2;
  eng::Ref<eng::Node> btn;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;

  void OnBtnOKClick() { Back(); }

 private:
  eng::Sequence mSequence;
};

}  // namespace game
