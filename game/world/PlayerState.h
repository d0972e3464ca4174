// The ninja's states through one attempt.
#pragma once

namespace game {

enum class PlayerState { Stand = 0, Squat = 1, Jumping = 2, Jumped = 3, Landed = 4 };

}  // namespace game
