// The owner of the player's persistent progress: the level records, the economy and the
// run's one-time flags, behind one singleton. Every value is read at wake-up and every
// change is written to the preference store at once; LevelProgress and Economy hold the rules.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Registry.h"
#include "game/core/GlobalSingleton.h"
#include "game/data/Economy.h"
#include "game/data/LevelProgress.h"

namespace game {

// The class adds almost no rules of its own: level calls go to mProgress, economy calls to
// mEconomy, and just three start-up flags are kept here. InitOnAwake has to run before the getters
// reflect the saved game, and CoverFix after it, since the repair works on the records and the
// first-open flag read there.
class PrefsManager : public GlobalSingleton<PrefsManager> {
  ENG_COMPONENT(PrefsManager)
 public:
  // Limits and unlock orders are republished so that callers need to name this class alone; their
  // values are changed in LevelProgress and Economy, not here.
  static constexpr int MAX_STAGE = LevelProgress::MAX_STAGE;
  static constexpr int MAX_LEVEL = LevelProgress::MAX_LEVEL;
  static constexpr int MAX_CHARACTER = Economy::MAX_CHARACTER;
  static constexpr int MAX_DARTS = Economy::MAX_DARTS;
  static constexpr int DEC_COUNT = Economy::DEC_COUNT;
  static constexpr int DARTS_COIN_COUNT = Economy::DARTS_COIN_COUNT;
  static constexpr int DARTS_CARD_COUNT = Economy::DARTS_CARD_COUNT;
  // The type is deduced from Economy's declaration, so a change of it there needs no edit here.
  static constexpr auto FREE_NINJAS = Economy::FREE_NINJAS;
  static constexpr auto NINJA_UNLOCK_ORDER = Economy::NINJA_UNLOCK_ORDER;
  static constexpr auto NINJA_UNLOCK_POOL1 = Economy::NINJA_UNLOCK_POOL1;
  static constexpr auto NINJA_UNLOCK_POOL2 = Economy::NINJA_UNLOCK_POOL2;
  static constexpr auto DEC_UNLOCK_ORDER = Economy::DEC_UNLOCK_ORDER;
  static constexpr auto DARTS_COINS = Economy::DARTS_COINS;

  // ---- levels (LevelProgress) ----
  int curStage() const { return mProgress.curStage(); }
  int curLevel() const { return mProgress.curLevel(); }
  // Points to a const record, so callers cannot edit a level picked by stage and level.
  // ProgressRepair gets writable records because it works on LevelProgress directly.
  const LevelInfo* GetLevelInfo(int stage, int level) const { return mProgress.GetLevelInfo(stage, level); }
  // Assigning to a field through this reference changes memory alone. ProgressRepair follows the
  // same kind of edit with WriteLevelInfo to bring the record to the store.
  LevelInfo& curLevelInfo() { return mProgress.curLevelInfo(); }
  const LevelInfo& curLevelInfo() const { return mProgress.curLevelInfo(); }
  const Level* curLevelData() const { return mProgress.curLevelData(); }
  int curLevelID() const { return mProgress.curLevelID(); }
  // The scene and level select both a saved record and a table row. CoverFix opens the level after
  // this one when the record's best score already reaches the row's score2.
  LevelPos maxUnlockLevel() const { return mProgress.maxUnlockLevel(); }
  bool isLastUnlock() const { return mProgress.isLastUnlock(); }
  bool IsSceneUnlock(int stage) const { return mProgress.IsSceneUnlock(stage); }
  bool CanShowHint() const { return mProgress.CanShowHint(); }
  void UpdateCurLevelInfo() { mProgress.UpdateCurLevelInfo(); }
  void UnlockNextLevel() { mProgress.UnlockNextLevel(); }
  // Takes the level that was passed, not the one to open: CoverFix hands in the furthest unlocked
  // level to open its successor.
  void UnlockNextLevel(int stage, int level) { mProgress.UnlockNextLevel(stage, level); }
  void SetCurLevel(int stage, int level) { mProgress.SetCurLevel(stage, level); }
  void SetCurLevel(int level) { mProgress.SetCurLevel(level); }
  void TestEnterFinal() { mProgress.TestEnterFinal(); }
  // Start-up repair and migration (ProgressRepair), run once after the data tables are loaded.
  void CoverFix();

  // ---- flags ----
  // This run is the first launch of the installation.
  bool isFirstOpen() const { return mIsFirstOpen; }
  // CoverFix sets this mark anew from the furthest unlocked level, passing true only when that is
  // the final level of the last stage.
  bool hasEnterFinal() const { return mProgress.hasEnterFinal(); }
  // Tells that the migration of the stage 8 and 9 finals is settled. A first launch sets it
  // without migrating; while it is false, CoverFix tries the migration again at each later start.
  bool isNewB() const { return mProgress.isNewB(); }
  // Also becomes true once an older save has been through the old level set's migration, so it
  // does not tell a new installation from an old one; isFirstOpen() answers for the current run.
  bool isFirstInstall() const { return mProgress.isFirstInstall(); }
  // The attention dot of the main menu's character button; nothing sets it, it is only cleared.
  bool hasRedPoint() const { return mHasRedPoint; }
  bool hasPassed1_3() const { return mHasPassed1_3; }
  // Returns without a store write when the dot is already clear, so repeated calls cost nothing.
  void RemoveRedPoint();

