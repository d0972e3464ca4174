/*
 * A button's colour and scale are checked at rest, while held and after release. Each test builds
 * the node from JSON, runs one frame so that the button settles, then presses and releases a
 * simulated finger and reads the background sprite or the transform. The shader on the background
 * sprite decides which of two colour schemes applies.
 */
#include "game/ui/MyUIButton.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"
#include "support/UIFixture.h"

namespace {

// No bg is named here, yet the Bg child is still expected to be tinted.
const char* kButton = R"({"name": "Button", "components": [
  {"type": "Widget", "width": 100, "height": 100, "hitBox": true},
  {"type": "MyUIButton", "useScale": true}],
  "children": [{"name": "Bg", "components": [{"type": "Sprite", "spriteName": "white", "width": 100, "height": 100}]}]})";

TEST(MyUIButtonTest, APlainButtonRestsWhiteAndDarkensToItsTintWhilePressed) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(kButton);
  auto* bg = n->Find("Bg")->GetComponent<eng::Sprite>();
  ui.Frames(1);
  EXPECT_FALSE(n->GetComponent<game::MyUIButton>()->useLightAdd());
  const int finger = ui.Press(n);
  // The tint and the scale change over time, so the values are read only after 0.3 s, when both
  // have to be at their end.
  ui.Run(0.3f);
  EXPECT_NEAR(bg->color().r, 0.5f, 1e-4);
  EXPECT_NEAR(n->transform()->localScale().x, 0.9f, 1e-4);
  ui.Release(finger);
  ui.Run(0.3f);
  EXPECT_NEAR(bg->color().r, 1.0f, 1e-4);
  EXPECT_NEAR(n->transform()->localScale().x, 1.0f, 1e-4);
}

TEST(MyUIButtonTest, ALightAddButtonRestsGreyAndBrightensWhilePressed) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(R"({"name": "Button", "components": [
    {"type": "Widget", "width": 100, "height": 100, "hitBox": true},
    {"type": "MyUIButton", "bg": "Bg"}],
    "children": [{"name": "Bg", "components": [{"type": "Sprite", "spriteName": "white", "width": 100, "height": 100,
                                                "shader": "Unlit/Transparent Colored Light Add"}]}]})");
  auto* bg = n->Find("Bg")->GetComponent<eng::Sprite>();
  ui.Frames(1);
  EXPECT_TRUE(n->GetComponent<game::MyUIButton>()->useLightAdd());
  // The resting grey of 0.5 leaves room to brighten: pressing raises it to 0.7, whereas the plain
  // button goes down from 1 to 0.5.
  EXPECT_NEAR(bg->color().r, 0.5f, 1e-4);
  const int finger = ui.Press(n);
  ui.Run(0.3f);
  EXPECT_NEAR(bg->color().r, 0.7f, 1e-4);
  ui.Release(finger);
  ui.Run(0.3f);
  EXPECT_NEAR(bg->color().r, 0.5f, 1e-4);
}

TEST(MyUIButtonTest, AQuickReleaseTurnsTheScaleBackFromWhereThePressHadGot) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(kButton);
  ui.Frames(1);
  const int finger = ui.Press(n);
  ui.Frames(2);
  const float reached = n->transform()->localScale().x;
  ASSERT_LT(reached, 1.0f);
  ASSERT_GT(reached, 0.9f);
  ui.Release(finger);
  // From there on the scale only grows, and it is whole again after scaleDuration.
  float last = n->transform()->localScale().x;
  // A release that first jumped to the full pressed size of 0.9 would fail here whenever the press
  // had got no further than 0.92.
  EXPECT_GE(last, reached - 0.02f);
  // Each frame is compared with the one before it, so a single dip fails even if the end value is
  // right.
  for (int i = 0; i < 6; ++i) {
    ui.Frames(1);
    EXPECT_GE(n->transform()->localScale().x, last - 1e-5f);
    last = n->transform()->localScale().x;
  }
  EXPECT_NEAR(last, 1.0f, 1e-4);
}

}  // namespace
