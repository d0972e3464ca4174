// Stands in for a screen that a later update brings (the gold shop, the prize wheel,
// the character screen, ...): it names the screen, says that it is not here yet,
// grants nothing, and closes with the back key or its own button. Whoever opened it
// may leave a continuation in onBack, which runs once when it closes.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Label;
}

namespace game {

class UIPlaceholder : public UIScreen {
  ENG_COMPONENT(UIPlaceholder)
 public:
  static constexpr const char* NOT_YET = "This screen comes with a later update.";

  // The screen it stands for ("Gold Shop").
  std::string title;
  eng::Ref<eng::Label> titleLabel;
  eng::Ref<eng::Label> text;
  eng::Ref<eng::Node> panel;
  std::function<void()> onBack;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;
  void Back() override;
  bool isPlaceholder() const override { return true; }
};

}  // namespace game
