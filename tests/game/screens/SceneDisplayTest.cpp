// The carousel's pages and dots for the stages a player has reached.
#include "game/screens/SceneDisplay.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/screens/LevelDisplay.h"
#include "game/screens/UIMainMenu.h"
#include "support/MenuFixture.h"

using game::UIMainMenu;
using testsupport::MenuFixture;

namespace {

// Pads to the two digits used in the node names: 3 gives 03 and 16 stays 16.
std::string Two(int i) { return std::string(i < 10 ? "0" : "") + std::to_string(i); }

TEST(SceneDisplayTest, EveryReachedStageAndTheNextHaveAPageAndADot) {
  MenuFixture fx;
  fx.ReachStage(2);
  fx.ReloadMenu();
  UIMainMenu* menu = fx.menu();
  ASSERT_NE(menu, nullptr);
  // Stages 0 to 2 are reached, yet the loop below expects pages 0 to 3: the next stage is shown as
  // well, and the rest stay inactive.
  EXPECT_EQ(menu->maxScene(), 2);
  for (int i = 0; i < UIMainMenu::STAGE_COUNT; ++i) {
    eng::Node* page = fx.Menu("UIMainMenu/Carousel/Scenes/Scene_" + Two(i));
    eng::Node* dot = fx.Menu("UIMainMenu/Point/Dot_" + Two(i));
    EXPECT_EQ(page->activeSelf(), i <= 3) << i;
    EXPECT_EQ(dot->activeSelf(), i <= 3) << i;
    if (i <= 3) {
      EXPECT_EQ(page->Find("Title/Name")->GetComponent<eng::Label>()->text(), UIMainMenu::SCENE_NAMES[i]);
      EXPECT_EQ(page->GetComponent<game::SceneDisplay>()->id(), i);
    }
  }
  // The row is centred on the dots shown.
  EXPECT_FLOAT_EQ(fx.Menu("UIMainMenu/Point")->transform()->localPosition().x, 256 - 16 * 2);
  // The tiles know their stage and level, the final last.
  auto* final = fx.Tile(3, 6)->GetComponent<game::LevelDisplay>();
  EXPECT_EQ(final->scene(), 3);
  EXPECT_EQ(final->level(), 6);
}

TEST(SceneDisplayTest, TheStageNamesAreTheGamesOwn) {
  EXPECT_STREQ(UIMainMenu::SCENE_NAMES[0], "Ninja Courtyard");
  EXPECT_STREQ(UIMainMenu::SCENE_NAMES[8], "KOI SQUARE");
  EXPECT_STREQ(UIMainMenu::SCENE_NAMES[9], "ZEN GARDEN");
  EXPECT_STREQ(UIMainMenu::SCENE_NAMES[16], "Windmill Resort");
}

TEST(SceneDisplayTest, ADragThatStartsOnATileTurnsThePage) {
  MenuFixture fx;
  fx.ReachStage(2);
  fx.ReloadMenu([](game::GameMain& g) { g.isTutorialBack = true; });
  // The page turn is counted from the first page, so the test stops if the menu opened on another
  // one.
  ASSERT_EQ(fx.menu()->curPage(), 0);
  // The drag goes 200 to the left from a tile, and the strip has to settle one page width, 1280,
  // to the left.
  fx.Drag(fx.Tile(0, 5), -200);
  EXPECT_EQ(fx.menu()->curPage(), 1);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), -1280);
  // A drag is no click: the menu is still there.
  EXPECT_EQ(fx.engine->scenes().activeIndex(), 2);
}

TEST(SceneDisplayTest, SwipingStopsAtTheLastReachedStageThoughTheNextPageExists) {
  MenuFixture fx;
  fx.ReachStage(2);
  fx.ReloadMenu([](game::GameMain& g) { g.isTutorialBack = true; });
  // Two swipes use up the reached pages, 0 to 1 to 2; the other two have to leave the strip at
  // -2560 although page 3 is active.
  for (int i = 0; i < 4; ++i) fx.Drag(fx.Menu("UIMainMenu/SwipeArea"), -300);
  EXPECT_EQ(fx.menu()->curPage(), 2);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), 2 * -1280);
  EXPECT_EQ(fx.Menu("UIMainMenu/Point/Dot_02")->GetComponent<eng::Sprite>()->spriteName(), UIMainMenu::POINT_CURRENT);
  // The dots passed on the way must be back to the ordinary sprite, or the row would mark more
  // than one page as current.
  for (const char* left : {"Dot_00", "Dot_01"}) {
    EXPECT_EQ(fx.Menu(std::string("UIMainMenu/Point/") + left)->GetComponent<eng::Sprite>()->spriteName(),
              UIMainMenu::POINT_OTHER);
  }
}

}  // namespace
