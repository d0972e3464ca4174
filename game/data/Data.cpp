#include "game/data/Data.h"

#include <string>

#include "engine/core/Log.h"
#include "game/data/DataReader.h"

namespace game {
namespace {

const char LEVEL_TABLE[] = "Level_B";
const char SIMPLE_LEVEL_TABLE[] = "Level_B_S";
const char OLD_LEVEL_TABLE[] = "Level";
const char NINJA_TABLE[] = "Ninja";
const char WEAPON_TABLE[] = "Weapon";

// A table that loads but is short would leave later look-ups silently empty; say so once.
template <class T>
void CheckRowCount(const std::shared_ptr<std::vector<T>>& list, const char* tableName, size_t expected) {
  if (list && list->size() != expected) {
    eng::Log::Warning(std::string("Data table ") + tableName + " holds " + std::to_string(list->size()) +
                      " rows, expected " + std::to_string(expected));
  }
}

}  // namespace

void Data::SetSimpleLevelProvider(SimpleLevelProvider provider) { sSimpleLevelProvider = std::move(provider); }

void Data::Init() { Init(sSimpleLevelProvider ? sSimpleLevelProvider() : false); }

void Data::Init(bool useSimpleLevel) {
  const char* levelTable = useSimpleLevel ? SIMPLE_LEVEL_TABLE : LEVEL_TABLE;
  auto levels = DataReader::LoadImportData<Level>(levelTable);
  CheckRowCount(levels, levelTable, LEVEL_ROW_COUNT);
  sLevelList = levels;

  auto oldLevels = DataReader::LoadImportData<Level>(OLD_LEVEL_TABLE);
  CheckRowCount(oldLevels, OLD_LEVEL_TABLE, LEVEL_ROW_COUNT);
  sLevelListA = oldLevels;

  auto ninjas = DataReader::LoadImportData<Ninja>(NINJA_TABLE);
  CheckRowCount(ninjas, NINJA_TABLE, NINJA_COUNT);
  sNinjaList = ninjas;

  auto weapons = DataReader::LoadImportData<Weapon>(WEAPON_TABLE);
  CheckRowCount(weapons, WEAPON_TABLE, Weapon::WEAPON_COUNT);
  sWeaponList = weapons;
}

void Data::Clear() {
  sLevelList.reset();
  sLevelListA.reset();
  sNinjaList.reset();
  sWeaponList.reset();
}

const Level* Data::LevelAt(const std::vector<Level>* list, const char* tableName, int scene, int level) {
  if (scene < 0 || scene >= STAGE_COUNT || level < 0 || level >= LEVELS_PER_STAGE) {
    eng::Log::Error("Wrong params : scene " + std::to_string(scene) + " level " + std::to_string(level));
    return nullptr;
  }
  // An absent table was reported when it failed to load.
  if (!list) return nullptr;
  const size_t row = static_cast<size_t>(level + scene * LEVELS_PER_STAGE);
  if (row >= list->size()) {
    eng::Log::Error(std::string(tableName) + " has no row " + std::to_string(row) + " for scene " +
                    std::to_string(scene) + " level " + std::to_string(level) + " (it holds " +
                    std::to_string(list->size()) + " rows)");
    return nullptr;
  }
  return &(*list)[row];
}

const Level* Data::GetLevel(int scene, int level) { return LevelAt(sLevelList.get(), "LevelList", scene, level); }

const Level* Data::GetLevelA(int scene, int level) { return LevelAt(sLevelListA.get(), "LevelListA", scene, level); }

const Weapon* Data::GetWeapon(int weaponID) {
  if (!sWeaponList) return nullptr;
  for (const Weapon& w : *sWeaponList) {
    if (w.id == weaponID) return &w;
  }
  return nullptr;
}

const Ninja* Data::GetNinja(int index) {
  if (!sNinjaList || index < 0 || static_cast<size_t>(index) >= sNinjaList->size()) return nullptr;
  return &(*sNinjaList)[index];
}

}  // namespace game
