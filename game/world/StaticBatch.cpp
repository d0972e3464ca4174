#include "game/world/StaticBatch.h"

namespace game {

void StaticBatch::Combine(eng::Node*) {}

}  // namespace game
