// The player's economy: gold, the characters and their unlock pools, the decorations and
// their pass-count schedule, darts, chests, skips, the reward screens' show counters and
// the two switches. Every change is written to its preference key at once.
#pragma once
#include <array>
#include <vector>

#include "game/data/Ninja.h"

namespace game {

class Economy {
 public:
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

  // ---- reading the saved game, in the order the store's wake-up reads it ----
  // "CharacterUnlock" (character 0 is made owned and written when it is not), the two
  // pools, "CurCharacter".
  void InitCharacter();
  // "Gold", "isGainer".
  void ReadGoldAndGainer();
  // "SkipCount", "SkipFree", "HasRated".
  void ReadSkipsAndRating();
  // The decorations, darts, chests and counters.
  void ReadRewards();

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

 private:
  void SetFlag(bool& flag, const char* key, bool value);
  // +1, stopping at INT32_MAX, and written.
  void Increment(int& counter, const char* key);
  void WriteCharacterUnlock();
  void RemoveFromPools(int index);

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
