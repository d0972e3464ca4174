// One weapon's row of the weapon table (weapons are also called decorations), and
// where each weapon sits on the ninja's back in play and in its preview.
#pragma once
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

  // Where each weapon sits on the ninja's upper spine in play ("game") and on the
  // character screen's model ("display"), its uniform scale in both, and the size of
  // its preview camera: one entry per id in this resource, read through the run's
  // resources (content/Game/Weapon/Placements.json).
  static constexpr const char* PLACEMENTS = "Game/Weapon/Placements";

  // Local position, Euler angles and uniform scale of a weapon node parented to the
  // ninja's upper spine. An unknown id, or a missing or malformed placement, is logged
  // and leaves the transform as it is.
  static void SetGameWeapon(eng::Transform* transform, int id);
  // The same for the character screen's preview.
  static void SetDisplayWeapon(eng::Transform* transform, int id);
  // Orthographic size of the preview camera; 1 (logged) for an unknown id.
  static float GetDisplaySize(int id);

  static bool IsValidId(int id) { return id >= 1 && id <= WEAPON_COUNT; }
  static const DataSchema<Weapon>& Schema();
};

}  // namespace game
