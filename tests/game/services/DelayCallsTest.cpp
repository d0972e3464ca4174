/*
 * Schedules callbacks through Tools and runs engine frames to see when, how often and in what
 * order they fire. Tools hands the timers to the current DelayCalls, which a ticker node in the
 * run-wide scene advances, so timers end when that node or the engine goes. Tagged timers can be
 * asked about and cancelled by name; untagged ones can only be counted or cancelled all together.
 * Times are kept a little off the due moments, such as 0.45 s and 0.55 s around 0.5 s, so that
 * frame rounding cannot decide a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/services/DelayCallTicker.h"
#include "game/services/DelayCalls.h"
#include "game/services/Tools.h"
#include "support/EngineFixture.h"

using game::DelayCalls;
using game::Tools;

namespace {

class DelayCallsTest : public ::testing::Test {
 protected:
  void SetUp() override { fx.Start(); }
  // Runs frames of 1/60 s until `seconds` of real time have passed.
  void Run(float seconds) { fx.engine->Run(seconds); }
  testsupport::EngineFixture fx;
};

TEST_F(DelayCallsTest, ADelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  float at = -1;
  Tools::DelayCall([&] { ++calls, at = eng::Time::time(); }, 0.5f);
  Run(0.45f);
  EXPECT_EQ(calls, 0);
  Run(0.1f);
  EXPECT_EQ(calls, 1);
  // A call runs in the first frame that reaches its due time, so it may be late by up to one
  // frame. The extra 1e-4 absorbs float error.
  EXPECT_NEAR(at, 0.5f, 1.0f / 60 + 1e-4);
  Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(DelayCalls::Current()->size(), 0u);
}

TEST_F(DelayCallsTest, RepeatedCallsRunTheirLoopCount) {
  struct Case {
    int loops;
    int expected;  // calls after 1.05 s at a 0.1 s interval
  };
  // A loop count of 0 still runs once, and -1 repeats without end: within 1.05 s it fires at 0.1,
  // 0.2 and so on up to 1.0, ten times.
  for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-1, 10}}) {
    // Drops whatever an earlier case may have left, so the untagged count belongs to this case
    // alone.
    Tools::CancelDelayCalls();
    int calls = 0;
    // The 99 must have no effect. If it held back the first call, none would arrive within 1.05 s.
    Tools::RepeatCall([&] { ++calls; }, 0.1f, 99.0f, c.loops);
    Run(1.05f);
    EXPECT_EQ(calls, c.expected) << "loops " << c.loops;
    EXPECT_EQ(DelayCalls::Current()->untaggedCount(), c.loops < 0 ? 1u : 0u) << "loops " << c.loops;
  }
}

TEST_F(DelayCallsTest, UnscaledCallsRunWhileTheGameIsPaused) {
  eng::Time::SetTimeScale(0);
  int scaled = 0, unscaled = 0;
  Tools::DelayCall([&] { ++scaled; }, 0.2f);
  Tools::RepeatCall([&] { ++unscaled; }, 0.2f, 0, 2, true);
  Run(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 2);
  eng::Time::SetTimeScale(1);
  // The paused second did not count towards the scaled call, which needs its full 0.2 s after the
  // game resumes.
  Run(0.25f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(DelayCallsTest, ScaledCallsFollowTheTimeScale) {
  eng::Time::SetTimeScale(0.5f);
  int calls = 0;
  Tools::DelayCall([&] { ++calls; }, 0.5f);
  // At half speed 0.5 s of game time takes 1 s of real time: 0.9 s gives 0.45 and the call is not
  // due, 1.1 s gives 0.55 and it is.
  Run(0.9f);
  EXPECT_EQ(calls, 0);
  Run(0.2f);
  EXPECT_EQ(calls, 1);
  eng::Time::SetTimeScale(1);
}

TEST_F(DelayCallsTest, ATaggedCallKeepsItsTagUntilItHasRun) {
  bool presentInside = false;
  // The tag is released after the callback returns, so the callback still finds itself registered.
  EXPECT_TRUE(Tools::DelayCall("hint", [&] { presentInside = Tools::IsDelayCalling("hint"); }, 0.2f));
  EXPECT_TRUE(Tools::IsDelayCalling("hint"));
  EXPECT_FALSE(Tools::IsDelayCalling("other"));
  Run(0.3f);
  EXPECT_TRUE(presentInside);
  EXPECT_FALSE(Tools::IsDelayCalling("hint"));
}

TEST_F(DelayCallsTest, ATaggedRepeatDropsItsTagWhenItsLoopsComplete) {
  int calls = 0;
  Tools::RepeatCall("blink", [&] { ++calls; }, 0.1f, 0, 3);
  // Calls fall at 0.1 and 0.2 s. The third, at 0.3 s, comes in the next run and takes the tag with
  // it.
  Run(0.25f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(Tools::IsDelayCalling("blink"));
  Run(0.1f);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(Tools::IsDelayCalling("blink"));
}

TEST_F(DelayCallsTest, ATagAlreadyRunningIsNotRegisteredAgain) {
  eng::LogCapture log;
  std::vector<int> order;
  EXPECT_TRUE(Tools::DelayCall("once", [&] { order.push_back(1); }, 0.2f));
  // The refused call has the shorter delay, so it would show up first in the order if it had
  // replaced or joined the running one.
  EXPECT_FALSE(Tools::DelayCall("once", [&] { order.push_back(2); }, 0.1f));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "once"));
  Run(0.5f);
  EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(DelayCallsTest, CancellingATagDropsOnlyThatTimerWithoutCallingIt) {
  int tagged = 0, other = 0, untagged = 0;
  Tools::DelayCall("a", [&] { ++tagged; }, 0.2f);
  Tools::DelayCall("b", [&] { ++other; }, 0.2f);
  Tools::DelayCall([&] { ++untagged; }, 0.2f);
  Tools::CancelDelayCalls("a");
  // Cancelling an unknown tag changes nothing.
  Tools::CancelDelayCalls("missing");
  EXPECT_FALSE(Tools::IsDelayCalling("a"));
  Run(0.3f);
  EXPECT_EQ(tagged, 0);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(untagged, 1);
}

TEST_F(DelayCallsTest, CancellingEverythingEmptiesBothCollections) {
  int calls = 0;
  Tools::DelayCall("a", [&] { ++calls; }, 0.2f);
  Tools::RepeatCall([&] { ++calls; }, 0.1f, 0, -1);
  Tools::CancelDelayCalls();
  EXPECT_EQ(DelayCalls::Current()->size(), 0u);
  Run(0.5f);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayCallsTest, ACallbackMayScheduleAndCancelOtherTimers) {
  std::vector<std::string> seen;
  // Fires at 0.1 s, in time to cancel the victim due at 0.3 s, and its follow-up comes at about
  // 0.2 s. Changing the timers from inside a callback must not upset the tick in progress.
  Tools::DelayCall("stopper", [&] {
    seen.push_back("stopper");
    Tools::CancelDelayCalls("victim");
    Tools::DelayCall([&] { seen.push_back("follow-up"); }, 0.1f);
  }, 0.1f);
  Tools::DelayCall("victim", [&] { seen.push_back("victim"); }, 0.3f);
  // An endless repeat that cancels itself in its first call, at 0.05 s, and so appears once, ahead
  // of the stopper.
  Tools::RepeatCall("self", [&] {
    seen.push_back("self");
    Tools::CancelDelayCalls("self");
  }, 0.05f, 0, -1);
  Run(0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "stopper", "follow-up"}));
}

TEST_F(DelayCallsTest, AnEndlessRepeatWithoutDelayRunsOncePerFrame) {
  int calls = 0;
  // With a zero interval the next loop is always due, so the ticker has to stop at one call per
  // frame or it would never leave the frame.
  Tools::RepeatCall([&] { ++calls; }, 0, 0, -1);
  fx.Frames(10);
  EXPECT_EQ(calls, 10);
}

TEST_F(DelayCallsTest, ALongFrameCatchesUpEveryDueLoop) {
  int calls = 0;
  Tools::RepeatCall([&] { ++calls; }, 0.01f, 0, 5, true);
  // One frame of 1 s passes all five due times, 0.01 to 0.05 s, and the five calls run inside it.
  fx.engine->Frame(1.0f);
  EXPECT_EQ(calls, 5);
}

TEST_F(DelayCallsTest, TheTickerLivesInTheRunWideSceneAndTimersEndWithTheRun) {
  int calls = 0;
  Tools::DelayCall("late", [&] { ++calls; }, 10);
  eng::Node* ticker = fx.engine->scenes().runWideScene()->FindRoot(game::DelayCallTicker::NODE_NAME);
  ASSERT_NE(ticker, nullptr);
  EXPECT_NE(ticker->GetComponent<game::DelayCallTicker>(), nullptr);
  // Destroying the ticker discards the pending timers without calling them. The 11 s run goes past
  // the 10 s delay to prove it.
  eng::Node::DestroyImmediate(ticker);
  EXPECT_EQ(DelayCalls::Current()->size(), 0u);
  fx.engine->Run(11);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayCallsTest, WithNoEngineNothingIsScheduled) {
  // Without an engine there is no current DelayCalls: scheduling is refused, queries answer false
  // and cancelling does nothing.
  fx.engine.reset();
  int calls = 0;
  EXPECT_EQ(DelayCalls::Current(), nullptr);
  EXPECT_FALSE(Tools::DelayCall("t", [&] { ++calls; }, 0));
  Tools::RepeatCall([&] { ++calls; }, 0.1f, 0, 3);
  EXPECT_FALSE(Tools::IsDelayCalling("t"));
  Tools::CancelDelayCalls("t");
  Tools::CancelDelayCalls();
  // A new engine starts with no timers, so nothing asked for in between turns up late.
  fx.Start().Run(0.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Tools::IsDelayCalling("t"));
}

}  // namespace