  // ---- gold and characters (Economy) ----
  int gold() const { return mEconomy.gold(); }
  bool AddGold(int add) { return mEconomy.AddGold(add); }
  const std::array<bool, MAX_CHARACTER>& characterUnlock() const { return mEconomy.characterUnlock(); }
  int curCharacter() const { return mEconomy.curCharacter(); }
  const Ninja* curNinja() const { return mEconomy.curNinja(); }
  int ninjaUnlockCount() const { return mEconomy.ninjaUnlockCount(); }
  const std::vector<int>& unlockNinjaList1() const { return mEconomy.unlockNinjaList1(); }
  const std::vector<int>& unlockNinjaList2() const { return mEconomy.unlockNinjaList2(); }
  bool hasUnlockNinja1() const { return mEconomy.hasUnlockNinja1(); }
  bool hasUnlockNinja2() const { return mEconomy.hasUnlockNinja2(); }
  // Already part of the wake-up sequence, where it runs after the level records and before gold is
  // read.
  void InitCharacter() { mEconomy.InitCharacter(); }
  void UnlockCharacter(int index) { mEconomy.UnlockCharacter(index); }
  void ChangeCharacter(int id) { mEconomy.ChangeCharacter(id); }
  int GetRandomUnlockNinja() const { return mEconomy.GetRandomUnlockNinja(); }
  int GetRandomUnlockNinja1() const { return mEconomy.GetRandomUnlockNinja1(); }
  int GetRandomUnlockNinja2() const { return mEconomy.GetRandomUnlockNinja2(); }
  // Returned by value, so the caller may reorder or shorten the result freely; unlockNinjaList1()
  // and unlockNinjaList2() give const references instead.
  std::vector<int> GetUnlockArr1() const { return mEconomy.GetUnlockArr1(); }
  std::vector<int> GetUnlockArr2() const { return mEconomy.GetUnlockArr2(); }
  // Not const, unlike the GetRandom... pickers above: call those to choose a character without
  // changing the economy's state.
  int RandomUnlockNinja() { return mEconomy.RandomUnlockNinja(); }
  void AddNinjaUnlockCount() { mEconomy.AddNinjaUnlockCount(); }
  // Static, so it can be asked before the manager exists.
  static bool IsFreeNinja(int index) { return Economy::IsFreeNinja(index); }
  static int GetFreeNinjaIndex(int index) { return Economy::GetFreeNinjaIndex(index); }

  // ---- decorations (Economy) ----
  int curDec() const { return mEconomy.curDec(); }
  const std::vector<int>& decUnlock() const { return mEconomy.decUnlock(); }
  int curUnlockDec() const { return mEconomy.curUnlockDec(); }
  int passLevelCount() const { return mEconomy.passLevelCount(); }
  void ChangeDec(int id) { mEconomy.ChangeDec(id); }
  void UnlockDec() { mEconomy.UnlockDec(); }
  void NextUnlockDec() { mEconomy.NextUnlockDec(); }
  float GetCurUnlockProgress(bool isPre) const { return mEconomy.GetCurUnlockProgress(isPre); }
  float GetPreUnlockProgress() const { return mEconomy.GetPreUnlockProgress(); }
  // Works from the count passed in, so progress can be computed for a count other than the saved
  // one.
  static float UnlockProgress(int passCount) { return Economy::UnlockProgress(passCount); }
  void AddPassLevelCount() { mEconomy.AddPassLevelCount(); }
  bool HasUnlockDec() const { return mEconomy.HasUnlockDec(); }

  // ---- darts, chests, skips, counters, switches (Economy) ----
  int curDarts() const { return mEconomy.curDarts(); }
  bool firstPlayDarts() const { return mEconomy.firstPlayDarts(); }
  bool AddDarts(int count) { return mEconomy.AddDarts(count); }
  void PlayDarts() { mEconomy.PlayDarts(); }
  // Two lengths are in play: this returns a separate array of DARTS_CARD_COUNT amounts and is not
  // const, while dartsCoins() gives read access to an array of DARTS_COIN_COUNT.
  std::array<int, DARTS_CARD_COUNT> GetDartsCoins() { return mEconomy.GetDartsCoins(); }
  const std::array<int, DARTS_COIN_COUNT>& dartsCoins() const { return mEconomy.dartsCoins(); }
  int openChestCount() const { return mEconomy.openChestCount(); }
  void OpenChest() { mEconomy.OpenChest(); }
  int skipCount() const { return mEconomy.skipCount(); }
  bool skipFree() const { return mEconomy.skipFree(); }
  bool AddSkipCount(int i) { return mEconomy.AddSkipCount(i); }
  void UseSkipFree() { mEconomy.UseSkipFree(); }
  int uiDartsShowCount() const { return mEconomy.uiDartsShowCount(); }
  int uiChestShowCount() const { return mEconomy.uiChestShowCount(); }
  int uiDecShowCount() const { return mEconomy.uiDecShowCount(); }
  void AddUIDartShowCount() { mEconomy.AddUIDartShowCount(); }
  void AddUIChestShowCount() { mEconomy.AddUIChestShowCount(); }
  void AddUIDecShowCount() { mEconomy.AddUIDecShowCount(); }
  bool isGainer() const { return mEconomy.isGainer(); }
  void ChangeGainer() { mEconomy.ChangeGainer(); }
  bool hasRated() const { return mEconomy.hasRated(); }
  void Rated() { mEconomy.Rated(); }

 protected:
  void InitOnAwake() override;

 private:
  // Owned by value. CoverFix lends it by reference to a ProgressRepair that lives for that single
  // call.
  LevelProgress mProgress;
  Economy mEconomy;
  // InitOnAwake reads the key with a default of true and then stores false. With no key saved this
  // run sees true, and the next start reads the stored false; storing before reading would hide
  // the first launch.
  bool mIsFirstOpen = true;
  bool mHasRedPoint = false;
  bool mHasPassed1_3 = false;
};

}  // namespace game
