/*
 * Turns physics contacts on one body part into crash reports for the Player found among its
 * parents. Start caches the player and the level. The collision callback then filters by collider,
 * layer and name before passing on the part, the barrier and the contact point, while the trigger
 * callback passes on the part alone.
 */
#include "game/world/CollisionCheck.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/GameManager.h"
#include "game/world/Player.h"

namespace game {

ENG_REGISTER(CollisionCheck)

void CollisionCheck::Start() {
  mGame = GameManager::Instance();
  mPlayer = node()->GetComponentInParent<Player>();
}

void CollisionCheck::OnCollisionEnter(const eng::Collision& collision) {
  eng::Node* other = collision.node.get();
  Player* p = mPlayer.get();
  if (!other || !p) return;
  // Each part answers for its own collider; a body's node also hears its children's.
  if (!collision.contacts.empty()) {
    eng::Collider* mine = collision.contacts[0].thisCollider.get();
    if (mine && mine->node() != node()) return;
  }
  if (other->layer() == NINJA_LAYER) return;
  // Tested before layer 12, so a parasol on that layer still bounces the ninja.
  if (other->name().find("Roof_64") != std::string::npos) {
    if (GameManager* game = mGame.get()) game->BounceOnTheParasol();
    return;
  }
  if (other->layer() == SOLID_PROP_LAYER) return;
  const eng::Vec3 point = collision.contacts.empty() ? eng::Vec3(0) : collision.contacts[0].point;
  p->Crash(node()->name(), other->name(), point);
}

void CollisionCheck::OnTriggerEnter(eng::Collider* other) {
  Player* p = mPlayer.get();
  if (!p || !other || other->node()->layer() != CRASH_TRIGGER_LAYER) return;
  p->Crash(node()->name());
}

}  // namespace game
