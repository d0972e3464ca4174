/*
 * Plays tweeners by running engine frames of a fixed length and reads the animated value back from
 * the transform, widget or panel. A tweener moves between two values over its duration, after an
 * optional delay, while it is enabled; reaching an end fires the finished callback and disables
 * it, unless its style loops or bounces. The tests cover direction changes, resets, the choice of
 * clock and loading from scene data. Values are set between creating a tweener and the first
 * frame, since a new one is already enabled.
 */
#include "engine/ui/UITweener.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace {

class UITweenerTest : public ::testing::Test {
 protected:
  UITweenerTest() { Log::SetEcho(false); }
  void Run(float seconds, float frame = 0.05f) {
    // Rounds to the nearest frame count, since a float division may land just below a whole number
    // and a plain cast would then drop a frame.
    const int n = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < n; ++i) engine.Frame(frame);
  }
  // Each tweener gets a node of its own, so two of the same type in one test don't write to the
  // same transform.
  template <class T>
  T* Make(float duration) {
    auto* t = Node::Create("Tweened")->AddComponent<T>();
    t->duration = duration;
    return t;
  }
  float ScaleX(UITweener* t) const { return t->transform()->localScale().x; }

  Engine engine;
  LogCapture log;
};

TEST_F(UITweenerTest, AnEnabledTweenerPlaysOnceAndFinishes) {
  auto* t = Make<TweenScale>(0.4f);
  t->from = Vec3(0.5f);
  t->to = Vec3(1);
  int finished = 0;
  t->onFinished += [&] { ++finished; };
  // Half of the duration: 0.5 + 0.5 * 0.5 = 0.75.
  Run(0.2f);
  EXPECT_NEAR(ScaleX(t), 0.75f, 1e-5f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(ScaleX(t), 1);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(finished, 1);
  Run(0.5f);
  EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, ResetToBeginningAndPlayForwardThenReverse) {
  auto* t = Make<TweenPosition>(1);
  t->SetEnabled(false);
  t->from = Vec3(0, -100, 0);
  t->to = Vec3(0, 100, 0);
  int finished = 0;
  t->onFinished += [&] { ++finished; };

  // No frame runs before the next check, so the reset itself has to write the start value. It also
  // works on a disabled tweener.
  t->ResetToBeginning();
  EXPECT_EQ(t->transform()->localPosition().y, -100);  // applied at once
  t->PlayForward();
  EXPECT_TRUE(t->enabled());
  Run(0.5f);
  EXPECT_NEAR(t->transform()->localPosition().y, 0, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().y, 100);

  // Starts from the far end: a quarter of the 200-unit way down from 100 is 50. Arriving at the
  // start value counts as finishing too, so the callback fires a second time.
  t->PlayReverse();
  Run(0.25f);
  EXPECT_NEAR(t->transform()->localPosition().y, 50, 1e-3f);
  EXPECT_FALSE(t->playingForward());
  Run(0.75f);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().y, -100);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(t->enabled());
}

TEST_F(UITweenerTest, LoopAndPingPongStyles) {
  auto* loop = Make<TweenScale>(1);
  loop->from = Vec3(0);
  loop->to = Vec3(1);
  loop->style = UITweener::Style::Loop;
  auto* pingPong = Make<TweenScale>(1);
  pingPong->from = Vec3(0);
  pingPong->to = Vec3(1);
  pingPong->style = UITweener::Style::PingPong;
  // Both scales are 0.5 here, one on its second way up and the other on its way down, so only the
  // direction tells them apart. At 2.25 s the ping-pong has turned again and both are rising.
  Run(1.5f);
  EXPECT_NEAR(ScaleX(loop), 0.5f, 1e-3f);
  EXPECT_NEAR(ScaleX(pingPong), 0.5f, 1e-3f);
  EXPECT_FALSE(pingPong->playingForward());
  Run(0.75f);  // 2.25 s
  EXPECT_NEAR(ScaleX(loop), 0.25f, 1e-3f);
  EXPECT_NEAR(ScaleX(pingPong), 0.25f, 1e-3f);
  EXPECT_TRUE(pingPong->playingForward());
  EXPECT_TRUE(loop->enabled());
  EXPECT_TRUE(pingPong->enabled());
}

TEST_F(UITweenerTest, DelayAndEase) {
  auto* t = Make<TweenScale>(1);
  t->from = Vec3(0);
  t->to = Vec3(1);
  t->delay = 0.5f;
  t->ease = Ease::InQuad;
  t->ResetToBeginning();
  Run(0.5f);
  EXPECT_NEAR(ScaleX(t), 0, 1e-6f);
  Run(0.5f);
  // Half a second of delay and half of the tween have passed: 0.5 squared is 0.25.
  EXPECT_NEAR(ScaleX(t), 0.25f, 1e-3f);
}

