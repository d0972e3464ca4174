/*
 * Checks how a ProgressBar passes its value on to its foreground sprite. The tests call MakeBar
 * for a bar with a 200 x 20 foreground, set the value and read the result back from the sprite.
 * Start and tweening are driven by hand, through one engine frame or one tween manager update.
 */
#include "engine/ui/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetTweens.h"

namespace eng {
namespace {

class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest() { Log::SetEcho(false); }

  ProgressBar* MakeBar(Sprite::Type type) {
    Node* n = Node::Create("Bar");
    auto* bar = n->AddComponent<ProgressBar>();
    fg = Node::Create("Fg", n)->AddComponent<Sprite>();
    fg->SetType(type);
    fg->SetSize(200, 20);
    bar->foreground = fg;
    return bar;
  }

  Engine engine;
  LogCapture log;
  Sprite* fg = nullptr;
};

TEST_F(ProgressBarTest, FilledSpriteTakesTheValueAsFillAmount) {
  ProgressBar* bar = MakeBar(Sprite::Type::Filled);
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(fg->fillAmount(), 0.3f);
  EXPECT_EQ(fg->width(), 200);
}

TEST_F(ProgressBarTest, OtherWidgetsTakeAShareOfTheirFullWidth) {
  ProgressBar* bar = MakeBar(Sprite::Type::Sliced);
  std::vector<float> changes;
  bar->onChange += [&](float v) { changes.push_back(v); };
  bar->SetValue(0.5f);
  EXPECT_EQ(fg->width(), 100);
  bar->SetValue(2);  // clamped
  EXPECT_EQ(fg->width(), 200);
  bar->SetValue(1);  // unchanged: no event
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
}

TEST_F(ProgressBarTest, StartAppliesTheAuthoredValueAndWarnsWithoutForeground) {
  ProgressBar* bar = MakeBar(Sprite::Type::Filled);
  Node::Create("Empty")->AddComponent<ProgressBar>();
  bar->SetValue(0.25f);
  // Overwrites the fill behind the bar's back, so the 0.25 read after the frame can only come from
  // the bar applying its own value again.
  fg->SetFillAmount(1);
  engine.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(fg->fillAmount(), 0.25f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ProgressBar Empty has no foreground"));
}

TEST_F(ProgressBarTest, DOValueTweensTheBar) {
  ProgressBar* bar = MakeBar(Sprite::Type::Filled);
  bar->SetValue(0);
  // Linear easing keeps the sum plain: 0.4 s into a 1 s tween from 0 to 1 gives 0.4.
  DOValue(bar, 1, 1).SetEase(Ease::Linear);
  engine.tweens().Update(0.4f, 0.4f);
  EXPECT_FLOAT_EQ(bar->value(), 0.4f);
  EXPECT_FLOAT_EQ(fg->fillAmount(), 0.4f);
}

}  // namespace
}  // namespace eng
