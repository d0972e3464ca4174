/*
 * Runs the base class's Awake first, then merges the meshes under its node.
 */
#include "game/world/StaticGO.h"

#include "game/world/StaticBatch.h"

namespace game {

ENG_REGISTER(StaticGO)

void StaticGO::Awake() {
  BaseComponent::Awake();
  StaticBatch::Combine(node());
}

}  // namespace game
