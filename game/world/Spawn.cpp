/*
 * Creates and owns the level's ninja and grades positions against the landing rings. Init builds a
 * ninja only if none exists, and in both cases points the follower at its pelvis. OnDisable
 * destroys the ninja, so a later Init makes a new one.
 */
#include "game/world/Spawn.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/DataExtension.h"
#include "game/data/PrefsManager.h"
#include "game/services/ResCenter.h"
#include "game/world/LandRange.h"
#include "game/world/Player.h"
#include "game/world/PlayerFollow.h"

namespace game {

ENG_REGISTER(Spawn)

void Spawn::Describe(eng::FieldVisitor& v) {
  v.Field("followPoint", followPoint);
  v.Field("pointer", pointer);
  v.Field("playerFollow", playerFollow);
  v.Field("ranges", ranges);
}

// Gives null past the end of the list or for an empty reference; i must not be negative.
LandRange* Spawn::Ring(int i) const { return i < static_cast<int>(ranges.size()) ? ranges[i].get() : nullptr; }

void Spawn::PointFollowerAtPlayer() {
  Player* p = player.get();
  PlayerFollow* follow = playerFollow.get();
  if (p && follow && p->pelvis_rb) follow->SetPlayer(p->pelvis_rb->node()->transform());
}

void Spawn::Init() {
  if (!player) {
    RecreatePlayer();
  } else {
    PointFollowerAtPlayer();
  }
}

void Spawn::RecreatePlayer() {
  if (Player* old = player.get()) {
    eng::Node::Destroy(old->node());
    // Cleared before loading, so that a failed load below leaves no reference to the destroyed
    // ninja.
    player.Reset();
  }
  // The store's current character, else the one the level names.
  GameManager* game = GameManager::Instance();
  int number = game ? game->ninja : 1;
  if (PrefsManager* prefs = PrefsManager::Instance()) {
    if (const Ninja* n = prefs->curNinja()) number = n->id;
  }
  eng::Node* n = ResCenter::InstantiateRes("Game/Character/Ninja_" + DataExtension::ToD2(number));
  if (!n) return;
  n->SetParent(mGO, false);
  n->transform()->SetLocalPosition(eng::Vec3(0));
  n->transform()->SetLocalRotation(eng::Quat(1, 0, 0, 0));
  n->transform()->SetLocalScale(eng::Vec3(1));
  player = n->GetComponent<Player>();
  if (!player) eng::Log::Error("Character template Ninja_" + DataExtension::ToD2(number) + " has no Player");
  PointFollowerAtPlayer();
}

void Spawn::OnDisable() {
  if (Player* p = player.get()) eng::Node::Destroy(p->node());
  player.Reset();
}

// The inner ring is tested first, so a point inside all three scores 2, and one inside only the
// middle and outer rings scores 1.5. Absent rings are skipped.
float Spawn::GetMultiplier(const eng::Vec3& position) const {
  if (Ring(0) && Ring(0)->IsInRange(position)) return 2.0f;
  if (Ring(1) && Ring(1)->IsInRange(position)) return 1.5f;
  if (Ring(2) && Ring(2)->IsInRange(position)) return 1.2f;
  return 1.0f;
}

bool Spawn::InFront(const eng::Vec3& position) const {
  LandRange* outer = Ring(2);
  if (!outer || outer->IsInRange(position)) return false;
  // The ring's local position is measured in its parent's space, so this comparison relies on the
  // ring being a direct child of the spawn node.
  return mTrans->InverseTransformPoint(position).z > outer->transform()->localPosition().z;
}

// Mirrors InFront; both are false inside the outer ring, without one, or exactly level with its
// centre.
bool Spawn::IsBehind(const eng::Vec3& position) const {
  LandRange* outer = Ring(2);
  if (!outer || outer->IsInRange(position)) return false;
  return mTrans->InverseTransformPoint(position).z < outer->transform()->localPosition().z;
}

}  // namespace game
