/*
 * Runs colour and fade tweens on a sprite and a panel, reads the values partway, then checks what
 * ends a tween. Time passes just when a test calls Step or Engine::Frame, so with linear easing
 * the values are plain fractions of the way.
 */
#include "engine/ui/WidgetTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace eng {
namespace {

class WidgetTweensTest : public ::testing::Test {
 protected:
  WidgetTweensTest() { Log::SetEcho(false); }
  void Step(float dt) { engine.tweens().Update(dt, dt); }

  Engine engine;
};

TEST_F(WidgetTweensTest, ColourAndFadeTweenTheWidget) {
  auto* s = Node::Create("S")->AddComponent<Sprite>();
  DOColor(s, Color(0.5f, 0.5f, 0.5f, 1), 0.2f).SetEase(Ease::Linear);
  Step(0.1f);
  // Halfway through 0.2 s, red has gone from 1 half the way to 0.5.
  EXPECT_FLOAT_EQ(s->color().r, 0.75f);
  Step(0.1f);
  DOFade(s, 0, 1).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_FLOAT_EQ(s->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(s->color().g, 0.5f);  // colour untouched by a fade
}

TEST_F(WidgetTweensTest, PanelFade) {
  auto* p = Node::Create("P")->AddComponent<Panel>();
  DOFade(p, 0, 1).SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_FLOAT_EQ(p->alpha(), 0.75f);
}

TEST_F(WidgetTweensTest, WidgetTweensDieWithTheWidgetAndStopWithItsNode) {
  Node* n = Node::Create("N");
  auto* s = n->AddComponent<Sprite>();
  Tween fade = DOFade(s, 0, 1);
  Tween tint = DOColor(s, Color::Black(), 1);
  EXPECT_EQ(Tweens::Kill(n), 2);  // by node: reaches the widget's tweens
  Tween again = DOFade(s, 0, 1);
  // Destroys the component and leaves its node; frames are then run before the tween is checked.
  Node::Destroy(s);
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_FALSE(again.IsActive());
  // A null widget gives an inactive tween, not a crash.
  EXPECT_FALSE(DOFade(static_cast<Widget*>(nullptr), 0, 1).IsActive());
}

}  // namespace
}  // namespace eng