TEST_F(UITweenerTest, UnscaledByDefaultScaledOnRequest) {
  auto* unscaled = Make<TweenScale>(1);
  unscaled->from = Vec3(0);
  unscaled->to = Vec3(1);
  auto* scaled = Make<TweenScale>(1);
  scaled->from = Vec3(0);
  scaled->to = Vec3(1);
  scaled->ignoreTimeScale = false;
  // Stops scaled time only. Frames still pass, so the tweener that ignores the scale reaches its
  // middle while the other stays at its start value.
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_NEAR(ScaleX(unscaled), 0.5f, 1e-3f);
  EXPECT_EQ(ScaleX(scaled), 0);
}

TEST_F(UITweenerTest, AlphaGoesToTheWidgetOrElseThePanel) {
  Node* a = Node::Create("A");
  auto* w = a->AddComponent<Widget>();
  auto* fadeWidget = a->AddComponent<TweenAlpha>();
  Node* b = Node::Create("B");
  auto* panel = b->AddComponent<Panel>();
  auto* fadePanel = b->AddComponent<TweenAlpha>();
  for (TweenAlpha* t : {fadeWidget, fadePanel}) {
    t->from = 1;
    t->to = 0;
    t->duration = 1;
  }
  Run(0.25f);
  EXPECT_NEAR(w->alpha(), 0.75f, 1e-3f);
  EXPECT_NEAR(panel->alpha(), 0.75f, 1e-3f);
}

TEST_F(UITweenerTest, ColourAndRotation) {
  Node* n = Node::Create("N");
  auto* w = n->AddComponent<Widget>();
  auto* color = n->AddComponent<TweenColor>();
  color->from = Color(1, 1, 1, 1);
  color->to = Color(0, 0, 1, 0);
  auto* spin = n->AddComponent<TweenRotation>();
  // Two full turns in 2 s, so 0.25 s gives 720 / 8 = 90 degrees. The angles themselves have to be
  // interpolated: as orientations, 0 and 720 degrees are the same and nothing would turn.
  spin->to = Vec3(0, 0, 720);
  spin->duration = 2;
  Run(0.25f);
  EXPECT_NEAR(w->color().r, 0.75f, 1e-3f);
  EXPECT_NEAR(w->color().a, 0.75f, 1e-3f);
  EXPECT_NEAR(w->color().b, 1, 1e-6f);
  EXPECT_LT(math::Angle(n->transform()->localRotation(), math::Euler(0, 0, 90)), 0.05f);
}

// There is no duration to divide by; the first frame sets the end value and finishes.
TEST_F(UITweenerTest, ZeroDurationJumpsToTheEnd) {
  auto* t = Make<TweenScale>(0);
  t->from = Vec3(0);
  t->to = Vec3(2);
  Run(0.05f);
  EXPECT_EQ(ScaleX(t), 2);
  EXPECT_FALSE(t->enabled());
}

// Names in scene data map to the enum values. An unknown ease name gives a warning and Linear, and
// a style that isn't a name gives Once, so bad data still builds a usable node.
TEST_F(UITweenerTest, SceneFilesNameEaseAndStyle) {
  const Json doc = Json::parse(R"({"name": "Pulse", "components": [
      {"type": "TweenScale", "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.4,
       "ease": "InOutQuad", "style": "PingPong", "ignoreTimeScale": false},
      {"type": "TweenAlpha", "ease": "Wobbly", "style": 7}]})");
  Node* n = SceneBuilder::BuildNode(doc, nullptr, "test");
  auto* s = n->GetComponent<TweenScale>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ease, Ease::InOutQuad);
  EXPECT_EQ(s->style, UITweener::Style::PingPong);
  EXPECT_FALSE(s->ignoreTimeScale);
  EXPECT_FLOAT_EQ(s->to.x, 1.1f);
  auto* a = n->GetComponent<TweenAlpha>();
  EXPECT_EQ(a->ease, Ease::Linear);
  EXPECT_EQ(a->style, UITweener::Style::Once);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ease name: Wobbly"));
}

TEST_F(UITweenerTest, PlayingReverseFromTheEndAndResettingWhileReversed) {
  auto* t = Make<TweenScale>(1);
  t->from = Vec3(0);
  t->to = Vec3(1);
  t->delay = 0.5f;
  int finished = 0;
  t->onFinished += [&] { ++finished; };
  Run(1.5f);
  ASSERT_EQ(finished, 1);
  ASSERT_FLOAT_EQ(ScaleX(t), 1);
  // Reverse from the end: the delay runs again, then it goes back down.
  t->PlayReverse();
  Run(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(t), 1);
  Run(0.25f);
  EXPECT_NEAR(ScaleX(t), 0.75f, 1e-3f);
  // Reset while reversed: back to where reverse starts (the end), applied at once.
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(ScaleX(t), 1);
  EXPECT_FALSE(t->playingForward());
  Run(0.5f + 1.0f);
  EXPECT_FLOAT_EQ(ScaleX(t), 0);
  EXPECT_EQ(finished, 2);
  // Toggle turns it round from where it stands.
  t->PlayForward();
  Run(0.75f);
  EXPECT_NEAR(ScaleX(t), 0.25f, 1e-3f);
  // Turning round in mid-play doesn't run the delay again: the 0.25 s that follow are just enough
  // to get from 0.25 back to 0 and finish.
  t->Toggle();
  EXPECT_FALSE(t->playingForward());
  Run(0.25f);
  EXPECT_NEAR(ScaleX(t), 0, 1e-3f);
  EXPECT_EQ(finished, 3);
}

