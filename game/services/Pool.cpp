/*
 * Recycled nodes wait in a first-in, first-out queue: RecycleGO resets, deactivates and appends a
 * node, and ReuseGO hands out the front one or asks ResCenter for a new instance.
 */
#include "game/services/Pool.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/services/ResCenter.h"

namespace game {

ENG_REGISTER(Pool)

void Pool::Describe(eng::FieldVisitor& v) { v.Field("maxSize", maxSize); }

void Pool::InitOnAwake() {
  mTrans->SetPosition(eng::Vec3(0, PARK_DEPTH, 0));
  mGOList.clear();
}

eng::Node* Pool::ReuseGO(const std::string& path) {
  // Nodes destroyed by others while parked are skipped.
  while (!mGOList.empty() && !mGOList.front()) mGOList.pop_front();
  if (mGOList.empty()) return ResCenter::InstantiateRes(path);
  eng::Node* n = mGOList.front().get();
  mGOList.pop_front();
  n->SetActive(true);
  n->SetParent(nullptr);
  eng::Transform* t = n->transform();
  t->SetPositionAndRotation(eng::Vec3(0), eng::Quat(1, 0, 0, 0));
  t->SetLocalScale(eng::Vec3(1));
  return n;
}

void Pool::RecycleGO(eng::Node* n) {
  // The pool's own node is refused because it would become its own parent.
  if (!n || n == node() || n->destroyPending()) return;
  // Parking a node twice would hand it out twice.
  if (std::any_of(mGOList.begin(), mGOList.end(), [n](const eng::Ref<eng::Node>& r) { return r.get() == n; })) return;
  // The size is tested before the append: with maxSize 5 a sixth node is still kept and a seventh
  // destroyed. Entries whose node died while parked count too, until ReuseGO drops them.
  if (static_cast<int>(mGOList.size()) > maxSize) {
    eng::Node::Destroy(n);
    return;
  }
  n->SetParent(node(), false);
  eng::Transform* t = n->transform();
  t->SetLocalPosition(eng::Vec3(0));
  t->SetLocalRotation(eng::Quat(1, 0, 0, 0));
  t->SetLocalScale(eng::Vec3(1));
  n->SetActive(false);
  mGOList.emplace_back(n);
}

void Pool::OnDestroy() {
  mGOList.clear();
  SceneSingleton<Pool>::OnDestroy();
}

}  // namespace game
