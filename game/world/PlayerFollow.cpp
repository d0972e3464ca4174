/*
 * Eases its own node towards the followed one in either Update or FixedUpdate, never both, since
 * the two test StepInPhysics in opposite ways.
 */
#include "game/world/PlayerFollow.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"

namespace game {

ENG_REGISTER(PlayerFollow)

void PlayerFollow::SetPlayer(eng::Transform* player) {
  mPlayer = player ? player->node() : nullptr;
  if (player) transform()->SetPosition(player->position());
}

void PlayerFollow::Start() { mGame = GameManager::Instance(); }

bool PlayerFollow::StepInPhysics() const {
  GameManager* g = mGame.get();
  return g && g->finalUseFixedUpdate();
}

void PlayerFollow::Update() {
  eng::Node* p = mPlayer.get();
  if (!p || StepInPhysics()) return;
  // The share is 0.05 of the gap at 60 frames a second; the physics variant doubles the rate,
  // giving 0.12 with a 0.02 s step.
  transform()->SetPosition(eng::math::Lerp(transform()->position(), p->transform()->position(), eng::Time::deltaTime() * 3));
}

void PlayerFollow::FixedUpdate() {
  eng::Node* p = mPlayer.get();
  if (!p || !StepInPhysics()) return;
  transform()->SetPosition(
      eng::math::Lerp(transform()->position(), p->transform()->position(), eng::Time::fixedDeltaTime() * 6));
}

}  // namespace game
