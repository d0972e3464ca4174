/*
 * Init stores the level's nodes, and LateUpdate moves and turns the rig from them each frame.
 * Without a player the rig stays as it is; without a follow point it only turns.
 */
#include "game/world/CameraFollow.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Player.h"
#include "game/world/Spawn.h"

namespace game {

ENG_REGISTER(CameraFollow)

void CameraFollow::Init(Spawn* spawn) {
  if (!spawn) return;
  Player* p = spawn->player.get();
  eng::Transform* pelvis = p && p->pelvis_rb ? p->pelvis_rb->node()->transform() : nullptr;
  Init(pelvis, spawn->followPoint ? spawn->followPoint->transform() : nullptr,
       spawn->pointer ? spawn->pointer->transform() : nullptr);
}

void CameraFollow::Init(eng::Transform* player, eng::Transform* followPoint, eng::Transform* pointer) {
  mPlayer = player ? player->node() : nullptr;
  mFollowPoint = followPoint ? followPoint->node() : nullptr;
  mPointer = pointer ? pointer->node() : nullptr;
  if (followPoint) {
    mStartPos = followPoint->position();
    transform()->SetPosition(mStartPos);
  }
}

void CameraFollow::LateUpdate() {
  eng::Node* p = mPlayer.get();
  eng::Node* follow = mFollowPoint.get();
  if (!p) return;
  // The position is set before LookAt, since the direction depends on where the rig stands.
  if (follow) transform()->SetPosition(follow->transform()->position());
  const eng::Vec3 pelvis = p->transform()->position();
  // A pelvis at x = 2 and a pointer at x = 12 give 2 + 10 * 0.3 = 5; without a pointer the pelvis
  // itself is the target.
  const eng::Vec3 look = mPointer ? pelvis + (mPointer->transform()->position() - pelvis) * 0.3f : pelvis;
  transform()->LookAt(look);
}

}  // namespace game
