#include "game/world/MaterialAccess.h"

namespace game {

// The renderer is not part of the build yet: nothing to set.
bool MaterialAccess::SetFloat(eng::Node*, const std::string&, float) { return false; }
bool MaterialAccess::SetColor(eng::Node*, const std::string&, const eng::Color&) { return false; }
bool MaterialAccess::SetColorInChildren(eng::Node*, const std::string&, const eng::Color&) { return false; }

}  // namespace game
