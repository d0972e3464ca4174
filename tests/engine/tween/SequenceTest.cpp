/*
 * Builds sequences from small tweens, intervals and callbacks, drives them by hand through the
 * tween manager, and compares the order, the times and the tweened values with the timeline worked
 * out on paper. The fixture keeps its own clock and an event log that the items write to from
 * their start and complete callbacks. A sequence is laid out completely before the first step,
 * because it takes no more items once it has started. Most checks are therefore sums over slot
 * starts and lengths.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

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

class SequenceTest : public ::testing::Test {
 protected:
  // Turning the echo off does not hide messages from LogCapture, which the tests on warnings
  // depend on.
  SequenceTest() { Log::SetEcho(false); }

  // The clock moves before the update, so an event fired during a step is stamped with the time at
  // the end of that step. Times are therefore only as fine as dt.
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) {
      now += dt;
      engine.tweens().Update(dt, dt);
    }
  }
  // A linear 0 -> 1 tween on `value` that logs "name+" at its start and "name-" at its end.
  Tween Item(const std::string& name, float& value, float duration) {
    // The getter and setter hold a reference to the caller's float, so it must outlive every
    // update that still moves the tween. The start value is whatever the float holds when the
    // tween begins, not when it is built.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { Mark(name + "+"); })
        .OnComplete([this, name] { Mark(name + "-"); });
  }
  std::function<void()> Callback(const std::string& name) {
    return [this, name] { Mark(name); };
  }
  // Keeps events and times parallel: entry i of one belongs to entry i of the other, which TimeOf
  // relies on.
  void Mark(const std::string& name) {
    events.push_back(name);
    times.push_back(now);
  }
  // Gives the time of the first event with this name, even if loops logged it again, and -1 if it
  // never happened.
  float TimeOf(const std::string& name) const {
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i] == name) return times[i];
    }
    return -1;
  }

  Engine engine;
  LogCapture log;
  float now = 0;
  std::vector<std::string> events;
  std::vector<float> times;
};

TEST_F(SequenceTest, PlaysAppendIntervalCallbackJoinAndInsertInTimeOrder) {
  float a = 0, b = 0, c = 0, d = 0;
  // A fills 0..1 and B joins it at 0..0.5. The interval runs to 1.5, where cb fires, and C fills
  // 1.5..2.5. D at 0.25..0.5 and early at 0.1 are placed by absolute time and lie inside the
  // existing length, so the total stays 1 + 0.5 + 1 = 2.5.
  Sequence s = Tweens::NewSequence()
                   .Append(Item("A", a, 1))
                   .Join(Item("B", b, 0.5f))
                   .AppendInterval(0.5f)
                   .AppendCallback(Callback("cb"))
                   .Append(Item("C", c, 1))
                   .Insert(0.25f, Item("D", d, 0.25f))
                   .InsertCallback(0.1f, Callback("early"))
                   .OnComplete(Callback("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  // 60 steps of 0.05 s make 3 s, past the end at 2.5, so that the completion and the automatic
  // kill are seen too.
  Step(0.05f, 60);
  // B and D both end at 0.5; the tie goes to B, which was added first.
  EXPECT_EQ(events, (std::vector<std::string>{"A+", "B+", "early", "D+", "B-", "D-", "A-", "cb", "C+", "C-", "done"}));
  EXPECT_NEAR(TimeOf("early"), 0.1f, 1e-4f);
  EXPECT_NEAR(TimeOf("D+"), 0.25f, 1e-4f);
  EXPECT_NEAR(TimeOf("B-"), 0.5f, 1e-4f);
  EXPECT_NEAR(TimeOf("A-"), 1.0f, 1e-4f);
  EXPECT_NEAR(TimeOf("cb"), 1.5f, 1e-4f);
  EXPECT_NEAR(TimeOf("done"), 2.5f, 1e-4f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinStartsWithTheLastPlacedTween) {
  float a = 0, b = 0, c = 0, d = 0;
  // Join looks at the last placed tween, C, and not at the interval that was prepended after it.
  // After the shift b is 0.25 s into 1 s at time 3.25, while c and d are 0.25 s into 0.5 s, hence
  // 0.25 and 0.5.
  Tweens::NewSequence()
      .Append(Item("A", a, 1))
      .Insert(2, Item("B", b, 1))
      .Join(Item("C", c, 0.5f))
      .PrependInterval(1)
      .Join(Item("D", d, 0.5f));
  // The interval moves everything by 1 s: A 1..2; B, C and D (joined with C) from 3.
  Step(2.5f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(d, 0);
  Step(0.75f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_FLOAT_EQ(d, 0.5f);
}

TEST_F(SequenceTest, ValuesFollowTheTimeline) {
  float a = 0, c = 0;
  // A fills 0..1, the interval 1..2 and C 2..4, so at 2.5 s C has run 0.5 of its 2 s and stands at
  // 0.25.
  Tweens::NewSequence().Append(Item("A", a, 1)).AppendInterval(1).Append(Item("C", c, 2));
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  Step(1);  // 1.5 s: in the interval
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 0);
  Step(1);  // 2.5 s
  EXPECT_FLOAT_EQ(c, 0.25f);
}

TEST_F(SequenceTest, ALargeStepPlaysEverythingItPassesInOrder) {
  float a = 0, b = 0;
  Tweens::NewSequence().Append(Item("A", a, 0.2f)).AppendCallback(Callback("mid")).Append(Item("B", b, 0.2f));
  // One step of 1 s covers the whole 0.4 s timeline. Items must still start, end and fire in
  // timeline order instead of being skipped or bunched by kind.
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "mid", "B+", "B-"}));
  EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, LaterMovesStartFromWhereEarlierOnesEnded) {
  Node* n = Node::Create("Mover");
  // The second move reads its start only when its turn comes, so it runs from 1 to 3 and is at 2
  // half-way. Had it read 0 when it was built, x would be 1.5 here.
  Tweens::NewSequence()
      .Append(DOLocalMoveX(n->transform(), 1, 1).SetEase(Ease::Linear))
      .Append(DOLocalMoveX(n->transform(), 3, 1).SetEase(Ease::Linear));
  Step(1.5f);
  EXPECT_FLOAT_EQ(n->transform()->localPosition().x, 2);
}

TEST_F(SequenceTest, PrependShiftsEverythingLater) {
  float a = 0, b = 0;
  // Each prepend pushes what is already there: A moves to 0.5..1.5 and then to 0.75..1.75, with B
  // at 0..0.25 in front of the interval.
  Sequence s = Tweens::NewSequence().Append(Item("A", a, 1)).PrependInterval(0.5f).Prepend(Item("B", b, 0.25f));
  EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
  Step(0.25f);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  Step(1);  // 1.25 s: 0.5 s into A
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, NestedDelayIsPartOfTheItemsSlot) {
  float a = 0, b = 0;
  // A's slot is its delay plus its duration, 0.5 + 1 = 1.5 s, so B starts at 1.5 and the total is
  // 2.5.
  Sequence s = Tweens::NewSequence().Append(Item("A", a, 1).SetDelay(0.5f)).Append(Item("B", b, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(0.25f);
  EXPECT_EQ(a, 0);
  Step(1.5f);  // 1.75 s: A done at 1.5, B a quarter in
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, RestartLoopsReplayTheItemsAndTheirCallbacks) {
  float a = 0;
  int loops = 0;
  Sequence s = Tweens::NewSequence()
                   .AppendCallback(Callback("begin"))
                   .Append(Item("A", a, 1))
                   .SetLoops(2)
                   .OnStepComplete([&] { ++loops; });
  Step(0.5f, 3);  // 1.5 s: half-way through the second loop
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(loops, 1);
  Step(0.5f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(loops, 2);
  // A+ appears once although A plays twice: OnStart belongs to the first start only, while
  // OnComplete and the sequence's callbacks fire again in each loop.
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "A+", "A-", "begin", "A-"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  float a = 0, b = 0;
  // The way out takes 0..2 s and the way back 2..4 s. At 2.5 s the timeline stands at 1.5, B's
  // middle, and at 3.5 s it stands at 0.5, A's middle.
  Tweens::NewSequence().Append(Item("A", a, 1)).Append(Item("B", b, 1)).SetLoops(2, LoopType::Yoyo);
  Step(1.5f);
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(1);  // 2.5 s: B is back at 0.5 on the way back
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(a, 1);
  Step(1);  // 3.5 s: B at its start, A half-way back
  EXPECT_EQ(b, 0);
  EXPECT_FLOAT_EQ(a, 0.5f);
  Step(1);
  EXPECT_EQ(a, 0);
}

TEST_F(SequenceTest, EaseAppliesToTheWholeTimeline) {
  float a = 0;
  // The ease bends the sequence's own time: half-way through, InQuad gives 0.5^2 = 0.25 s of
  // timeline, and the linear A shows exactly that.
  Tweens::NewSequence().Append(Item("A", a, 1)).SetEase(Ease::InQuad);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsItemsWithoutCompleting) {
  float a = 0;
  Tween inner = Item("A", a, 1);
  // The sequence's delay comes before its timeline, so after 0.6 s A has run for 0.5 s. The kill
  // freezes it there, and A- is never logged.
  Sequence s = Tweens::NewSequence().Append(inner).SetDelay(0.1f);
  Step(0.6f);
  s.Kill();
  Step(1);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"A+"}));
}

TEST_F(SequenceTest, NestedTweensAreControlledByTheirSequence) {
  float a = 0;
  Tween inner = Item("A", a, 1);
  Tweens::NewSequence().Append(inner);
  // Once nested, a tween ignores control calls made on its own handle and logs a warning: it still
  // runs to 1 and keeps its single loop.
  inner.Kill();
  inner.SetLoops(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
  Step(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(inner.Loops(), 1);
}

TEST_F(SequenceTest, ItemsAddedAfterTheStartOrTwiceAreRefused) {
  float a = 0, b = 0;
  Tween once = Item("A", a, 1);
  // The second Append of the same tween is refused, so the length stays 1 and not 2. After the
  // first step the sequence also refuses new items, and B adds nothing.
  Sequence s = Tweens::NewSequence().Append(once).Append(once);
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Step(0.1f);
  s.Append(Item("B", b, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "already nested or started"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence already started"));
}

TEST_F(SequenceTest, EndlessNestedLoopsArePlayedOnce) {
  float a = 0;
  // An endless item would give the timeline no finite length, so it counts as one pass of 1 s.
  Sequence s = Tweens::NewSequence().Append(Item("A", a, 1).SetLoops(-1));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Endless loops are not allowed"));
}

TEST_F(SequenceTest, SequenceDiesWithItsTarget) {
  Node* n = Node::Create("Owner");
  float a = 0;
  // The target is set on the sequence alone, yet its item stops with it: a stays at 0.25 after the
  // node is gone.
  Sequence s = Tweens::NewSequence().Append(Item("A", a, 1)).SetTarget(n);
  Step(0.25f);
  Node::DestroyImmediate(n);
  Step(0.25f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, UnscaledSequencePlaysWhileTheGameIsPaused) {
  float a = 0;
  // 30 frames of 1/60 s are 0.5 s of unscaled time. The interval takes 0.25 s and leaves 0.25 s of
  // A's 0.5 s, so a is 0.5 although scaled time stands still.
  Tweens::NewSequence().AppendInterval(0.25f).Append(Item("A", a, 0.5f)).SetUpdate(true);
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartReplaysCallbacksAtTimeZero) {
  float a = 0;
  // Without auto-kill the finished sequence stays alive for Restart, which resets a at once,
  // before any update. The callback at time zero has to fire again although the timeline restarts
  // exactly on it.
  Sequence s = Tweens::NewSequence().AppendCallback(Callback("zero")).Append(Item("A", a, 1)).SetAutoKill(false);
  Step(1.5f);
  s.Restart();
  EXPECT_EQ(a, 0);
  Step(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"zero", "A+", "A-", "zero"}));
  EXPECT_FLOAT_EQ(a, 0.5f);
}

}  // namespace
}  // namespace eng
