// The game's static tables, loaded once at start-up and read-only afterwards: the
// level thresholds and missions, the earlier level set, the characters and weapons.
// The tables belong to the running engine; with no engine there are none.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/data/Level.h"
#include "game/data/Ninja.h"
#include "game/data/Weapon.h"

namespace game {

class Data {
 public:
  static constexpr int STAGE_COUNT = 17;
  static constexpr int LEVELS_PER_STAGE = 7;
  static constexpr int LEVEL_ROW_COUNT = STAGE_COUNT * LEVELS_PER_STAGE;
  static constexpr int NINJA_COUNT = 16;

  // Answers whether the simple level set is in use; the game-flow controller
  // registers one so that Init() needs no argument.
  using SimpleLevelProvider = std::function<bool()>;
  static void SetSimpleLevelProvider(SimpleLevelProvider provider);

  // Loads, in order: the level list ("Level_B_S" for the simple set, else
  // "Level_B"), the earlier level list ("Level"), "Ninja" and "Weapon". A table that
  // cannot be loaded stays absent and its look-ups give null. With no engine nothing
  // loads (an error in the log).
  static void Init(bool useSimpleLevel);
  // Init with the registered provider's answer (the normal set without one).
  static void Init();

  // The tables; null while absent. Pointers into them stay valid until the next
  // Init or the end of the engine's run.
  static const std::vector<Level>* LevelList();
  static const std::vector<Level>* LevelListA();
  static const std::vector<Ninja>* NinjaList();
  static const std::vector<Weapon>* WeaponList();

  // Row level + scene * 7 of the level list for scene 0-16 and level 0-6. Outside
  // that range: the error "Wrong params : scene <scene> level <level>" and null.
  static const Level* GetLevel(int scene, int level);
  // The same over the earlier level set.
  static const Level* GetLevelA(int scene, int level);
  // The first weapon row with this id, or null.
  static const Weapon* GetWeapon(int weaponID);
  // The character at `index` in the character list, or null.
  static const Ninja* GetNinja(int index);

 private:
  static const Level* LevelAt(const std::vector<Level>* list, const char* tableName, int scene, int level);

  // The tables of one run.
  struct Tables {
    std::shared_ptr<const std::vector<Level>> levelList;
    std::shared_ptr<const std::vector<Level>> levelListA;
    std::shared_ptr<const std::vector<Ninja>> ninjaList;
    std::shared_ptr<const std::vector<Weapon>> weaponList;
    SimpleLevelProvider simpleLevelProvider;
  };
  // This run's tables if any were set; null otherwise.
  static const Tables* Find();
};

}  // namespace game
