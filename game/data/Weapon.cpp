#include "game/data/Weapon.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

bool CheckId(int id, const char* what) {
  if (Weapon::IsValidId(id)) return true;
  eng::Log::Error(std::string(what) + ": no weapon with id " + std::to_string(id));
  return false;
}

void Place(eng::Transform* transform, const eng::Vec3& position, const eng::Quat& rotation, float scale) {
  transform->SetLocalPosition(position);
  transform->SetLocalRotation(rotation);
  transform->SetLocalScale(eng::Vec3(scale));
}

// The in-game placements were made for a rig whose bones are turned half round their
// length against the ninja's (its upper spine's y and z point the other way); turning
// them by the same half turn puts the weapon on the ninja's back.
const eng::Quat RIG_TURN = eng::math::AngleAxis(180, eng::Vec3(1, 0, 0));

}  // namespace

const std::array<eng::Vec3, Weapon::WEAPON_COUNT> Weapon::gamePos = {{
    {-0.1341885f, 0, -0.09493438f},
    {-0.1341885f, 0, -0.09493438f},
    {-0.1341885f, 0, -0.09493438f},
    {-0.1363091f, 0, -0.1548969f},
    {-0.1341885f, 0, -0.09493438f},
    {-0.1366626f, 0, -0.1648906f},
    {-0.1341885f, 0, -0.09493438f},
    {-0.1341885f, 0, -0.09493438f},
}};

const std::array<eng::Vec3, Weapon::WEAPON_COUNT> Weapon::gameAngle = {{
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
    {0, 2.02536f, 90.00006f},
}};

const std::array<eng::Vec3, Weapon::WEAPON_COUNT> Weapon::displayPos = {{
    {-0.08843917f, -0.2066964f, 0},
    {-0.08843917f, -0.2066964f, 0},
    {-0.09687965f, -0.2559788f, -0.04538338f},
    {-0.1019464f, -0.2855479f, 0},
    {-0.08843917f, -0.2066964f, 0},
    {-0.08844185f, -0.2066959f, 0},
    {-0.08843917f, -0.2066964f, 0},
    {-0.08843917f, -0.2066964f, 0},
}};

const std::array<eng::Vec3, Weapon::WEAPON_COUNT> Weapon::displayAngle = {{
    {-70.9646f, 82.2048f, 10.49849f},
    {-70.9646f, 82.2048f, 10.49849f},
    {-82.21097f, 74.70419f, 3.764526f},
    {-70.9646f, 82.2048f, 10.49849f},
    {-70.9646f, 82.2048f, 10.49849f},
    {-62.61932f, 111.2971f, -22.28931f},
    {-70.9646f, 82.2048f, 10.49849f},
    {-70.9646f, 82.2048f, 10.49849f},
}};

const std::array<float, Weapon::WEAPON_COUNT> Weapon::scales = {{0.66f, 0.8f, 0.8f, 0.75f, 0.7f, 0.8f, 0.8f, 0.8f}};

const std::array<float, Weapon::WEAPON_COUNT> Weapon::displaySize = {{0.8f, 0.5f, 0.56f, 0.5f, 0.7f, 0.5f, 0.5f, 0.54f}};

void Weapon::SetGameWeapon(eng::Transform* transform, int id) {
  if (!transform || !CheckId(id, "SetGameWeapon")) return;
  Place(transform, RIG_TURN * gamePos[id - 1], RIG_TURN * eng::math::Euler(gameAngle[id - 1]), scales[id - 1]);
}

void Weapon::SetDisplayWeapon(eng::Transform* transform, int id) {
  if (!transform || !CheckId(id, "SetDisplayWeapon")) return;
  Place(transform, displayPos[id - 1], eng::math::Euler(displayAngle[id - 1]), scales[id - 1]);
}

float Weapon::GetDisplaySize(int id) {
  if (!CheckId(id, "GetDisplaySize")) return 1.0f;
  return displaySize[id - 1];
}

const DataSchema<Weapon>& Weapon::Schema() {
  using C = DataColumn<Weapon>;
  static const DataSchema<Weapon> schema("Weapon", {
                                                       C::Int("id", &Weapon::id),
                                                       C::Text("name", &Weapon::name),
                                                   });
  return schema;
}

}  // namespace game
