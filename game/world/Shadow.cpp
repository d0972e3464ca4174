#include "game/world/Shadow.h"

namespace game {
ENG_REGISTER(Shadow)
}  // namespace game
