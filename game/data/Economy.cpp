/*
 * Holds the player's balances, unlocks and reward counters in memory and writes changes to the
 * preferences. The Read methods and InitCharacter must fill the members first, since later writes
 * come from memory and would otherwise replace saved values with defaults. Amounts that would
 * leave their range are refused whole. The two pools of locked characters are derived from the
 * ownership array and change with it. Decorations follow the pass count: HasUnlockDec tells when
 * one is due, UnlockDec hands it out and NextUnlockDec picks the following one.
 */
#include "game/data/Economy.h"

#include <algorithm>
#include <any>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/data/Data.h"
#include "game/data/PrefsKey.h"
#include "game/data/PrefsStore.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/MsgCenter.h"
#include "game/services/Tools.h"

namespace game {
namespace {
constexpr const char* GOLD_CHANGE = "GoldChange";

eng::Prefs& Store() { return eng::Engine::Current()->prefs(); }

template <class List>
bool Contains(const List& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool ValidCharacter(int index) { return index >= 0 && index < Economy::MAX_CHARACTER; }

// The fixed unlock order decides, not the list's own: with all of pool 2 locked the result is 12,
// not 8.
int FirstInOrderOf(const std::vector<int>& locked) {
  for (int c : Economy::NINJA_UNLOCK_ORDER) {
    if (Contains(locked, c)) return c;
  }
  return -1;
}

// Each entry comes twice, and all of them appear once before the second round starts: three locked
// characters give six values. The pools themselves keep their order, as copies are shuffled.
std::vector<int> TwiceShuffled(const std::vector<int>& list) {
  std::vector<int> first = list;
  std::vector<int> second = list;
  Tools::Shuffle(first);
  Tools::Shuffle(second);
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
}  // namespace

// ---------------------------------------------------------------- saved game

void Economy::ReadGoldAndGainer() {
  mGold = PrefsStore::ReadInt(PrefsKey::GOLD, 0, 0);
  mIsGainer = PrefsStore::ReadBool(PrefsKey::IS_GAINER, false);
}

void Economy::ReadSkipsAndRating() {
  mSkipCount = PrefsStore::ReadInt(PrefsKey::SKIP_COUNT, 0, 0);
  mSkipFree = PrefsStore::ReadBool(PrefsKey::SKIP_FREE, true);
  mHasRated = PrefsStore::ReadBool(PrefsKey::HAS_RATED, false);
}

void Economy::ReadRewards() {
  using S = PrefsStore;
  mCurDec = S::ReadInt(PrefsKey::CUR_DEC, -1, -1, DEC_COUNT);
  mDecUnlock = S::ReadIntList(PrefsKey::DEC_UNLOCK);
  // -1 is a real stored value here: NextUnlockDec writes it once every decoration is owned.
  mCurUnlockDec = S::ReadInt(PrefsKey::CUR_UNLOCK_DEC, DEC_UNLOCK_ORDER[0], -1, DEC_COUNT);
  mCurDarts = S::ReadInt(PrefsKey::CUR_DRATS, 0, 0, MAX_DARTS);
  mFirstPlayDarts = S::ReadBool(PrefsKey::FIRST_PLAY_DARTS, true);
  mOpenChestCount = S::ReadInt(PrefsKey::OPEN_CHEST_COUNT, 0, 0);
  mNinjaUnlockCount = S::ReadInt(PrefsKey::NINJA_UNLOCK_COUNT, 0, 0);
  mPassLevelCount = S::ReadInt(PrefsKey::PASS_LEVEL_COUNT, 0, 0);
  mUIDartsShowCount = S::ReadInt(PrefsKey::UI_DARTS_SHOW_COUNT, 0, 0);
  mUIChestShowCount = S::ReadInt(PrefsKey::UI_CHEST_SHOW_COUNT, 0, 0);
  mUIDecShowCount = S::ReadInt(PrefsKey::UI_DEC_SHOW_COUNT, 0, 0);
}

void Economy::SetFlag(bool& flag, const char* key, bool value) {
  flag = value;
  Tools::SetBool(key, value);
}

void Economy::Increment(int& counter, const char* key) {
  // At INT_MAX another ++ would be signed overflow, so the counter stays put; the unchanged value
  // is still written.
  if (counter < INT_MAX) ++counter;
  Store().SetInt(key, counter);
}

// ---------------------------------------------------------------- gold

bool Economy::AddGold(int add) {
  // Summed in 64 bits so that the range test sees the true total: 2147483647 plus 1 is refused
  // rather than overflowing.
  const int64_t total = static_cast<int64_t>(mGold) + add;
  if (total < 0 || total > INT32_MAX) return false;
  mGold = static_cast<int>(total);
  // mGold is already updated, so a handler that calls gold() reads the new balance. The payload is
  // an int.
  MsgCenter::SendMsg(GOLD_CHANGE, std::any(mGold));
  Store().SetInt(PrefsKey::GOLD, mGold);
  return true;
}

// ---------------------------------------------------------------- characters

void Economy::InitCharacter() {
  const std::vector<bool> owned = PrefsStore::ReadBoolArr(PrefsKey::CHARACTER_UNLOCK, MAX_CHARACTER);
  std::copy(owned.begin(), owned.end(), mCharacterUnlock.begin());
  // Character 0 must be owned before the pools are built below, or pool 1 would list it as locked.
  if (!mCharacterUnlock[0]) {
    mCharacterUnlock[0] = true;
    WriteCharacterUnlock();
  }
  // Cleared first so that a second call rebuilds the pools instead of appending duplicates.
  mUnlockNinjaList1.clear();
  mUnlockNinjaList2.clear();
  for (int i = 0; i < MAX_CHARACTER; ++i) {
    if (mCharacterUnlock[i]) continue;
    (Contains(NINJA_UNLOCK_POOL1, i) ? mUnlockNinjaList1 : mUnlockNinjaList2).push_back(i);
  }
  mCurCharacter = PrefsStore::ReadInt(PrefsKey::CUR_CHARACTER, 0, 0, MAX_CHARACTER - 1);
}

void Economy::WriteCharacterUnlock() {
  Tools::SetBoolArr(PrefsKey::CHARACTER_UNLOCK, std::vector<bool>(mCharacterUnlock.begin(), mCharacterUnlock.end()));
}

// A character sits in at most one pool, so the second is searched only when the first had no
// match. One already owned is in neither.
void Economy::RemoveFromPools(int index) {
  auto drop = [index](std::vector<int>& list) {
    auto it = std::find(list.begin(), list.end(), index);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  };
  if (!drop(mUnlockNinjaList1)) drop(mUnlockNinjaList2);
}

void Economy::UnlockCharacter(int index) {
  if (!ValidCharacter(index)) {
    eng::Log::Error("UnlockCharacter refused: there is no character " + std::to_string(index));
    return;
  }
  RemoveFromPools(index);
  mCharacterUnlock[index] = true;
  WriteCharacterUnlock();
}

void Economy::ChangeCharacter(int id) {
  if (!ValidCharacter(id)) {
    eng::Log::Error("ChangeCharacter refused: there is no character " + std::to_string(id));
    return;
  }
  mCurCharacter = id;
  Store().SetInt(PrefsKey::CUR_CHARACTER, id);
  // The event numbers characters from 1, so character 0 is reported as 1.
  Flurry::LogOnceEvent(FlurryKey::NINJA, FlurryKey::FIRST_USE, id + 1);
}

const Ninja* Economy::curNinja() const { return Data::GetNinja(mCurCharacter); }

// Nothing random happens: with only 0 and 2 owned the answer is 6 every time.
int Economy::GetRandomUnlockNinja() const {
  for (int c : NINJA_UNLOCK_ORDER) {
    if (!mCharacterUnlock[c]) return c;
  }
  return -1;
}

int Economy::GetRandomUnlockNinja1() const { return FirstInOrderOf(mUnlockNinjaList1); }
int Economy::GetRandomUnlockNinja2() const { return FirstInOrderOf(mUnlockNinjaList2); }
std::vector<int> Economy::GetUnlockArr1() const { return TwiceShuffled(mUnlockNinjaList1); }
std::vector<int> Economy::GetUnlockArr2() const { return TwiceShuffled(mUnlockNinjaList2); }

int Economy::RandomUnlockNinja() {
  const int chosen = GetRandomUnlockNinja();
  if (chosen >= 0) UnlockCharacter(chosen);
  return chosen;
}

void Economy::AddNinjaUnlockCount() { Increment(mNinjaUnlockCount, PrefsKey::NINJA_UNLOCK_COUNT); }

bool Economy::IsFreeNinja(int index) { return Contains(FREE_NINJAS, index); }

// The position within FREE_NINJAS: 4 gives 2, and 3 gives -1.
int Economy::GetFreeNinjaIndex(int index) {
  auto it = std::find(FREE_NINJAS.begin(), FREE_NINJAS.end(), index);
  return it == FREE_NINJAS.end() ? -1 : static_cast<int>(it - FREE_NINJAS.begin());
}

// ---------------------------------------------------------------- decorations

void Economy::ChangeDec(int id) {
  mCurDec = id;
  Store().SetInt(PrefsKey::CUR_DEC, id);
}

void Economy::UnlockDec() {
  // With none left (-1) there is nothing to hand out; -1 must not enter the owned list.
  if (mCurUnlockDec <= 0) return;
  ChangeDec(mCurUnlockDec);
  if (!Contains(mDecUnlock, mCurUnlockDec)) {
    mDecUnlock.push_back(mCurUnlockDec);
    Tools::SetList(PrefsKey::DEC_UNLOCK, mDecUnlock);
  }
  // Must follow the push above: the wrapping search ends on the current decoration and would pick
  // it again if it were the last one not yet listed as owned.
  NextUnlockDec();
}

void Economy::NextUnlockDec() {
  if (mCurUnlockDec < 0) return;
  auto at = std::find(DEC_UNLOCK_ORDER.begin(), DEC_UNLOCK_ORDER.end(), mCurUnlockDec);
  const int a = at == DEC_UNLOCK_ORDER.end() ? -1 : static_cast<int>(at - DEC_UNLOCK_ORDER.begin());
  int next = -1;
  // The search wraps, so a discarded decoration comes round again.
  for (int k = 1; k <= DEC_COUNT; ++k) {
    // From decoration 4 at index 7, k = 1 gives (7 + 1) % 8 = 0, decoration 8. An id missing from
    // the order has a = -1, so its search starts at index 0.
    const int candidate = DEC_UNLOCK_ORDER[(a + k) % DEC_COUNT];
    if (!Contains(mDecUnlock, candidate)) {
      next = candidate;
      break;
    }
  }
  mCurUnlockDec = next;
  Store().SetInt(PrefsKey::CUR_UNLOCK_DEC, next);
}

float Economy::UnlockProgress(int k) {
  // Before any pass the bar is empty.
  if (k <= 0) return 0.0f;
  // The bar fills once per decoration: passes 1-3 in thirds, 4-10 and 11-17 in sevenths. Pass 10
  // gives 7/7 and pass 11 starts again at 1/7.
  if (k < 4) return static_cast<float>(k) / 3.0f;
  if (k <= 10) return static_cast<float>(k - 3) / 7.0f;
  if (k <= 17) return static_cast<float>(k - 10) / 7.0f;
  // 18 gives 1/12, 29 gives (11 + 1)/12 = 1 and 30 is back at 1/12, in step with HasUnlockDec.
  return static_cast<float>((k - 18) % 12 + 1) / 12.0f;
}

float Economy::GetCurUnlockProgress(bool isPre) const {
  return UnlockProgress(isPre ? mPassLevelCount - 1 : mPassLevelCount);
}

float Economy::GetPreUnlockProgress() const {
  const int k = mPassLevelCount;
  // These are the first passes of a new bar. At 4 the previous fill would be 3/3, so 0 is returned
  // and the bar runs from 0 to 1/7.
  const bool justFellDue = k == 1 || k == 4 || k == 11 || k == 18 || (k > 18 && (k - 18) % 12 == 0);
  return justFellDue ? 0.0f : GetCurUnlockProgress(true);
}

void Economy::AddPassLevelCount() { Increment(mPassLevelCount, PrefsKey::PASS_LEVEL_COUNT); }

bool Economy::HasUnlockDec() const {
  if (mCurUnlockDec <= 0) return false;
  const int k = mPassLevelCount;
  // The count decides, so at 3 this stays true after UnlockDec while another decoration is left,
  // until the next pass is counted.
  return k == 3 || k == 10 || k == 17 || (k > 17 && (k - 17) % 12 == 0);
}

// ---------------------------------------------------------------- darts, chests, skips

bool Economy::AddDarts(int count) {
  // Refused, not cut to the limit: 2 darts plus 2 is 4, so the count stays 2. A negative count
  // spends darts.
  const int64_t total = static_cast<int64_t>(mCurDarts) + count;
  if (total < 0 || total > MAX_DARTS) return false;
  mCurDarts = static_cast<int>(total);
  Store().SetInt(PrefsKey::CUR_DRATS, mCurDarts);
  return true;
}

void Economy::PlayDarts() { SetFlag(mFirstPlayDarts, PrefsKey::FIRST_PLAY_DARTS, false); }

std::array<int, Economy::DARTS_CARD_COUNT> Economy::GetDartsCoins() {
  // The shuffled order is copied back, so the next call shuffles it further. Four of the twelve
  // values are left undealt each time.
  std::vector<int> table(mDartsCoins.begin(), mDartsCoins.end());
  Tools::Shuffle(table);
  std::copy(table.begin(), table.end(), mDartsCoins.begin());
  std::array<int, DARTS_CARD_COUNT> cards{};
  std::copy_n(mDartsCoins.begin(), DARTS_CARD_COUNT, cards.begin());
  return cards;
}

void Economy::OpenChest() { Increment(mOpenChestCount, PrefsKey::OPEN_CHEST_COUNT); }

bool Economy::AddSkipCount(int i) {
  const int64_t total = static_cast<int64_t>(mSkipCount) + i;
  if (total < 0 || total > INT32_MAX) return false;
  mSkipCount = static_cast<int>(total);
  Store().SetInt(PrefsKey::SKIP_COUNT, mSkipCount);
  return true;
}

void Economy::UseSkipFree() { SetFlag(mSkipFree, PrefsKey::SKIP_FREE, false); }

// ---------------------------------------------------------------- counters and switches

void Economy::AddUIDartShowCount() { Increment(mUIDartsShowCount, PrefsKey::UI_DARTS_SHOW_COUNT); }
void Economy::AddUIChestShowCount() { Increment(mUIChestShowCount, PrefsKey::UI_CHEST_SHOW_COUNT); }
void Economy::AddUIDecShowCount() { Increment(mUIDecShowCount, PrefsKey::UI_DEC_SHOW_COUNT); }
// A toggle, unlike the other switches here, which are set to one fixed value.
void Economy::ChangeGainer() { SetFlag(mIsGainer, PrefsKey::IS_GAINER, !mIsGainer); }
void Economy::Rated() { SetFlag(mHasRated, PrefsKey::HAS_RATED, true); }

}  // namespace game