// A tweener enabled later (a screen opening) starts then: from its start value at
// once, through its delay, however long its node's frames are.
TEST_F(UITweenerTest, EnablingPlaysAndTheStartValueShowsDuringTheDelay) {
  auto* t = Make<TweenScale>(0.4f);
  t->from = Vec3(0.5f);
  t->to = Vec3(1);
  t->delay = 0.2f;
  t->SetEnabled(false);
  // A value the tween itself never produces, so any write by the disabled tweener would show.
  t->transform()->SetLocalScale(Vec3(3));
  Run(1);
  EXPECT_EQ(ScaleX(t), 3);  // disabled: untouched
  t->SetEnabled(true);
  Run(0.05f);
  EXPECT_FLOAT_EQ(ScaleX(t), 0.5f);
  Run(0.15f + 0.2f);
  EXPECT_NEAR(ScaleX(t), 0.75f, 1e-3f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(ScaleX(t), 1);
  EXPECT_FALSE(t->enabled());
}

// Time left over after an end carries into the next leg. A ping-pong run of 3.25 s goes up, down,
// up and then 0.25 down, giving 0.75, whether it takes 65 short frames or a single long one.
TEST_F(UITweenerTest, LoopAndPingPongKeepTimeAcrossLongFramesAndBothDirections) {
  struct Case {
    UITweener::Style style;
    bool forward;
    float seconds, frame;  // the tween lasts 1 s
    float scale;
    bool goingForward;
  };
  using S = UITweener::Style;
  const Case cases[] = {
      {S::PingPong, true, 3.25f, 0.05f, 0.75f, false},
      {S::PingPong, true, 3.25f, 3.25f, 0.75f, false},  // one frame passing three ends
      {S::PingPong, true, 4.5f, 1.5f, 0.5f, true},
      {S::PingPong, false, 0.25f, 0.05f, 0.25f, true},  // reverse at the start turns up at once
      {S::Loop, true, 2.25f, 2.25f, 0.25f, true},
      {S::Loop, false, 0.25f, 0.05f, 0.75f, false},    // reverse wraps to the end
  };
  for (const Case& c : cases) {
    auto* t = Make<TweenScale>(1);
    t->from = Vec3(0);
    t->to = Vec3(1);
    t->style = c.style;
    t->SetEnabled(false);
    t->Play(c.forward);
    Run(c.seconds, c.frame);
    EXPECT_NEAR(ScaleX(t), c.scale, 1e-3f) << static_cast<int>(c.style) << " " << c.seconds << "/" << c.frame;
    EXPECT_EQ(t->playingForward(), c.goingForward) << static_cast<int>(c.style) << " " << c.seconds;
    EXPECT_TRUE(t->enabled());
    // Looping tweeners never stop by themselves, so each is removed at once and doesn't run on
    // through the next case.
    Node::DestroyImmediate(t->node());
  }
}

TEST_F(UITweenerTest, OnFinishedMayPlayTheTweenerBackAndDelayFollowsTheChosenClock) {
  auto* t = Make<TweenAlpha>(0.5f);
  Widget* w = t->node()->AddComponent<Widget>();
  t->from = 0;
  t->to = 1;
  t->delay = 0.25f;
  t->ignoreTimeScale = false;
  int finished = 0;
  t->onFinished += [&] {
    // Restarting from inside the callback has to win over the disabling that comes with finishing,
    // or the tweener would stop at 1. The count limits this to the first finish; otherwise the
    // second would restart it as well.
    if (++finished == 1) t->PlayReverse();
  };
  Time::SetTimeScale(0);
  Run(1);
  EXPECT_EQ(w->alpha(), 0);  // scaled time stands still, the delay with it
  Time::SetTimeScale(1);
  Run(0.25f + 0.5f);
  EXPECT_FLOAT_EQ(w->alpha(), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(t->enabled());
  // The reverse run waits out its delay again, then covers half of its 0.5 s, so alpha is back at
  // 0.5.
  Run(0.25f + 0.25f);
  EXPECT_NEAR(w->alpha(), 0.5f, 1e-3f);
  Run(0.25f);
  EXPECT_EQ(w->alpha(), 0);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(t->enabled());
}

}  // namespace
}  // namespace eng
