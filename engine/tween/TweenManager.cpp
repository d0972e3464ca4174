#include "engine/tween/TweenManager.h"

namespace eng {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::KillAll() {}
}  // namespace eng
