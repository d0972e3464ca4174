#include "tools/solve/Attempt.h"

#include <gtest/gtest.h>

#include "tools/solve/MissionSearch.h"

namespace solve {
namespace {

Schedule Plain(int squat, std::vector<Tuck> tucks = {}) {
  Schedule s;
  s.jumps.push_back({squat, false, std::move(tucks)});
  return s;
}

// The same schedule gives the same jump and the same steps, attempt after attempt in
// one process, and its replay ends with the mission met when the scenario driver plays it.
TEST(AttemptTest, RepeatsBitForBitAndItsReplayMeetsTheMission) {
  const Attempt attempt(0, 0, 0);  // land with exactly one flip
  const Outcome a = attempt.Play(Plain(26), true);
  const Outcome b = attempt.Play(Plain(26), true);
  ASSERT_TRUE(a.playable) << a.reason;
  EXPECT_TRUE(a.met);
  EXPECT_EQ(a.record.flipCount, 1);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.record.landDst, b.record.landDst);
  std::string why;
  EXPECT_TRUE(MissionSearch::Confirm(Attempt::Scenario(Plain(26), a), why)) << why;
}

// A crash is judged at the crash; a hold past the squat limit is a fall without a jump.
TEST(AttemptTest, JudgesCrashesAndTheFallOverHold) {
  Schedule hold = Plain(1);
  hold.jumps[0].hold = true;
  const Outcome fell = Attempt(0, 5, 5).Play(hold, false);
  EXPECT_TRUE(fell.met);
  EXPECT_FALSE(fell.record.hasJumped);
  EXPECT_FALSE(fell.record.isLand);
  const Outcome tuckedTooLong = Attempt(0, 4, 4).Play(Plain(18, {{33, 30}}), false);
  EXPECT_FALSE(tuckedTooLong.record.isLand);
  EXPECT_FALSE(tuckedTooLong.met);
}

// The replay of a failed mission does not pass for a met one.
TEST(AttemptTest, AReplayThatMissesIsNotConfirmed) {
  const Outcome twoFlipsWanted = Attempt(0, 4, 4).Play(Plain(26), true);
  ASSERT_TRUE(twoFlipsWanted.playable);
  EXPECT_FALSE(twoFlipsWanted.met);
  std::string why;
  EXPECT_FALSE(MissionSearch::Confirm(Attempt::Scenario(Plain(26), twoFlipsWanted), why));
  EXPECT_NE(why.find("mission"), std::string::npos);
}

// The mission about a worn weapon: the same jump misses without one and is met by a
// saved game that wears the weapon it owns.
TEST(AttemptTest, AWeaponInTheSavedGameIsWornOnTheJump) {
  const Attempt attempt(7, 4, 4);
  Schedule armed = Plain(28);
  armed.decoration = 8;
  const Outcome bare = attempt.Play(Plain(28), false);
  ASSERT_TRUE(bare.playable) << bare.reason;
  EXPECT_TRUE(bare.record.isLand);
  EXPECT_FALSE(bare.met);
  EXPECT_TRUE(attempt.Play(armed, false).met);
  EXPECT_EQ(Attempt::Prefs(armed)["CurDec"], 8);
}

}  // namespace
}  // namespace solve
