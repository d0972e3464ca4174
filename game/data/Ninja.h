// One playable character's row of the character table; the row's position in the
// table is the character index used by the rest of the game.
#pragma once
#include <cstdint>
#include <string>

#include "game/data/DataSchema.h"

namespace game {

class Ninja {
 public:
  // Model number: the display model is "Game/Display/Ninja_" + two-digit id.
  int32_t id = 0;
  std::string name;
  // Kept from the table; prices and starting weapons are set by the character screen.
  int32_t cost = 0;
  int32_t weapon = 0;
  // 0 male, anything else female (chooses the crash scream).
  int32_t gender = 0;

  static const DataSchema<Ninja>& Schema();
};

}  // namespace game
