/*
 * Builds the warning that both singleton templates log before destroying a duplicate's node.
 */
#include "game/core/GlobalSingleton.h"

namespace game {

std::string DuplicateSingletonWarning(const std::string& typeName) {
  return "There is more than one instance of Singleton of type \"" + typeName +
         "\". Keeping the first one. Destroying the others.";
}

}  // namespace game
