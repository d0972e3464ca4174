// The quit-the-game confirmation, opened by the main menu's back key: yes quits the
// application, back or no closes the dialog.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace game {

class UIExit : public UIScreen {
  ENG_COMPONENT(UIExit)
 public:
  eng::Ref<eng::Node> panel;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;

  void OnBtnYesClick();
};

}  // namespace game
