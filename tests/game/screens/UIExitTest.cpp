// The quit confirmation of the main menu.
#include "game/screens/UIExit.h"

#include <gtest/gtest.h>

#include "support/MenuFixture.h"

using testsupport::MenuFixture;

namespace {

TEST(UIExitTest, ItPopsInAndNoClosesItWithoutQuitting) {
  MenuFixture fx;
  fx.Back();
  game::UIScreen* exit = fx.ui()->uiExit.get();
  ASSERT_TRUE(exit->isOpen());
  // Checked right after opening, while the panel is still growing; 0.45 s later it must have full
  // size.
  EXPECT_LT(fx.Menu("UIExit/Panel")->transform()->localScale().x, 0.7f);
  fx.Run(0.45f);
  EXPECT_FLOAT_EQ(fx.Menu("UIExit/Panel")->transform()->localScale().x, 1);
  fx.Click(fx.Menu("UIExit/Panel/BtnNo"));
  EXPECT_FALSE(exit->isOpen());
  // Quitting is read as a flag on the engine, so the test process itself goes on.
  EXPECT_FALSE(fx.engine->quitRequested());
}

TEST(UIExitTest, YesQuitsTheApplication) {
  MenuFixture fx;
  fx.Back();
  // Lets the pop-in finish, so the tap meets the button at its final size.
  fx.Run(0.45f);
  fx.Click(fx.Menu("UIExit/Panel/BtnYes"));
  EXPECT_TRUE(fx.engine->quitRequested());
}

}  // namespace
