#include "game/data/PrefsManager.h"

namespace game {
ENG_REGISTER(PrefsManager)
}  // namespace game
