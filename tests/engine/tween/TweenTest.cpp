/*
 * Covers the life of a single tween: reading its start, easing, looping, pausing, completing,
 * being killed and dying with its target. Step feeds the manager directly where only tween time
 * matters, while Engine::Frame is used where time scale or deferred destruction takes part. Values
 * move through getter and setter lambdas on local variables, so the tests see exactly what a
 * user's setter would receive. Handles are also used after their tween is dead, which must do
 * nothing.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { Log::SetEcho(false); }

  // Drives the manager alone, scaled and unscaled alike.
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) engine.tweens().Update(dt, dt);
  }
  // Holds the float by reference, so it must outlive the updates that move it. The linear ease
  // makes expected values simple fractions of the duration.
  Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }

  Engine engine;
  LogCapture log;
};

TEST_F(TweenTest, IntCountsThroughEveryValueWithEvenlySpacedChanges) {
  int value = 10;
  std::vector<int> seen{value};
  std::vector<int> changeFrames;
  // Five units in 0.5 s are one unit per 0.1 s, or six frames at 60 per second. The loop runs 40
  // frames, about 0.67 s, so it also passes the end at 0.5 s.
  Tweens::To([&] { return value; }, [&](int v) { value = v; }, 15, 0.5f).SetEase(Ease::Linear);
  for (int frame = 1; frame <= 40; ++frame) {
    const int before = value;
    engine.Frame(1.0f / 60.0f);
    if (value != before) {
      seen.push_back(value);
      changeFrames.push_back(frame);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13, 14, 15}));
  ASSERT_EQ(changeFrames.size(), 5u);
  // Rounded to the nearest: each step of 1 lands half-way through its 0.1 s slot.
  EXPECT_EQ(changeFrames.front(), 3);
  for (size_t i = 1; i < changeFrames.size(); ++i) EXPECT_EQ(changeFrames[i] - changeFrames[i - 1], 6);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

// One looping run. The length of expected sets how many steps are played; finite cases carry one
// entry more than the loops need, to show that a finished tween no longer touches the value.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> expected;  // after each 0.25 s step of a 0 -> 1 tween of 1 s
  // Counts the ends of loops, the last one included.
  int stepCompletes;
  bool activeAtEnd;
};

// Adds the parameter to the existing fixture through WithParamInterface; TestWithParam would bring
// in a second Test base class.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopType) {
  const LoopCase& c = GetParam();
  float value = 0;
  int steps = 0, completes = 0;
  Tween t = Linear(value, 1, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  for (size_t i = 0; i < c.expected.size(); ++i) {
    Step(0.25f);
    EXPECT_NEAR(value, c.expected[i], 1e-5f) << c.name << " step " << i + 1;
  }
  EXPECT_EQ(steps, c.stepCompletes);
  EXPECT_EQ(t.IsActive(), c.activeAtEnd);
  EXPECT_EQ(completes, c.activeAtEnd ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(
        LoopCase{"yoyo there and back", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}, 2, false},
        LoopCase{"restart twice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 1}, 2, false},
        LoopCase{"incremental", 3, LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3, 3}, 3, false},
        LoopCase{"endless yoyo", -1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}, 3, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) {
      std::string n = info.param.name;
      // Test names may hold only letters, digits and underscores, so "restart twice" becomes
      // restart_twice. The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST_F(TweenTest, EndlessLoopsKeepRunningAndCountLoops) {
  float value = 0;
  Tween t = Linear(value, 1, 0.5f).SetLoops(-1);
  // 10.3 s hold 20 loops of 0.5 s and leave 0.3 s, which is 0.3 / 0.5 = 0.6 of the next one.
  Step(0.1f, 103);  // 10.3 s
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 20);
  EXPECT_NEAR(value, 0.6f, 1e-3f);
  EXPECT_TRUE(std::isinf(t.Duration()));
  t.Complete();  // an endless tween ends with its current loop
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEaseCanBeSetByName) {
  float a = 0, b = 0, c = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 1);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 1).SetEase("InQuad");
  // An unknown name keeps the ease set before it, so c follows Linear to 0.5 and does not fall
  // back to the default's 0.75.
  Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1, 1).SetEase(Ease::Linear).SetEase("Nonsense");
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ease name: Nonsense"));
}

TEST_F(TweenTest, DelayHoldsTheStartAndOnStart) {
  float value = 5;
  bool started = false;
  // OnStart fires in the step that uses up the delay, and the value has not moved yet. A quarter
  // of the way from 6 to 10 is then 7, and Elapsed counts from the end of the delay.
  Tween t = Linear(value, 10, 1).SetDelay(0.5f).OnStart([&] { started = true; });
  value = 6;  // the start value is read when the delay is over
  Step(0.25f);
  EXPECT_FALSE(started);
  Step(0.25f);
  EXPECT_TRUE(started);
  EXPECT_EQ(value, 6);
  Step(0.25f);
  EXPECT_NEAR(value, 7, 1e-5f);
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-6f);
  Step(0.25f, 3);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndLeavesTheValue) {
  float value = 0;
  int completes = 0, kills = 0;
  Tween t = Linear(value, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Step(0.5f);
  t.Kill();
  Step(0.5f, 3);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
  t.Kill();  // a dead handle is harmless
  t.Restart();
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  float value = 0;
  int completes = 0;
  Tween t = Linear(value, 1, 1).OnComplete([&] { ++completes; });
  Step(0.3f);
  // Passing true finishes the tween before killing it, so the end value is written and OnComplete
  // fires.
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteFiresOnCompleteAndAutoKills) {
  float value = 0;
  std::vector<std::string> events;
  // Completing early still reports each loop end, then the completion, then the kill. The loops
  // end at 2, 0 and 2, so the value lands on 2.
  Tween t = Linear(value, 2, 1).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { events.push_back("step"); })
                .OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
  Step(0.2f);
  t.Complete();
  EXPECT_FLOAT_EQ(value, 2);  // three yoyo loops end at the far end
  EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step", "complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenCanRestartAndRewind) {
  float value = 0;
  int completes = 0;
  // Without auto-kill the handle stays active after the end: the tween is complete and not
  // playing, but can be run again.
  Tween t = Linear(value, 1, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
  Step(0.5f, 3);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  // Restart writes the start value at once and plays on, and a second run fires OnComplete again.
  // Rewind also resets the value but leaves the tween paused until Play.
  t.Restart();
  EXPECT_EQ(value, 0);
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  Step(1);
  EXPECT_EQ(completes, 2);
  t.Rewind();
  EXPECT_EQ(value, 0);
  Step(1);
  EXPECT_EQ(value, 0);  // rewound tweens are paused
  t.Play();
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, PauseFreezesAndPlayResumes) {
  float value = 0;
  Tween t = Linear(value, 1, 1);
  Step(0.25f);
  t.Pause();
  // The second spent paused is not made up later: after Play the value goes from 0.25 to 0.5 in
  // one step.
  Step(0.25f, 4);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, FromAppliesTheGivenValueAtOnceAndReturns) {
  float value = 3;
  // From turns the tween round: the given 10 becomes the start and is written without waiting for
  // an update, and the current 3 becomes the end. Half-way is (10 + 3) / 2 = 6.5.
  Linear(value, 10, 1).From();
  EXPECT_EQ(value, 10);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 6.5f);
  Step(0.5f);
  EXPECT_EQ(value, 3);

  float rel = 3;
  Linear(rel, 2, 1).From(true);  // from 3 + 2 back to 3
  EXPECT_EQ(rel, 5);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  Vec3 v(1, 2, 3);
  // The end is the start plus the offset, per component: (1, 2, 3) + (1, 0, -1) = (2, 2, 2).
  Tweens::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3(1, 0, -1), 1).SetEase(Ease::Linear).SetRelative();
  Step(1);
  EXPECT_EQ(v, Vec3(2, 2, 2));
}

TEST_F(TweenTest, VectorsAndColoursInterpolatePerComponent) {
  Vec2 p(0, 10);
  Color c(1, 0, 0, 1);
  // The components run in opposite directions, so mixing them up or sharing one progress value
  // wrongly would show. Alpha falls from 1 to 0 and is 0.75 after a quarter.
  Tweens::To([&] { return p; }, [&](Vec2 x) { p = x; }, Vec2(10, 0), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(0, 0, 1, 0), 1).SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_FLOAT_EQ(p.y, 7.5f);
  EXPECT_FLOAT_EQ(c.r, 0.75f);
  EXPECT_FLOAT_EQ(c.b, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesFreeze) {
  float scaled = 0, unscaled = 0;
  Linear(scaled, 1, 1);
  Linear(unscaled, 1, 1).SetUpdate(true);
  // At scale 0 half a second moves only the unscaled tween, to 0.5. At scale 0.5 the next half
  // second gives the scaled one 0.25 s and the unscaled one its remaining 0.5 s.
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TweenDiesWithItsTargetNodeWithoutCallbacks) {
  Node* node = Node::Create("Box");
  Node* other = Node::Create("Other");
  int calls = 0;
  // Both callbacks raise the same counter, so the exact count below also proves that OnKill stays
  // silent when the target dies.
  Tween move = DOLocalMove(node->transform(), Vec3(10, 0, 0), 1).OnUpdate([&] { ++calls; }).OnKill([&] { ++calls; });
  // A generic tween whose setter touches the node, guarded by its target.
  Tween custom = Tweens::To([node] { return node->transform()->localScale().x; },
                            [node](float v) { node->transform()->SetLocalScale(Vec3(v)); }, 3, 1)
                     .SetTarget(node);
  Tween survivor = DOLocalMove(other->transform(), Vec3(1, 0, 0), 1);
  engine.Frame(0.1f);
  const int callsBefore = calls;
  Node::Destroy(node);
  engine.Frame(0.1f);  // destroyed at the end of this frame
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(custom.IsActive());
  EXPECT_TRUE(survivor.IsActive());
  EXPECT_EQ(calls, callsBefore + 1);  // the update of the frame in which Destroy was asked
  // Four frames of 0.1 s make t = 0.4, and OutQuad gives 0.4 * 1.6 = 0.64.
  EXPECT_NEAR(other->transform()->localPosition().x, 0.4f * (2 - 0.4f), 1e-4f);  // OutQuad at 0.4 s
}

TEST_F(TweenTest, TweenDiesWithItsTargetComponent) {
  Node* node = Node::Create("Holder");
  Component* c = node->AddComponent<Component>();
  float value = 0;
  Tween t = Linear(value, 1, 1).SetTarget(c);
  Step(0.25f);
  // The component lives until the end of the next frame, so the tween still gains that frame's
  // 0.01 s. The following 0.25 s step no longer moves it, which leaves 0.26.
  Node::Destroy(c);
  engine.Frame(0.01f);
  Step(0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(value, 0.25f + 0.01f);
}

TEST_F(TweenTest, KillByTargetReachesNodeAndComponentTargets) {
  Node* node = Node::Create("Target");
  Component* c = node->AddComponent<Component>();
  float a = 0, b = 0, d = 0;
  // DOScale is given a transform, yet IsTweening and Kill find the tween through its node. Killing
  // by component ends the two tweens that name it and leaves the node's own, which the second Kill
  // then counts.
  Tween onNode = DOScale(node->transform(), 2.0f, 1);
  Tween onComponent = Linear(a, 1, 1).SetTarget(c);
  Tween untargeted = Linear(b, 1, 1);
  Tween completed = Linear(d, 1, 1).SetTarget(c);
  EXPECT_TRUE(Tweens::IsTweening(node));
  EXPECT_EQ(Tweens::Kill(c), 2);
  EXPECT_EQ(Tweens::Kill(node), 1);
  EXPECT_FALSE(onNode.IsActive());
  EXPECT_FALSE(onComponent.IsActive());
  EXPECT_FALSE(completed.IsActive());
  EXPECT_TRUE(untargeted.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(node));
}

TEST_F(TweenTest, ElapsedAndDurationCountLoopsAndLeaveOutTheDelay) {
  float value = 0;
  // 3.5 s minus the 1 s delay leaves 2.5 s: one full loop of 2 s and 0.5 s of the second. Passing
  // false asks about a single loop instead of all three.
  Tween t = Linear(value, 1, 2).SetLoops(3).SetDelay(1);
  Step(0.5f, 7);  // 3.5 s: 1 s delay, then 2.5 s into the loops
  EXPECT_FLOAT_EQ(t.Duration(), 6);
  EXPECT_FLOAT_EQ(t.Duration(false), 2);
  EXPECT_FLOAT_EQ(t.Elapsed(), 2.5f);
  EXPECT_FLOAT_EQ(t.Elapsed(false), 0.5f);
  EXPECT_FLOAT_EQ(t.Delay(), 1);
  EXPECT_EQ(t.Loops(), 3);
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndAtTheFirstUpdate) {
  float value = 0;
  int completes = 0;
  // Creating the tween writes nothing; the first update, however short, sets the end value and
  // completes it.
  Linear(value, 4, 0).OnComplete([&] { ++completes; });
  EXPECT_EQ(value, 0);
  Step(0.016f);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayOnlyTweenIsATimer) {
  bool fired = false;
  Tweens::Delay(0.5f).OnComplete([&] { fired = true; });
  Step(0.25f);
  EXPECT_FALSE(fired);
  Step(0.25f);
  EXPECT_TRUE(fired);
}

TEST_F(TweenTest, HandleOutlivesTheEngine) {
  Tween t;
  float value = 0;
  {
    // The inner engine takes over new tweens while it lives, so this one belongs to it and not to
    // the fixture's engine. Once it is destroyed, the handle must report inactive and its calls
    // must leave the value at 0.5.
    Engine other;
    t = Linear(value, 1, 1);
    other.tweens().Update(0.5f, 0.5f);
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill();
  t.Complete();
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, NullTransformGivesADeadHandle) {
  // A null transform logs an error and still returns a handle, an inactive one, so callers can
  // test it like any other.
  Tween t = DOMove(nullptr, Vec3(1), 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "null transform"));
}

}  // namespace
}  // namespace eng
