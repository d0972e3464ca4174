// Node tags the game code compares against.
#pragma once

namespace game {

struct Tag {
  // Props a ninja can land on.
  static constexpr const char* LAND_OBJ = "LandObj";
};

}  // namespace game
