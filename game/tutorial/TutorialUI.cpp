#include "game/tutorial/TutorialUI.h"

namespace game {
ENG_REGISTER(TutorialUI)
}  // namespace game
