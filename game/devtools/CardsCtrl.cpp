#include "game/devtools/CardsCtrl.h"

namespace game {
ENG_REGISTER(CardsCtrl)
}  // namespace game
