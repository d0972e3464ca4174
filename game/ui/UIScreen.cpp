#include "game/ui/UIScreen.h"

#include "engine/core/Registry.h"

namespace game {
ENG_REGISTER(UIPlainScreen)
}  // namespace game
