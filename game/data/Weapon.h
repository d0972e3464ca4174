// One weapon's row of the weapon table (weapons are also called decorations), and
// where each weapon sits on the ninja's back in play and in its preview.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/MathUtil.h"
#include "game/data/DataSchema.h"

namespace eng {
class Transform;
}

namespace game {

class Weapon {
 public:
  static constexpr int WEAPON_COUNT = 8;

  // 1-8; the model is "Game/Weapon/Weapon_" + two-digit id.
  int32_t id = 0;
  std::string name;

  // Placements by id - 1, fixed for the models (not part of the table).
  static const std::array<eng::Vec3, WEAPON_COUNT> gamePos;
  static const std::array<eng::Vec3, WEAPON_COUNT> gameAngle;
  static const std::array<eng::Vec3, WEAPON_COUNT> displayPos;
  static const std::array<eng::Vec3, WEAPON_COUNT> displayAngle;
  static const std::array<float, WEAPON_COUNT> scales;
  static const std::array<float, WEAPON_COUNT> displaySize;

  // Local position, Euler angles and uniform scale of a weapon node parented to the
  // ninja's upper spine. An unknown id is logged and leaves the transform as it is.
  static void SetGameWeapon(eng::Transform* transform, int id);
  // The same for the character screen's preview.
  static void SetDisplayWeapon(eng::Transform* transform, int id);
  // Orthographic size of the preview camera; 1 (logged) for an unknown id.
  static float GetDisplaySize(int id);

  static bool IsValidId(int id) { return id >= 1 && id <= WEAPON_COUNT; }
  static const DataSchema<Weapon>& Schema();
};

}  // namespace game
