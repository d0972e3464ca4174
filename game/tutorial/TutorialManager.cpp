#include "game/tutorial/TutorialManager.h"

namespace game {
ENG_REGISTER(TutorialManager)
}  // namespace game
