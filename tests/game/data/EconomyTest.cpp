/*
 * Tests for the player's saved economy: gold, characters, decorations, darts, skips, counters and
 * switches. A test seeds preference keys first and calls ReadEconomy() afterwards, because the
 * stored values are what the object starts from; results are then checked both on its getters and
 * in the keys it wrote. StartEngine() begins a new run within a test while the preferences
 * survive, so table-driven tests also call DeleteAll() to keep one row's data out of the next.
 * After a restart a new reference must be taken from ReadEconomy().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <climits>

#include "engine/core/Random.h"
#include "game/data/Economy.h"
#include "game/services/MsgCenter.h"
#include "tests/game/data/SavedGameFixture.h"

namespace game::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;
using Triples = std::vector<eng::DesktopHost::Triple>;

// Extends the saved-game fixture with a recorder for gold messages. It records nothing until a
// test calls ListenToGold(), so changes made before that call are not counted.
class EconomyTest : public SavedGameFixture {
 protected:
  // Records every "GoldChange" with the saved balance at the moment it arrives.
  void ListenToGold() {
    // The payload has to be an int: std::any_cast<int> throws std::bad_any_cast for another type.
    // The default of -1 tells a missing key from a saved balance of 0.
    MsgCenter::AddListener("GoldChange", this, [this](const std::any& a) {
      messages.push_back({std::any_cast<int>(a), prefs().GetInt("Gold", -1)});
    });
  }
  // Pairs the announced total with the stored balance at that moment, which makes the order of
  // announcing and saving visible. Spending 40 out of 40 records total 0 with savedWhenSent 40.
  struct GoldMessage {
    int total;
    int savedWhenSent;
  };
  // Kept in order of arrival; an empty list after a call proves that nothing was announced.
  std::vector<GoldMessage> messages;
};

// Takes its argument by value, so the caller's order is untouched. Used where the contents are
// fixed but the order is random.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// ---------------------------------------------------------------- gold

TEST_F(EconomyTest, SpendingMoreGoldThanOwnedIsRefusedSilently) {
  prefs().SetInt("Gold", 40);
  Economy& p = ReadEconomy();
  ListenToGold();
  // 40 - 50 would be negative, so the whole request is refused: balance, key and listeners all see
  // nothing.
  EXPECT_FALSE(p.AddGold(-50));
  EXPECT_EQ(p.gold(), 40);
  EXPECT_EQ(prefs().GetInt("Gold", -1), 40);
  EXPECT_TRUE(messages.empty());

  // Spending the exact balance is allowed, since 0 is still a valid amount.
  EXPECT_TRUE(p.AddGold(-40));
  EXPECT_EQ(p.gold(), 0);
  EXPECT_EQ(prefs().GetInt("Gold", -1), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].total, 0);
  // Listeners run before the balance is saved.
  EXPECT_EQ(messages[0].savedWhenSent, 40);
}

TEST_F(EconomyTest, GoldIsAddedAnnouncedAndKeptBelowTheIntegerLimit) {
  Economy& p = ReadEconomy();
  ListenToGold();
  EXPECT_TRUE(p.AddGold(25));
  // Adding 0 succeeds and is announced too, which is why two messages carry the same total of 25.
  EXPECT_TRUE(p.AddGold(0));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].total, 25);
  EXPECT_EQ(messages[1].total, 25);
  EXPECT_EQ(prefs().GetInt("Gold", -1), 25);

  // 25 + (INT_MAX - 25) lands exactly on the limit and is accepted. One more would overflow, so it
  // is refused and the message count stays at 3.
  EXPECT_TRUE(p.AddGold(INT_MAX - 25));
  EXPECT_FALSE(p.AddGold(1));
  EXPECT_EQ(p.gold(), INT_MAX);
  EXPECT_EQ(messages.size(), 3u);
}

// ---------------------------------------------------------------- characters

TEST_F(EconomyTest, CharacterArraysAreCutOrPaddedTo16) {
  // One stored text, the characters that must be owned after reading it, and the text the key must
  // hold afterwards.
  struct Case {
    const char* stored;
    std::vector<int> owned;
    // The key after wake-up: rewritten only when character 0 had to be added.
    const char* written;
  };
  // The first row has 20 entries: those at 16 to 19 are not read, yet they stay in the key because
  // character 0 is owned and nothing is rewritten. "0,1" lacks character 0, so it is added and the
  // key is written anew with 16 entries.
  const Case cases[] = {
      {"1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,1,1,1,1,1", {0, 5, 15}, "1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,1,1,1,1,1"},
      {"1,1,0", {0, 1}, "1,1,0"},
      {"0,1", {0, 1}, "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"", {0}, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
  };
  for (const Case& c : cases) {
    StartEngine();
    prefs().DeleteAll();
    prefs().SetString("CharacterUnlock", c.stored);
    Economy& p = ReadEconomy();
    // All 16 positions are checked, so entries missing from a short text must read as locked.
    for (int i = 0; i < 16; ++i) {
      const bool expected = std::find(c.owned.begin(), c.owned.end(), i) != c.owned.end();
      EXPECT_EQ(p.characterUnlock()[i], expected) << c.stored << " character " << i;
    }
    EXPECT_EQ(prefs().GetString("CharacterUnlock"), c.written) << c.stored;
  }
}

TEST_F(EconomyTest, UnlockChoicesFollowTheFixedOrder) {
  Economy& p = ReadEconomy();
  // The choice is the first locked character of a fixed order, not a random one. The second getter
  // looks only at characters 1 to 7 and the third only at 8 to 15.
  EXPECT_EQ(p.GetRandomUnlockNinja(), 2);
  EXPECT_EQ(p.GetRandomUnlockNinja1(), 2);
  EXPECT_EQ(p.GetRandomUnlockNinja2(), 12);
  p.UnlockCharacter(2);
  EXPECT_EQ(p.GetRandomUnlockNinja(), 6);
  EXPECT_EQ(p.GetRandomUnlockNinja1(), 6);
  EXPECT_EQ(p.GetRandomUnlockNinja2(), 12);
  EXPECT_EQ(prefs().GetString("CharacterUnlock"), "1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
  p.UnlockCharacter(12);
  EXPECT_EQ(p.GetRandomUnlockNinja(), 6);
  // With 12 gone the upper pool moves on to 10, while the overall choice is still 6 because 6
  // comes earlier in the order.
  EXPECT_EQ(p.GetRandomUnlockNinja2(), 10);
  EXPECT_EQ(p.unlockNinjaList2(), (std::vector<int>{8, 9, 10, 11, 13, 14, 15}));
}

TEST_F(EconomyTest, RandomUnlockHandsOutEveryCharacterInOrderThenNothing) {
  Economy& p = ReadEconomy();
  std::vector<int> handedOut;
  // Fifteen calls empty the list, since character 0 is owned from the start and is not handed out.
  for (int i = 0; i < 15; ++i) handedOut.push_back(p.RandomUnlockNinja());
  EXPECT_EQ(handedOut, (std::vector<int>{2, 6, 12, 4, 10, 5, 9, 15, 11, 1, 8, 7, 13, 3, 14}));
  // From here -1 means that no locked character is left, both overall and in each pool.
  EXPECT_EQ(p.RandomUnlockNinja(), -1);
  EXPECT_EQ(p.GetRandomUnlockNinja1(), -1);
  EXPECT_EQ(p.GetRandomUnlockNinja2(), -1);
  EXPECT_FALSE(p.hasUnlockNinja1());
  EXPECT_FALSE(p.hasUnlockNinja2());
  EXPECT_TRUE(p.GetUnlockArr1().empty());
  EXPECT_EQ(prefs().GetString("CharacterUnlock"), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
}

TEST_F(EconomyTest, UnlockingAnOwnedCharacterOnlyRewritesTheKey) {
  Economy& p = ReadEconomy();
  p.UnlockCharacter(3);
  // Removing the key makes the next write visible: the text can only come back if unlocking an
  // owned character saves again.
  prefs().DeleteKey("CharacterUnlock");
  p.UnlockCharacter(3);
  p.UnlockCharacter(0);
  EXPECT_EQ(prefs().GetString("CharacterUnlock"), "1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(p.unlockNinjaList1(), (std::vector<int>{1, 2, 4, 5, 6, 7}));

  // 16 is one past the last character and -1 lies before the first. Both are refused without
  // touching the key.
  LogCapture log;
  p.UnlockCharacter(16);
  p.UnlockCharacter(-1);
  EXPECT_EQ(prefs().GetString("CharacterUnlock"), "1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UnlockCharacter refused: there is no character 16"));
}

TEST_F(EconomyTest, UnlockArraysHoldEachLockedCharacterOfThePoolTwice) {
  // Leaves 2, 4 and 7 locked in the lower pool and nothing locked in the upper one.
  prefs().SetString("CharacterUnlock", "1,1,0,1,0,1,1,0,1,1,1,1,1,1,1,1");
  Economy& p = ReadEconomy();
  const std::vector<int> arr = p.GetUnlockArr1();
  ASSERT_EQ(arr.size(), 6u);
  // Each half is a complete shuffled set, so no character repeats before the others have appeared.
  // Sorting the halves removes the random order from the comparison.
  EXPECT_EQ(Sorted({arr.begin(), arr.begin() + 3}), (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(Sorted({arr.begin() + 3, arr.end()}), (std::vector<int>{2, 4, 7}));
  EXPECT_TRUE(p.GetUnlockArr2().empty());

  StartEngine();
  prefs().DeleteAll();
  Economy& fresh = ReadEconomy();
  // A new player has 1 to 7 locked, giving 7 * 2 = 14 entries, and 8 to 15 locked, giving 8 * 2 =
  // 16.
  EXPECT_EQ(fresh.GetUnlockArr1().size(), 14u);
  const std::vector<int> arr2 = fresh.GetUnlockArr2();
  ASSERT_EQ(arr2.size(), 16u);
  EXPECT_EQ(Sorted(arr2), (std::vector<int>{8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15}));
}

TEST_F(EconomyTest, UnlockArraysComeFromTheEnginesSeededGenerator) {
  auto arraysWithSeed = [this](uint64_t seed) {
    StartEngine();
    prefs().DeleteAll();
    Economy& p = ReadEconomy();
    // Seeded after the economy is read, so that draws made during start-up cannot shift the
    // sequence under test.
    eng::Random::InitState(seed);
    std::vector<int> both = p.GetUnlockArr1();
    const std::vector<int> second = p.GetUnlockArr2();
    both.insert(both.end(), second.begin(), second.end());
    return both;
  };
  EXPECT_EQ(arraysWithSeed(7), arraysWithSeed(7));
  // A different seed has to change the result; otherwise a fixed order would pass the check above
  // as well.
  EXPECT_NE(arraysWithSeed(7), arraysWithSeed(8));
}

TEST_F(EconomyTest, ChangingTheCharacterSendsItsFirstUseOnce) {
  Economy& p = ReadEconomy();
  // Character 3 is chosen twice but reported once. The event carries the index plus one, so
  // character 3 is sent as "4" and character 0 as "1".
  p.ChangeCharacter(3);
  p.ChangeCharacter(0);
  p.ChangeCharacter(3);
  EXPECT_EQ(p.curCharacter(), 3);
  EXPECT_EQ(p.curNinja(), Data::GetNinja(3));
  EXPECT_EQ(prefs().GetInt("CurCharacter", -1), 3);
  EXPECT_EQ(Analytics(), (Triples{{"Ninja", "firstUse", "4"}, {"Ninja", "firstUse", "1"}}));

  LogCapture log;
  p.ChangeCharacter(16);
  EXPECT_EQ(p.curCharacter(), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ChangeCharacter refused: there is no character 16"));
}

TEST_F(EconomyTest, FreeNinjasAndTheirPositions) {
  // Pairs a character with its position among the free ones 1, 2, 4 and 5; -1 marks a character
  // that is not free.
  const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, -1}, {4, 2}, {5, 3}, {6, -1}, {15, -1}};
  for (auto [index, position] : cases) {
    EXPECT_EQ(Economy::IsFreeNinja(index), position >= 0) << index;
    EXPECT_EQ(Economy::GetFreeNinjaIndex(index), position) << index;
  }
}

// ---------------------------------------------------------------- decorations

TEST_F(EconomyTest, UnlockDecCarriesTheDueDecorationAndMovesOn) {
  Economy& p = ReadEconomy();
  EXPECT_EQ(p.curUnlockDec(), 8);
  // One call does three things: it owns the due decoration, makes it the current one and advances
  // to the next due one. All three are saved.
  p.UnlockDec();
  EXPECT_EQ(p.curDec(), 8);
  EXPECT_EQ(p.decUnlock(), (std::vector<int>{8}));
  EXPECT_EQ(p.curUnlockDec(), 3);
  EXPECT_EQ(prefs().GetInt("CurDec", 0), 8);
  EXPECT_EQ(prefs().GetString("DecUnlock"), "8");
  EXPECT_EQ(prefs().GetInt("CurUnlockDec", 0), 3);
  p.UnlockDec();
  EXPECT_EQ(prefs().GetString("DecUnlock"), "8,3");
  // -1 is accepted as a current decoration. The lookup below defaults to 0, so the -1 must really
  // have been stored.
  p.ChangeDec(-1);
  EXPECT_EQ(prefs().GetInt("CurDec", 0), -1);
}

TEST_F(EconomyTest, NextUnlockDecSearchesTheOrderCyclically) {
  struct Case {
    const char* owned;
    int cur;
    int next;
  };
  // Each search starts after cur and skips owned entries. With only 3 and 4 not owned, 3 leads to
  // 4, and 4 wraps round to 3. An unknown 0 starts at the front, where 8 is owned and 3 follows,
  // whereas -1 is final.
  const Case cases[] = {
      {"8,3", 5, 2},
      {"8,3,5,2,6,1,7", 4, 4},  // the only one left comes round again
      {"8,3,5,2,6,1,7,4", 4, -1},
      {"8,5,2,6,1,7", 3, 4},  // 3 discarded ...
      {"8,5,2,6,1,7", 4, 3},  // ... and offered again after the wrap
      {"8", 0, 3},            // not in the order: searched from its start
      {"", -1, -1},           // none left stays none
  };
  for (const Case& c : cases) {
    StartEngine();
    prefs().DeleteAll();
    prefs().SetString("DecUnlock", c.owned);
    prefs().SetInt("CurUnlockDec", c.cur);
    Economy& p = ReadEconomy();
    p.NextUnlockDec();
    EXPECT_EQ(p.curUnlockDec(), c.next) << c.owned << " from " << c.cur;
    // The default of 99 is no valid answer, so a key that was not written cannot pass for the
    // expected -1.
    EXPECT_EQ(prefs().GetInt("CurUnlockDec", 99), c.next) << c.owned << " from " << c.cur;
  }
}

TEST_F(EconomyTest, UnlockDecWithNoneLeftChangesNothing) {
  prefs().SetString("DecUnlock", "8,3,5,2,6,1,7,4");
  prefs().SetInt("CurUnlockDec", -1);
  prefs().SetInt("CurDec", 6);
  Economy& p = ReadEconomy();
  // With -1 as the due decoration there is nothing to hand out, so the current one stays 6 and no
  // ninth entry is added.
  p.UnlockDec();
  EXPECT_EQ(p.curDec(), 6);
  EXPECT_EQ(p.decUnlock().size(), 8u);
  EXPECT_EQ(prefs().GetString("DecUnlock"), "8,3,5,2,6,1,7,4");
}

TEST_F(EconomyTest, TheProgressBarFillsTowardsEachDueCount) {
  struct Case {
    int passes;
    float cur;  // GetCurUnlockProgress(false)
    float pre;  // GetPreUnlockProgress()
    bool due;   // HasUnlockDec()
  };
  // The bar fills in steps of 3, 7, 7, 12, 12 and 12 passes, giving the due counts 3, 10, 17, 29,
  // 41 and 53. At 5 passes it shows (5 - 3) / 7 = 2/7, with 1/7 as the value before. One pass
  // after a due count it starts over from 0.
  const Case cases[] = {
      {1, 1 / 3.f, 0, false},       {2, 2 / 3.f, 1 / 3.f, false},    {3, 1, 2 / 3.f, true},    {4, 1 / 7.f, 0, false},
      {5, 2 / 7.f, 1 / 7.f, false}, {10, 1, 6 / 7.f, true},          {11, 1 / 7.f, 0, false},  {17, 1, 6 / 7.f, true},
      {18, 1 / 12.f, 0, false},     {19, 2 / 12.f, 1 / 12.f, false}, {29, 1, 11 / 12.f, true}, {30, 1 / 12.f, 0, false},
      {41, 1, 11 / 12.f, true},     {42, 1 / 12.f, 0, false},        {53, 1, 11 / 12.f, true},
  };
  Economy& p = ReadEconomy();
  int passes = 0;
  for (const Case& c : cases) {
    // The count carries over from row to row, so rows must be sorted by passes. Counts between the
    // rows are checked here too, which shows that a decoration is due only at the exact count.
    while (passes < c.passes) {
      p.AddPassLevelCount();
      ++passes;
      EXPECT_EQ(p.HasUnlockDec(),
                passes == 3 || passes == 10 || passes == 17 || passes == 29 || passes == 41 || passes == 53)
          << passes;
    }
    EXPECT_FLOAT_EQ(p.GetCurUnlockProgress(false), c.cur) << c.passes;
    EXPECT_FLOAT_EQ(p.GetPreUnlockProgress(), c.pre) << c.passes;
    EXPECT_EQ(p.HasUnlockDec(), c.due) << c.passes;
  }
  EXPECT_EQ(prefs().GetInt("PassLevelCount", 0), 53);
  // With true the same 53 passes give 11/12, where false gives a full bar.
  EXPECT_FLOAT_EQ(p.GetCurUnlockProgress(true), 11 / 12.f);
  // Zero and negative counts give an empty bar.
  EXPECT_FLOAT_EQ(Economy::UnlockProgress(0), 0);
  EXPECT_FLOAT_EQ(Economy::UnlockProgress(-1), 0);
}

TEST_F(EconomyTest, NoDecorationIsDueWhenNoneIsLeft) {
  // Three passes is a due count, so only the -1 below can make the answer false.
  prefs().SetInt("PassLevelCount", 3);
  prefs().SetInt("CurUnlockDec", -1);
  EXPECT_FALSE(ReadEconomy().HasUnlockDec());
}

// ---------------------------------------------------------------- darts

TEST_F(EconomyTest, DartsStayBetween0And3) {
  // The key is spelled "CurDrats" in the saved data; a test using another spelling would seed
  // nothing.
  prefs().SetInt("CurDrats", 3);
  Economy& p = ReadEconomy();
  EXPECT_FALSE(p.AddDarts(1));
  EXPECT_EQ(p.curDarts(), 3);
  EXPECT_TRUE(p.AddDarts(-3));
  EXPECT_EQ(p.curDarts(), 0);
  EXPECT_EQ(prefs().GetInt("CurDrats", -1), 0);
  EXPECT_FALSE(p.AddDarts(-1));
  // A request is refused whole, not trimmed: 0 + 4 exceeds 3, so no dart is added. INT_MIN must be
  // turned down as well.
  EXPECT_FALSE(p.AddDarts(4));
  EXPECT_FALSE(p.AddDarts(INT_MIN));
  EXPECT_EQ(prefs().GetInt("CurDrats", -1), 0);
  EXPECT_TRUE(p.AddDarts(3));
  EXPECT_EQ(prefs().GetInt("CurDrats", -1), 3);
  p.PlayDarts();
  EXPECT_FALSE(p.firstPlayDarts());
  EXPECT_EQ(prefs().GetInt("FirstPlayDarts", -1), 0);
}

TEST_F(EconomyTest, DartsCardsAreEightDistinctPositionsOfTheTable) {
  Economy& p = ReadEconomy();
  EXPECT_EQ(p.dartsCoins(), Economy::DARTS_COINS);
  const std::vector<int> all(Economy::DARTS_COINS.begin(), Economy::DARTS_COINS.end());
  for (int call = 0; call < 50; ++call) {
    const auto cards = p.GetDartsCoins();
    // The table is read after the call, because drawing cards reorders it and the cards are its
    // leading entries.
    const auto& table = p.dartsCoins();
    EXPECT_TRUE(std::equal(cards.begin(), cards.end(), table.begin()));
    // Shuffling may only permute the table. Comparing sorted copies catches a lost or doubled
    // value, and 50 calls let such a slip add up.
    EXPECT_EQ(Sorted({table.begin(), table.end()}), Sorted(all));
  }
}

TEST_F(EconomyTest, TheDartsTableKeepsItsShuffledOrderForTheNextCall) {
  Economy& p = ReadEconomy();
  eng::Random::InitState(11);
  const auto first = p.GetDartsCoins();
  // Resetting the seed makes the random draws identical, so a difference can only come from the
  // order the first call left behind.
  eng::Random::InitState(11);
  const auto second = p.GetDartsCoins();
  // The same draws over a table that starts in a different order.
  EXPECT_NE(first, second);
  // A new run starts from the fixed order again.
  StartEngine();
  EXPECT_EQ(ReadEconomy().dartsCoins(), Economy::DARTS_COINS);
  // With the fixed order and the same seed both restored, the first result has to come back
  // exactly.
  eng::Random::InitState(11);
  EXPECT_EQ(economy->GetDartsCoins(), first);
}

// ---------------------------------------------------------------- chests, skips, counters, switches

TEST_F(EconomyTest, SkipsNeverDropBelowZero) {
  Economy& p = ReadEconomy();
  EXPECT_FALSE(p.AddSkipCount(-1));
  // A refused change saves nothing, so the key does not even come into being.
  EXPECT_FALSE(prefs().HasKey("SkipCount"));
  EXPECT_TRUE(p.AddSkipCount(3));
  EXPECT_TRUE(p.AddSkipCount(-3));
  EXPECT_EQ(p.skipCount(), 0);
  EXPECT_EQ(prefs().GetInt("SkipCount", -1), 0);
  EXPECT_TRUE(p.skipFree());
  // The free skip is available at first; using it clears the flag and saves 0.
  p.UseSkipFree();
  EXPECT_FALSE(p.skipFree());
  EXPECT_EQ(prefs().GetInt("SkipFree", -1), 0);
}

TEST_F(EconomyTest, CountersCountAndStopAtTheIntegerLimit) {
  using Add = void (Economy::*)();
  using Get = int (Economy::*)() const;
  struct Case {
    const char* key;
    Add add;
    Get get;
  };
  // Each row ties a key to its own increment and getter through member pointers, so a counter that
  // writes another's key is noticed.
  const Case cases[] = {{"OpenChestCount", &Economy::OpenChest, &Economy::openChestCount},
                        {"NinjaUnlockCount", &Economy::AddNinjaUnlockCount, &Economy::ninjaUnlockCount},
                        {"PassLevelCount", &Economy::AddPassLevelCount, &Economy::passLevelCount},
                        {"UIDartsShowCount", &Economy::AddUIDartShowCount, &Economy::uiDartsShowCount},
                        {"UIChestShowCount", &Economy::AddUIChestShowCount, &Economy::uiChestShowCount},
                        {"UIDecShowCount", &Economy::AddUIDecShowCount, &Economy::uiDecShowCount}};
  for (const Case& c : cases) {
    StartEngine();
    prefs().DeleteAll();
    Economy& p = ReadEconomy();
    (p.*c.add)();
    (p.*c.add)();
    EXPECT_EQ((p.*c.get)(), 2) << c.key;
    EXPECT_EQ(prefs().GetInt(c.key, -1), 2) << c.key;

    // The limit is stored and then loaded by a new run, which avoids counting up to it. One more
    // step must leave INT_MAX in place, since signed overflow is undefined behaviour.
    prefs().SetInt(c.key, INT_MAX);
    StartEngine();
    Economy& q = ReadEconomy();
    (q.*c.add)();
    EXPECT_EQ((q.*c.get)(), INT_MAX) << c.key;
  }
}

TEST_F(EconomyTest, TheGainerSwitchTogglesAndRatingSticks) {
  Economy& p = ReadEconomy();
  p.ChangeGainer();
  EXPECT_TRUE(p.isGainer());
  EXPECT_EQ(prefs().GetInt("isGainer", -1), 1);
  p.ChangeGainer();
  EXPECT_FALSE(p.isGainer());
  EXPECT_EQ(prefs().GetInt("isGainer", -1), 0);
  // Rating is set, not toggled, so a second call leaves it true.
  p.Rated();
  p.Rated();
  EXPECT_TRUE(p.hasRated());
  EXPECT_EQ(prefs().GetInt("HasRated", -1), 1);
}

}  // namespace
}  // namespace game::test
