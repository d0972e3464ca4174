#include "engine/ui/UISystem.h"

namespace eng {
UISystem::UISystem() = default;
UISystem::~UISystem() = default;
void UISystem::ProcessInput(Input&) {}
}  // namespace eng
