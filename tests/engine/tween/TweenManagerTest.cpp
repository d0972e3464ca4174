/*
 * Pins down the order in which the manager runs its tweens and what callbacks may do to the list
 * while it is being walked. Named tweens write to a shared log on each update, so the log shows
 * who ran, in what order and how often. Creating, killing and clearing tweens from inside a
 * callback are each tried.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace eng {
namespace {

class TweenManagerTest : public ::testing::Test {
 protected:
  TweenManagerTest() { Log::SetEcho(false); }

  // A tween that logs its name on every update.
  Tween Logged(const std::string& name, float duration = 1) {
    // The value lives on the heap and is shared by the getter and the setter, because both are
    // called long after this function has returned.
    auto value = std::make_shared<float>(0.0f);
    return Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1, duration)
        .OnUpdate([this, name] { order.push_back(name); });
  }

  std::vector<std::string> order;
  Engine engine;
};

TEST_F(TweenManagerTest, ScaledTweensRunBeforeUnscaledOnesEachInCreationOrder) {
  // Created alternately, so that the log can tell grouping by time scale from plain creation
  // order.
  Logged("u1").SetUpdate(true);
  Logged("s1");
  Logged("u2").SetUpdate(true);
  Logged("s2");
  engine.tweens().Update(0.1f, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"s1", "s2", "u1", "u2"}));
}

TEST_F(TweenManagerTest, TweensCreatedInACallbackFirstMoveInTheNextUpdate) {
  Tween child;
  // The child is made while the manager is updating. It is active at once, but had it joined the
  // running pass, its name would already follow "parent" in the first log.
  Logged("parent", 0.1f).OnComplete([&] { child = Logged("child"); });
  engine.tweens().Update(0.1f, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"parent"}));
  EXPECT_TRUE(child.IsActive());
  engine.tweens().Update(0.1f, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
}

TEST_F(TweenManagerTest, TweensKilledInACallbackDoNotRunAgain) {
  Tween later;
  // OnUpdate replaces the logging callback set by Logged, so each update adds one "first" and not
  // two. The handle is captured by reference because it is filled in later, as the victim must
  // come after its killer in creation order.
  Logged("first").OnUpdate([&] {
    order.push_back("first");
    later.Kill();
  });
  later = Logged("later");
  engine.tweens().Update(0.1f, 0.1f);
  engine.tweens().Update(0.1f, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(engine.tweens().activeCount(), 1);
}

TEST_F(TweenManagerTest, KillAllInsideACallbackStopsEverythingSafely) {
  int kills = 0;
  Logged("a").OnKill([&] { ++kills; });
  Logged("b").OnUpdate([&] {
    order.push_back("b");
    Tweens::KillAll();
  });
  Logged("c").OnKill([&] { ++kills; });
  engine.tweens().Update(0.1f, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  // Tweens::KillAll fires OnKill on a, which has already run in this pass, and on c, which is
  // still waiting and so never logs its name.
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenManagerTest, ATweenCanKillItselfFromItsOwnCallbacks) {
  Tween self;
  int updates = 0;
  self = Logged("self").OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  engine.tweens().Update(0.1f, 0.1f);
  engine.tweens().Update(0.1f, 0.1f);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenManagerTest, SilentKillAllFiresNoCallbacks) {
  int kills = 0;
  Logged("a").OnKill([&] { ++kills; });
  // The manager's own KillAll drops the tweens without OnKill, unlike Tweens::KillAll in the test
  // above.
  engine.tweens().KillAll();
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenManagerTest, EngineFrameUpdatesTweensAfterUpdateAndTimedCalls) {
  float value = 0;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
  // A single long frame reaches the tween whole: 0.25 s of a linear 1 s tween gives 0.25.
  engine.Frame(0.25f);
  EXPECT_NEAR(value, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace eng
