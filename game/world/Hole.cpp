/*
 * Tells the level of each layer 8 collider that enters; several parts therefore report separately.
 */
#include "game/world/Hole.h"

#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"

namespace game {

ENG_REGISTER(Hole)

void Hole::OnTriggerEnter(eng::Collider* other) {
  if (!other || other->node()->layer() != 8) return;
  if (GameManager* game = GameManager::Instance()) game->PassHole();
}

}  // namespace game
