/*
 * Pops the quit dialog in when it is enabled and asks the engine to quit when the yes button's
 * message arrives; other messages go on to UIScreen.
 */
#include "game/screens/UIExit.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/ui/TweenHelper.h"

namespace game {

ENG_REGISTER(UIExit)

void UIExit::Describe(eng::FieldVisitor& v) { v.Field("panel", panel); }

void UIExit::OnEnable() {
  PopIn(panel.get());
}

bool UIExit::OnMessage(const std::string& method, const std::string& argument) {
  if (method != "OnBtnYesClick") return UIScreen::OnMessage(method, argument);
  OnBtnYesClick();
  return true;
}

void UIExit::OnBtnYesClick() {
  // With no current engine the press does nothing.
  if (eng::Engine* engine = eng::Engine::Current()) engine->RequestQuit();
}

}  // namespace game
