/*
 * Forwards a foot's collisions to the Player found among its parents, with the surface's name and
 * the whole contact; surfaces with another tag are ignored.
 */
#include "game/world/Foot.h"

#include "engine/physics/Collision.h"
#include "game/services/Tag.h"
#include "game/world/Player.h"

namespace game {

ENG_REGISTER(Foot)

void Foot::Start() { mPlayer = node()->GetComponentInParent<Player>(); }

void Foot::OnCollisionEnter(const eng::Collision& collision) {
  eng::Node* other = collision.node.get();
  Player* p = mPlayer.get();
  if (!p || !other || !other->CompareTag(Tag::LAND_OBJ)) return;
  p->Land(other->name(), collision);
}

}  // namespace game
