/*
 * Hands the given node straight to the engine's static batching and keeps no state.
 */
#include "game/world/StaticBatch.h"

#include "engine/render/StaticBatching.h"

namespace game {

void StaticBatch::Combine(eng::Node* root) { eng::StaticBatching::Combine(root); }

}  // namespace game
