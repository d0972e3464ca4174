// The owner of the player's persistent progress: level records, the current stage and
// level, gold, characters, decorations, reward counters and one-time flags. Every
// value is read at wake-up and every change is written to the preference store at once.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Registry.h"
#include "game/core/GlobalSingleton.h"
#include "game/data/Level.h"
#include "game/data/LevelInfo.h"
#include "game/data/Ninja.h"

namespace game {

// A (stage, level) position; the field names match those of a level row.
struct LevelPos {
  int scene = 0;
  int level = 0;
  bool operator==(const LevelPos& o) const { return scene == o.scene && level == o.level; }
  bool operator!=(const LevelPos& o) const { return !(*this == o); }
};

class PrefsManager : public GlobalSingleton<PrefsManager> {
  ENG_COMPONENT(PrefsManager)
 public:
  static constexpr int MAX_STAGE = 17;
  static constexpr int MAX_LEVEL = 7;
  static constexpr int MAX_CHARACTER = 16;
  static constexpr int MAX_DARTS = 3;
  static constexpr int DEC_COUNT = 8;
  static constexpr int DARTS_COIN_COUNT = 12;
  static constexpr int DARTS_CARD_COUNT = 8;

  // Characters whose locked card opens the locked-character popup.
  static constexpr std::array<int, 4> FREE_NINJAS = {1, 2, 4, 5};
  // The order in which unlock rewards hand out characters.
  static constexpr std::array<int, MAX_CHARACTER> NINJA_UNLOCK_ORDER = {0,  2,  6, 12, 4, 10, 5, 9,
                                                                        15, 11, 1, 8,  7, 13, 3, 14};
  // Pool 1 is the character screen's first page, pool 2 its second.
  static constexpr std::array<int, 8> NINJA_UNLOCK_POOL1 = {0, 1, 2, 3, 4, 5, 6, 7};
  static constexpr std::array<int, 8> NINJA_UNLOCK_POOL2 = {8, 9, 10, 11, 12, 13, 14, 15};
  // The order in which decorations (weapon ids) fall due.
  static constexpr std::array<int, DEC_COUNT> DEC_UNLOCK_ORDER = {8, 3, 5, 2, 6, 1, 7, 4};
  // The darts cards' gold values in their order at the start of every run.
  static constexpr std::array<int, DARTS_COIN_COUNT> DARTS_COINS = {5, 10, 10, 15, 15, 15, 30, 40, 50, 75, 100, 150};

  // ---- levels ----
  int curStage() const { return mCurStage; }
  int curLevel() const { return mCurLevel; }
  // The record of [stage, level]; null outside stages 0-16 and levels 0-6.
  const LevelInfo* GetLevelInfo(int stage, int level) const;
  // The results screen changes this record and then calls UpdateCurLevelInfo.
  LevelInfo& curLevelInfo() { return mLevelInfos[mCurStage][mCurLevel]; }
  const LevelInfo& curLevelInfo() const { return mLevelInfos[mCurStage][mCurLevel]; }
  // The current level's row of the level table; null while the table is absent.
  const Level* curLevelData() const;
  // curStage * 7 + curLevel + 1 (1-119).
  int curLevelID() const { return mCurStage * MAX_LEVEL + mCurLevel + 1; }
  // The furthest unlocked level counted on from the current stage.
  LevelPos maxUnlockLevel() const;
  // The level after the current one is still locked (false after the last final).
  bool isLastUnlock() const;
  bool IsSceneUnlock(int stage) const;
  // Stage 0's final level is current and its best score is below the pass mark.
  bool CanShowHint() const;

  void UpdateCurLevelInfo();
  // Unlocks the level after the current one; after a final, sends the stage's
  // completion events first.
  void UnlockNextLevel();
  // Unlocks the level after [stage, level]; no analytics.
  void UnlockNextLevel(int stage, int level);
  // A level is entered (game flow): writes both keys. Positions outside the game are refused.
  void SetCurLevel(int stage, int level);
  // A level starts inside its stage (level controller): writes the level, sends its start events.
  void SetCurLevel(int level);
  void TestEnterFinal();
  void RemoveRedPoint();
  // Start-up repair and migration, run once after the data tables are loaded.
  void CoverFix();

  // ---- flags ----
  bool isFirstOpen() const { return mIsFirstOpen; }
  bool hasEnterFinal() const { return mHasEnterFinal; }
  bool isNewB() const { return mIsNewB; }
  bool isFirstInstall() const { return mIsFirstInstall; }
  bool hasRedPoint() const { return mHasRedPoint; }
  bool hasPassed1_3() const { return mHasPassed1_3; }

  // ---- gold ----
  int gold() const { return mGold; }
  // Refused (false, nothing changes) when the balance would leave 0..INT32_MAX;
  // otherwise "GoldChange" goes out with the new balance and "Gold" is written.
  bool AddGold(int add);

  // ---- characters ----
  const std::array<bool, MAX_CHARACTER>& characterUnlock() const { return mCharacterUnlock; }
  int curCharacter() const { return mCurCharacter; }
  // The row of the current character; null while the character table is absent.
  const Ninja* curNinja() const;
  int ninjaUnlockCount() const { return mNinjaUnlockCount; }
  // The still-locked characters of each pool, ascending.
  const std::vector<int>& unlockNinjaList1() const { return mUnlockNinjaList1; }
  const std::vector<int>& unlockNinjaList2() const { return mUnlockNinjaList2; }
  bool hasUnlockNinja1() const { return !mUnlockNinjaList1.empty(); }
  bool hasUnlockNinja2() const { return !mUnlockNinjaList2.empty(); }

