/*
 * Runs the two-part curtain on a bare test canvas and times its steps in unscaled frames. The
 * fixture builds the curtain closed, with its halves as children A and B. Each timing test hooks
 * onMid and onComplete before it calls Open, then lets SecondsUntil step frames until a hook has
 * set its flag.
 */
#include "game/ui/UIAnim.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "support/UIFixture.h"

namespace {

class UIAnimTest : public ::testing::Test {
 protected:
  UIAnimTest() {
    node = ui.Add(R"({"name": "UIAnim", "active": false, "components": [{"type": "UIAnim", "a": "A", "b": "B"}],
      "children": [{"name": "A", "components": [{"type": "Sprite", "spriteName": "curtain_left"}]},
                   {"name": "B", "components": [{"type": "Sprite", "spriteName": "curtain_right"}]}]})");
    anim = node->GetComponent<game::UIAnim>();
  }

  // Seconds of unscaled time until `flag` turns true (frames of 1/60 s).
  float SecondsUntil(const bool& flag, float limit = 3) {
    for (float t = 0; t < limit; t += testsupport::UIFixture::kFrame) {
      // The flag is a reference, so a change made by a callback during ui.Frames is seen on the
      // next pass. A flag already set gives 0, and -1 means the limit ran out.
      if (flag) return t;
      ui.Frames(1);
    }
    return -1;
  }

  testsupport::UIFixture ui;
  eng::Node* node = nullptr;
  game::UIAnim* anim = nullptr;
};

TEST_F(UIAnimTest, ThePausingCurtainHoldsTheGameStillUntilItHasLeft) {
  bool mid = false, done = false;
  float scaleAtMid = -1;
  anim->onMid = [&] {
    mid = true;
    // Sampled inside the callback, because the scale is back at 1 by the time the test ends.
    scaleAtMid = eng::Time::timeScale();
  };
  anim->onComplete = [&] { done = true; };
  anim->isSwitchUI = false;
  anim->Open();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_NEAR(SecondsUntil(mid), 0.6f, 0.02f);
  EXPECT_EQ(scaleAtMid, 0);
  // The halves met at the centre and cover the screen at the middle step.
  EXPECT_EQ(node->Find("B")->transform()->localPosition(), eng::Vec3(0));
  // Counted from the middle step, not from Open, so the whole run takes about 1.2 s.
  EXPECT_NEAR(SecondsUntil(done), 0.6f, 0.02f);
  ui.Frames(1);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(anim->isOpen());
}

TEST_F(UIAnimTest, TheSwitchingCurtainLeavesTheTimeScaleAloneAndIsFaster) {
  bool mid = false, done = false;
  anim->onMid = [&] { mid = true; };
  anim->onComplete = [&] { done = true; };
  anim->isSwitchUI = true;
  anim->Open();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_NEAR(SecondsUntil(mid), 0.5f, 0.02f);
  EXPECT_NEAR(SecondsUntil(done), 0.5f, 0.02f);
  ui.Frames(1);
  EXPECT_FALSE(anim->isOpen());
}

TEST_F(UIAnimTest, TheHalvesStartBeyondOppositeCornersScaledToTheCanvas) {
  anim->Open();
  // 1280 x 720: the reference canvas, scale 1.
  EXPECT_EQ(node->Find("A")->transform()->localPosition(), eng::Vec3(-1280, 1280, 0));
  EXPECT_EQ(node->Find("B")->transform()->localPosition(), eng::Vec3(1280, -1280, 0));
}

}  // namespace
