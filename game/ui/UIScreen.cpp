#include "game/ui/UIScreen.h"

namespace game {

bool UIScreen::OnMessage(const std::string& method, const std::string&) {
  if (method != "Back") return false;
  Back();
  return true;
}

}  // namespace game
