/*
 * Switches on a node's extra children unless Phone reports a little phone, then batches the node.
 */
#include "game/services/GoodPhone.h"

#include "game/world/StaticBatch.h"

#include <vector>

#include "engine/core/Object.h"
#include "game/services/Phone.h"

namespace game {

ENG_REGISTER(GoodPhone)

void GoodPhone::Awake() {
  BaseComponent::Awake();
  // Until Phone::Init has run this is false, so the children would be switched on.
  if (Phone::IsLittlePhone()) return;
  // A child's wake-up may change the list of children.
  std::vector<eng::Ref<eng::Node>> children;
  for (auto& child : mGO->children()) children.emplace_back(child.get());
  for (auto& child : children) {
    if (eng::Node* n = child.get()) n->SetActive(true);
  }
  CombineStaticGeometry();
}

void GoodPhone::CombineStaticGeometry() { StaticBatch::Combine(node()); }

}  // namespace game
