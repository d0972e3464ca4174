#include "game/world/DragTarget.h"

namespace game {

ENG_REGISTER(DragTarget)

}  // namespace game
