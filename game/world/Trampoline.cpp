/*
 * Turns a collision with a node on layer 8 into a bounce request to the current player, passing
 * both transforms, the touching node and the travel time.
 */
#include "game/world/Trampoline.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collision.h"
#include "game/core/GameManager.h"
#include "game/world/Player.h"

namespace game {

ENG_REGISTER(Trampoline)

void Trampoline::Describe(eng::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("time", time);
}

void Trampoline::OnCollisionEnter(const eng::Collision& collision) {
  eng::Node* other = collision.node.get();
  // The null check on target matters because its transform is read below.
  if (!other || other->layer() != 8 || !target) return;
  GameManager* game = GameManager::Instance();
  Player* p = game ? game->curPlayer() : nullptr;
  if (p) p->BounceToTarget(mTrans, target->transform(), other, time);
}

}  // namespace game