  void InitCharacter();
  void UnlockCharacter(int index);
  void ChangeCharacter(int id);
  // The first locked character in unlock order (-1 when all are owned), over all
  // characters or within one pool.
  int GetRandomUnlockNinja() const;
  int GetRandomUnlockNinja1() const;
  int GetRandomUnlockNinja2() const;
  // A pool's locked characters shuffled, then shuffled again independently, one after the other.
  std::vector<int> GetUnlockArr1() const;
  std::vector<int> GetUnlockArr2() const;
  // Unlocks GetRandomUnlockNinja() and returns it (-1 when all are owned).
  int RandomUnlockNinja();
  void AddNinjaUnlockCount();
  static bool IsFreeNinja(int index);
  static int GetFreeNinjaIndex(int index);

  // ---- decorations ----
  int curDec() const { return mCurDec; }
  const std::vector<int>& decUnlock() const { return mDecUnlock; }
  int curUnlockDec() const { return mCurUnlockDec; }
  int passLevelCount() const { return mPassLevelCount; }
  void ChangeDec(int id);
  // The due decoration becomes owned and carried, and the next one falls due.
  void UnlockDec();
  void NextUnlockDec();
  // Fill of the unlock-progress bar after this pass, or before it when isPre.
  float GetCurUnlockProgress(bool isPre) const;
  // The before-this-pass fill, empty right after a decoration fell due.
  float GetPreUnlockProgress() const;
  // The bar's fill for a pass count.
  static float UnlockProgress(int passCount);
  void AddPassLevelCount();
  // A decoration is due at this pass count (3, 10, 17, then every 12).
  bool HasUnlockDec() const;

  // ---- darts, chests, skips, counters, switches ----
  int curDarts() const { return mCurDarts; }
  bool firstPlayDarts() const { return mFirstPlayDarts; }
  // Refused when the count would leave 0-3.
  bool AddDarts(int count);
  void PlayDarts();
  // Shuffles the darts table in place and returns its first eight values.
  std::array<int, DARTS_CARD_COUNT> GetDartsCoins();
  const std::array<int, DARTS_COIN_COUNT>& dartsCoins() const { return mDartsCoins; }
  int openChestCount() const { return mOpenChestCount; }
  void OpenChest();
  int skipCount() const { return mSkipCount; }
  bool skipFree() const { return mSkipFree; }
  // Refused when the count would drop below 0.
  bool AddSkipCount(int i);
  void UseSkipFree();
  int uiDartsShowCount() const { return mUIDartsShowCount; }
  int uiChestShowCount() const { return mUIChestShowCount; }
  int uiDecShowCount() const { return mUIDecShowCount; }
  void AddUIDartShowCount();
  void AddUIChestShowCount();
  void AddUIDecShowCount();
  bool isGainer() const { return mIsGainer; }
  void ChangeGainer();
  bool hasRated() const { return mHasRated; }
  void Rated();

 protected:
  void InitOnAwake() override;

 private:
  static bool InRange(int stage, int level) {
    return stage >= 0 && stage < MAX_STAGE && level >= 0 && level < MAX_LEVEL;
  }
  void ReadLevelInfos();
  void ReadEconomy();
  void WriteLevelInfo(int stage, int level);
  // Steps shared by both unlock forms: the target exists, is locked, becomes unlocked.
  void UnlockLevel(int stage, int level);
  void SendStageCompletion();
  // Both return false when a needed row is missing, leaving the migration for the next
  // start. `rescaled` holds the stages whose final was already rescaled; each adds its own.
  bool MigrateNewB(std::vector<int>& rescaled);
  bool MigrateOldLevelSet(std::vector<int>& rescaled);
  void SetFlag(bool& flag, const char* key, bool value);
  // +1, stopping at INT32_MAX, and written.
  void Increment(int& counter, const char* key);
  void WriteCharacterUnlock();
  void RemoveFromPools(int index);

  LevelInfo mLevelInfos[MAX_STAGE][MAX_LEVEL];
  int mCurStage = 0;
  int mCurLevel = 0;

  bool mIsFirstOpen = true;
  bool mHasEnterFinal = false;
  bool mIsNewB = false;
  bool mIsFirstInstall = false;
  bool mHasRedPoint = false;
  bool mHasPassed1_3 = false;

  int mGold = 0;
  std::array<bool, MAX_CHARACTER> mCharacterUnlock{};
  int mCurCharacter = 0;
  std::vector<int> mUnlockNinjaList1;
  std::vector<int> mUnlockNinjaList2;
  int mNinjaUnlockCount = 0;

  int mCurDec = -1;
  std::vector<int> mDecUnlock;
  int mCurUnlockDec = DEC_UNLOCK_ORDER[0];
  int mPassLevelCount = 0;

  int mCurDarts = 0;
  bool mFirstPlayDarts = true;
  std::array<int, DARTS_COIN_COUNT> mDartsCoins = DARTS_COINS;
  int mOpenChestCount = 0;
  int mSkipCount = 0;
  bool mSkipFree = true;
  int mUIDartsShowCount = 0;
  int mUIChestShowCount = 0;
  int mUIDecShowCount = 0;
  bool mIsGainer = false;
  bool mHasRated = false;
};

}  // namespace game
