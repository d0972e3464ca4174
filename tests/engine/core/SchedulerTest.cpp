/*
 * Checks delayed and repeating calls made through a component, by stepping frames of 1/60 s and
 * counting callbacks. The calls are kept by name, wait on the scaled game clock and end with the
 * component that made them. Callbacks capture locals of the test by reference, which works because
 * the frames run inside the same test body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class Caller : public Component {};

class SchedulerTest : public ::testing::Test {
 protected:
  // The engine has to be running before the node that carries the caller is created.
  void SetUp() override {
    fx.Start();
    caller = Node::Create("c")->AddComponent<Caller>();
  }
  testsupport::EngineFixture fx;
  Caller* caller = nullptr;
};

TEST_F(SchedulerTest, FiresOnceAfterTheDelay) {
  int fired = 0;
  float firedAt = -1;
  caller->Invoke("Go", 0.1f, [&] {
    ++fired;
    firedAt = Time::time();
  });
  EXPECT_TRUE(caller->IsInvoking("Go"));
  EXPECT_FALSE(caller->IsInvoking("Other"));
  fx.Frames(5);  // 0.083 s
  EXPECT_EQ(fired, 0);
  fx.Frames(2);  // 0.117 s
  EXPECT_EQ(fired, 1);
  // A call fires on a frame, not between frames, so it may come up to one frame after its due
  // time.
  EXPECT_NEAR(firedAt, 0.1f, 1.0f / 60 + 1e-4);
  EXPECT_FALSE(caller->IsInvoking("Go"));
  fx.Frames(30);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherNames) {
  int a = 0, b = 0;
  caller->Invoke("A", 0.05f, [&] { ++a; });
  caller->Invoke("B", 0.05f, [&] { ++b; });
  caller->CancelInvoke("A");
  EXPECT_FALSE(caller->IsInvoking("A"));
  EXPECT_TRUE(caller->IsInvoking("B"));
  fx.Frames(10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, FrozenAtTimeScaleZero) {
  int fired = 0;
  caller->Invoke("Go", 0.1f, [&] { ++fired; });
  Time::SetTimeScale(0);
  fx.Frames(120);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(caller->IsInvoking("Go"));
  Time::SetTimeScale(1);
  // Seven frames are 0.117 s, enough for the full delay of 0.1 s; the 120 frozen frames added
  // nothing to it.
  fx.Frames(7);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RepeatingUntilCancelledAndGoneWithItsComponent) {
  int ticks = 0;
  caller->InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++ticks; });
  fx.Frames(31);  // 0.5167 s: ticks at 0, 0.1, ..., 0.5
  EXPECT_EQ(ticks, 6);
  Node::Destroy(caller->node());
  fx.Frames(1);
  const int atDestroy = ticks;
  fx.Frames(30);
  EXPECT_EQ(ticks, atDestroy);
}

TEST_F(SchedulerTest, OrderedByDueTimeThenByScheduling) {
  std::vector<int> order;
  caller->Invoke("Late", 0.05f, [&] { order.push_back(3); });
  caller->Invoke("First", 0.01f, [&] { order.push_back(1); });
  caller->Invoke("Second", 0.01f, [&] { order.push_back(2); });
  fx.Frames(6);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
