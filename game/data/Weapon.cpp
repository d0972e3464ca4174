/*
 * Positions a weapon node from a JSON resource of placements. Each public call looks up its id
 * through FindPlacement, which validates the whole entry before anything is applied, so a bad
 * entry leaves the transform as it was. The in-game pose is additionally turned to suit the
 * ninja's rig, while the display pose is used as stored.
 */
#include "game/data/Weapon.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

struct Placement {
  eng::Vec3 gamePos{0}, gameAngle{0}, displayPos{0}, displayAngle{0};
  float scale = 1, displaySize = 1;
};

// Components are written as they are read, so after a failure out may hold a mix of old and new
// values; callers must drop it when this returns false.
bool ReadVec3(const nlohmann::json& j, eng::Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadPose(const nlohmann::json& entry, const char* key, eng::Vec3& position, eng::Vec3& angles) {
  const auto it = entry.find(key);
  // The order of the tests matters: the entry must be found and be an object before its members
  // are looked up.
  return it != entry.end() && it->is_object() && it->contains("position") && it->contains("angles") &&
         ReadVec3((*it)["position"], position) && ReadVec3((*it)["angles"], angles);
}

bool ReadPlacement(const nlohmann::json& entry, Placement& p) {
  if (!entry.contains("scale") || !entry["scale"].is_number() || !entry.contains("displaySize") ||
      !entry["displaySize"].is_number()) {
    return false;
  }
  p.scale = entry["scale"].get<float>();
  p.displaySize = entry["displaySize"].get<float>();
  // Both poses are required even though a caller uses one, so an entry without a valid display
  // pose also fails in play.
  return ReadPose(entry, "game", p.gamePos, p.gameAngle) && ReadPose(entry, "display", p.displayPos, p.displayAngle);
}

// The placement of weapon `id`; false (logged under `what`) for an unknown id or a
// missing or malformed entry.
bool FindPlacement(int id, const char* what, Placement& out) {
  if (!Weapon::IsValidId(id)) {
    eng::Log::Error(std::string(what) + ": no weapon with id " + std::to_string(id));
    return false;
  }
  eng::Engine* engine = eng::Engine::Current();
  // Without a running engine doc is null, which ends in the same logged failure as a missing
  // resource.
  const auto doc = engine ? engine->resources().LoadJson(Weapon::PLACEMENTS) : nullptr;
  if (doc && doc->is_object() && doc->contains("weapons") && (*doc)["weapons"].is_array()) {
    for (const auto& entry : (*doc)["weapons"]) {
      // An entry without an id counts as 0, which no valid weapon has, and is passed over.
      if (entry.is_object() && entry.value("id", 0) == id) {
        if (ReadPlacement(entry, out)) return true;
        // The first entry with the id decides; a later duplicate is not tried when it is
        // malformed.
        break;
      }
    }
  }
  eng::Log::Error(std::string(what) + ": no placement for weapon " + std::to_string(id) + " in " + Weapon::PLACEMENTS);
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

void Weapon::SetGameWeapon(eng::Transform* transform, int id) {
  Placement p;
  if (!transform || !FindPlacement(id, "SetGameWeapon", p)) return;
  // The half turn about x keeps x and negates y and z, so position (1, 2, 3) becomes (1, -2, -3).
  // It stands on the left of the rotation so that it applies after the placement's own angles.
  Place(transform, RIG_TURN * p.gamePos, RIG_TURN * eng::math::Euler(p.gameAngle), p.scale);
}

void Weapon::SetDisplayWeapon(eng::Transform* transform, int id) {
  Placement p;
  if (!transform || !FindPlacement(id, "SetDisplayWeapon", p)) return;
  Place(transform, p.displayPos, eng::math::Euler(p.displayAngle), p.scale);
}

float Weapon::GetDisplaySize(int id) {
  Placement p;
  // p may be partly filled after a failure, so a fixed size is returned instead of p.displaySize.
  if (!FindPlacement(id, "GetDisplaySize", p)) return 1.0f;
  return p.displaySize;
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
