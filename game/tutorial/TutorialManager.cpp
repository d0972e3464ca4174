/*
 * Everything that tracks the tutorial's ninja is aimed at its pelvis. InitOnAwake calls
 * CreateNinja, which keeps the ninja in mPlayer; TouchDown and TouchUp forward to that player and
 * do nothing while there is none. TutorialEnd removes the ninja, makes the second rig the current
 * one and runs CreateNinja again, so both ninjas are wired by the same code.
 */
#include "game/tutorial/TutorialManager.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/Platform.h"
#include "game/services/ResCenter.h"
#include "game/world/CameraFollow.h"
#include "game/world/MaterialAccess.h"
#include "game/world/Player.h"
#include "game/world/PlayerFollow.h"
#include "game/world/Shadow.h"

namespace game {

ENG_REGISTER(TutorialManager)

void TutorialManager::Describe(eng::FieldVisitor& v) {
  v.Field("cf", cf);
  v.Field("cf2", cf2);
  v.Field("pf", pf);
  v.Field("followPoint", followPoint);
  v.Field("pointer", pointer);
  v.Field("spawn", spawn);
  v.Field("addColor", addColor);
  v.Field("shadow", shadow);
}

void TutorialManager::InitOnAwake() {
  Platform::ForceHideAdsBannner();
  CreateNinja();
}

void TutorialManager::CreateNinja() {
  eng::Node* at = spawn.get();
  if (!at) {
    // Without a spawn the ninja would drop wherever the scene's origin is.
    eng::Log::Error("The tutorial has no spawn for its ninja");
    return;
  }
  eng::Node* n = ResCenter::InstantiateRes(NINJA);
  if (!n) return;
  n->SetParent(at, false);
  n->transform()->SetLocalPosition(eng::Vec3(0));
  n->transform()->SetLocalRotation(eng::Quat(1, 0, 0, 0));
  n->transform()->SetLocalScale(eng::Vec3(1));
  mPlayer = n->GetComponent<Player>();
  Player* p = mPlayer.get();
  if (!p) {
    eng::Log::Error(std::string("Character template ") + NINJA + " has no Player");
    return;
  }
  MaterialAccess::SetColorInChildren(n, "_SceneColor", addColor);
  // Without a pelvis body this is null, and the shadow's target is then cleared rather than left
  // on an earlier ninja.
  eng::Transform* pelvis = p->pelvis_rb ? p->pelvis_rb->node()->transform() : nullptr;
  if (CameraFollow* c = cf.get()) {
    c->Init(pelvis, followPoint ? followPoint->transform() : nullptr, pointer ? pointer->transform() : nullptr);
  }
  if (PlayerFollow* f = pf.get()) f->SetPlayer(pelvis);
  if (Shadow* s = shadow.get()) s->target = pelvis ? pelvis->node() : nullptr;
}

void TutorialManager::TouchDown() {
  if (Player* p = mPlayer.get()) p->TouchDown();
}

void TutorialManager::TouchUp() {
  if (Player* p = mPlayer.get()) p->TouchUp();
}

void TutorialManager::TutorialEnd() {
  if (Player* p = mPlayer.get()) {
    // Out of the physics world at once: the fresh ninja appears on the same spot.
    p->node()->SetActive(false);
    eng::Node::Destroy(p->node());
  }
  // CreateNinja can return before it sets mPlayer, so the old ninja is forgotten here first.
  mPlayer.Reset();
  // Without a second rig the first one films the fresh ninja.
  CameraFollow* first = cf.get();
  CameraFollow* second = cf2.get();
  if (second && second != first) {
    if (first) {
      // With both rigs on one node, switching that node off would stop the second as well, so only
      // the first component is disabled.
      if (second->node() != first->node()) {
        first->node()->SetActive(false);
      } else {
        first->SetEnabled(false);
      }
    }
    second->node()->SetActive(true);
    second->SetEnabled(true);
    // CreateNinja initialises whatever cf names, so the change comes before it. A later
    // TutorialEnd then finds both references equal and skips the switch.
    cf = second;
  }
  CreateNinja();
}

}  // namespace game
