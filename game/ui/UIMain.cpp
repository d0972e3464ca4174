#include "game/ui/UIMain.h"

namespace game {
ENG_REGISTER(UIMain)
}  // namespace game
