#include "game/screens/UIFinal.h"

namespace game {
ENG_REGISTER(UIFinal)
}  // namespace game
