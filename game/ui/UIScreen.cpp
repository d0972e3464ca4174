/*
 * Turns the "Back" message into the virtual Back, so a screen's own override runs, and reports
 * other messages as not handled.
 */
#include "game/ui/UIScreen.h"

#include "engine/core/Node.h"
#include "game/ui/TweenHelper.h"

namespace game {

bool UIScreen::OnMessage(const std::string& method, const std::string&) {
  if (method != "Back") return false;
  Back();
  return true;
}

void UIScreen::PopIn(eng::Node* panel, bool unscaled) {
  if (panel) TweenHelper::DOScaleBig(panel->transform(), 0.4f).SetUpdate(unscaled);
}

}  // namespace game
