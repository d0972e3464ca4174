/*
 * Checks how the UI root turns a screen size in pixels into a scale and a canvas size in UI units,
 * and how it converts points between the two. Each test sets the engine's screen size first and
 * then reads the root with no frame run in between, so the answers have to follow the current
 * screen size.
 */
#include "engine/ui/UIRoot.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {
namespace {

class UIRootTest : public ::testing::Test {
 protected:
  UIRootTest() {
    Log::SetEcho(false);
    root = Node::Create("UI")->AddComponent<UIRoot>();
  }
  void Screen(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
  }

  Engine engine;
  UIRoot* root = nullptr;
};

struct ScreenCase {
  int width, height;
  bool fitWidth, fitHeight;
  Vec2 canvas;
};

class UIRootScaling : public UIRootTest, public ::testing::WithParamInterface<ScreenCase> {};

// With both fits on, the smaller of width / 1280 and height / 720 is the scale, so neither side of
// the reference is cut off: 1024 x 768 gives min(0.8, 1.067) = 0.8 and a canvas of 1280 x 960.
// With one fit on, that side alone decides: 2160 / 1280 = 1.6875 leaves 1080 / 1.6875 = 640 units
// of height.
TEST_P(UIRootScaling, CanvasKeepsTheReferenceAreaVisible) {
  const ScreenCase& c = GetParam();
  Screen(c.width, c.height);
  root->fitWidth = c.fitWidth;
  root->fitHeight = c.fitHeight;
  EXPECT_NEAR(root->activeSize().x, c.canvas.x, 1e-3f);
  EXPECT_NEAR(root->activeSize().y, c.canvas.y, 1e-3f);
  EXPECT_NEAR(root->scale() * root->pixelSizeAdjustment(), 1, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UIRootScaling,
                         ::testing::Values(ScreenCase{1280, 720, true, true, {1280, 720}},
                                           ScreenCase{2160, 1080, true, true, {1440, 720}},  // wider than 16:9
                                           ScreenCase{1024, 768, true, true, {1280, 960}},   // squarer
                                           ScreenCase{2560, 1440, true, true, {1280, 720}},
                                           ScreenCase{1024, 768, false, true, {960, 720}},
                                           ScreenCase{2160, 1080, true, false, {1280, 640}}));

TEST_F(UIRootTest, FlexibleUsesPixels) {
  Screen(2000, 1000);
  root->scalingStyle = UIRoot::Scaling::Flexible;
  EXPECT_EQ(root->scale(), 1);
  EXPECT_EQ(root->activeSize(), Vec2(2000, 1000));
}

TEST_F(UIRootTest, ScreenPointsMapToUnitsAroundTheCentreAndBack) {
  Screen(2160, 1080);  // 1.5 pixels per unit
  EXPECT_EQ(root->ScreenToUI(Vec2(1080, 540)), Vec2(0));
  // The screen centre is the origin and y keeps its direction: (0 - 1080) / 1.5 = -720 and (0 -
  // 540) / 1.5 = -360.
  EXPECT_EQ(root->ScreenToUI(Vec2(0, 0)), Vec2(-720, -360));
  EXPECT_EQ(root->ScreenToUI(Vec2(2160, 1080)), Vec2(720, 360));
  EXPECT_EQ(root->UIToScreen(Vec2(-100, 60)), Vec2(1080 - 150, 540 + 90));
  // A moved root carries its widgets' world points with it.
  root->transform()->SetLocalPosition(Vec3(10, 0, 0));
  EXPECT_EQ(root->ScreenToWorld(Vec2(1080, 540)), Vec3(10, 0, 0));
  EXPECT_EQ(root->WorldToScreen(Vec3(10, 20, 0)), Vec2(1080, 540 + 30));
}

}  // namespace
}  // namespace eng
