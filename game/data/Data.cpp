/*
 * Loads the level, character and weapon tables into storage tied to the running engine and answers
 * look-ups from it. Init picks one of two level tables, reads four tables in turn through
 * DataReader and stores each result, null included. The getters go through Find, so with no tables
 * they give null. Level look-ups share LevelAt, which turns a scene and level into a row; a
 * provider for the parameterless Init has to be registered before that call.
 */
#include "game/data/Data.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/CurrentLocal.h"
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
  // A null list is skipped because the loader has already logged why. A wrong count only warns:
  // the table is still stored, and LevelAt checks the real size on each look-up.
  if (list && list->size() != expected) {
    eng::Log::Warning(std::string("Data table ") + tableName + " holds " + std::to_string(list->size()) +
                      " rows, expected " + std::to_string(expected));
  }
}

}  // namespace

const Data::Tables* Data::Find() { return FindCurrentLocal<Tables>(); }

void Data::SetSimpleLevelProvider(SimpleLevelProvider provider) {
  // With no engine there is nowhere to keep the provider, so it is dropped without a message.
  if (Tables* t = CurrentLocal<Tables>()) t->simpleLevelProvider = std::move(provider);
}

void Data::Init() {
  const Tables* t = Find();
  // Calling an empty std::function throws, so the provider is tested first; without one the answer
  // is false, the normal level set.
  Init(t && t->simpleLevelProvider ? t->simpleLevelProvider() : false);
}

void Data::Init(bool useSimpleLevel) {
  Tables* tables = CurrentLocal<Tables>();
  if (!tables) {
    eng::Log::Error("No engine is running; the data tables are not loaded.");
    return;
  }
  const char* levelTable = useSimpleLevel ? SIMPLE_LEVEL_TABLE : LEVEL_TABLE;
  auto levels = DataReader::LoadImportData<Level>(levelTable);
  CheckRowCount(levels, levelTable, LEVEL_ROW_COUNT);
  // Stored even when null, so a failed reload clears the earlier table instead of leaving old rows
  // in use. The tables below follow the same rule.
  tables->levelList = levels;

  auto oldLevels = DataReader::LoadImportData<Level>(OLD_LEVEL_TABLE);
  CheckRowCount(oldLevels, OLD_LEVEL_TABLE, LEVEL_ROW_COUNT);
  tables->levelListA = oldLevels;

  auto ninjas = DataReader::LoadImportData<Ninja>(NINJA_TABLE);
  CheckRowCount(ninjas, NINJA_TABLE, NINJA_COUNT);
  tables->ninjaList = ninjas;

  auto weapons = DataReader::LoadImportData<Weapon>(WEAPON_TABLE);
  CheckRowCount(weapons, WEAPON_TABLE, Weapon::WEAPON_COUNT);
  tables->weaponList = weapons;
}

const std::vector<Level>* Data::LevelList() {
  const Tables* t = Find();
  return t ? t->levelList.get() : nullptr;
}

const std::vector<Level>* Data::LevelListA() {
  const Tables* t = Find();
  return t ? t->levelListA.get() : nullptr;
}

const std::vector<Ninja>* Data::NinjaList() {
  const Tables* t = Find();
  return t ? t->ninjaList.get() : nullptr;
}

const std::vector<Weapon>* Data::WeaponList() {
  const Tables* t = Find();
  return t ? t->weaponList.get() : nullptr;
}

const Level* Data::LevelAt(const std::vector<Level>* list, const char* tableName, int scene, int level) {
  // Both indices are checked separately because a bad level could still land on a real row: scene
  // 0 level 7 would give row 7, which is scene 1 level 0.
  if (scene < 0 || scene >= STAGE_COUNT || level < 0 || level >= LEVELS_PER_STAGE) {
    eng::Log::Error("Wrong params : scene " + std::to_string(scene) + " level " + std::to_string(level));
    return nullptr;
  }
  // An absent table was reported when it failed to load.
  if (!list) return nullptr;
  // Rows run scene by scene: scene 2 level 3 is row 3 + 2 * 7 = 17, and the last, scene 16 level
  // 6, is row 118.
  const size_t row = static_cast<size_t>(level + scene * LEVELS_PER_STAGE);
  if (row >= list->size()) {
    eng::Log::Error(std::string(tableName) + " has no row " + std::to_string(row) + " for scene " +
                    std::to_string(scene) + " level " + std::to_string(level) + " (it holds " +
                    std::to_string(list->size()) + " rows)");
    return nullptr;
  }
  return &(*list)[row];
}

const Level* Data::GetLevel(int scene, int level) { return LevelAt(LevelList(), "LevelList", scene, level); }

const Level* Data::GetLevelA(int scene, int level) { return LevelAt(LevelListA(), "LevelListA", scene, level); }

const Weapon* Data::GetWeapon(int weaponID) {
  const std::vector<Weapon>* weapons = WeaponList();
  if (!weapons) return nullptr;
  // Matches on the id held in the row, so weapon rows may stand in any order, unlike characters,
  // which GetNinja finds by position.
  for (const Weapon& w : *weapons) {
    if (w.id == weaponID) return &w;
  }
  return nullptr;
}

const Ninja* Data::GetNinja(int index) {
  const std::vector<Ninja>* ninjas = NinjaList();
  if (!ninjas || index < 0 || static_cast<size_t>(index) >= ninjas->size()) return nullptr;
  return &(*ninjas)[static_cast<size_t>(index)];
}

}  // namespace game
