// The main menu as a player uses it: paging the carousel by swipe and by knob, the
// page it opens on, its entrance, the buttons, and a tile that starts its level.
#include "game/screens/UIMainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRenderer.h"
#include "game/screens/LevelDisplay.h"
#include "game/ui/UIScreen.h"
#include "support/GLContext.h"
#include "support/Offscreen.h"
#include "support/MenuFixture.h"
#include "support/TempDir.h"

using game::UIMainMenu;
using testsupport::MenuFixture;

namespace {

// Positions are relative to the parent, so 0 is where the entrance tests expect a group to come to
// rest.
float LocalX(eng::Node* n) { return n->transform()->localPosition().x; }
float LocalY(eng::Node* n) { return n->transform()->localPosition().y; }

// Handed to ReloadMenu to make the menu open on its first page without the entrance, whatever
// stage is current in the store.
void FromTutorial(game::GameMain& g) { g.isTutorialBack = true; }

// Tells whether the host received the call at some point; neither order nor count matters.
bool Called(MenuFixture& fx, const std::string& method) {
  const auto& calls = fx.host->calls();
  return std::find(calls.begin(), calls.end(), method) != calls.end();
}

TEST(UIMainMenuTest, ASwipeLongerThan64UnitsTurnsThePageWithASoundAShorterOneSnapsBack) {
  MenuFixture fx;
  fx.ReachStage(2);
  fx.ReloadMenu(FromTutorial);
  eng::Node* area = fx.Menu("UIMainMenu/SwipeArea");
  // The cases run in order on one menu, each starting from the page the last one left: -60 stays
  // on 0, -70 turns to 1, 60 stays on 1, 70 returns to 0, and another 70 finds nothing before it.
  struct Case {
    float dx;
    int page;
    int swaps;
  };
  // Leftwards is forwards; the first page has nothing before it.
  for (const Case c : {Case{-60, 0, 0}, Case{-70, 1, 1}, Case{60, 1, 0}, Case{70, 0, 1}, Case{70, 0, 0}}) {
    SCOPED_TRACE(c.dx);
    // Clears the sounds of the earlier cases, so that swaps counts this swipe alone.
    fx.ForgetHeard();
    fx.Drag(area, c.dx);
    EXPECT_EQ(fx.menu()->curPage(), c.page);
    // Pages lie to the right of one another, so the strip moves left: page 1 rests at -1280.
    EXPECT_FLOAT_EQ(fx.menu()->stripX(), c.page * -UIMainMenu::PAGE_WIDTH);
    EXPECT_EQ(fx.Heard("swap"), c.swaps);
  }
}

TEST(UIMainMenuTest, TheStripFollowsTheFingerAndSlidesToThePageInFourTenths) {
  MenuFixture fx;
  fx.ReachStage(1);
  fx.ReloadMenu(FromTutorial);
  const eng::Vec2 at = fx.engine->ui().ScreenPointOf(fx.Menu("UIMainMenu/SwipeArea"));
  fx.engine->input().QueueTouch({7, eng::TouchPhase::Began, at});
  fx.Frames(1);
  // Moves in small steps with a frame after each, as a real finger does, instead of one jump to
  // the end.
  for (int px = 20; px <= 100; px += 20) {
    fx.engine->input().QueueTouch({7, eng::TouchPhase::Moved, at - eng::Vec2(px, 0)});
    fx.Frames(1);
  }
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), -100);
  // 100 units is already past the 64 needed, but the page turns only when the finger lifts.
  EXPECT_EQ(fx.menu()->curPage(), 0);
  fx.engine->input().QueueTouch({7, eng::TouchPhase::Ended, at - eng::Vec2(100, 0)});
  fx.Frames(1);
  EXPECT_EQ(fx.menu()->curPage(), 1);
  fx.Run(0.35f);
  // Close to the end but not there yet, which pins the length of the slide from below; the next
  // 0.05 s pins it from above.
  EXPECT_GT(fx.menu()->stripX(), -1280);
  EXPECT_LT(fx.menu()->stripX(), -1000);
  fx.Run(0.05f);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), -1280);
}

TEST(UIMainMenuTest, DraggingTheKnobScrollsFortyTimesAsFarAndPagesSilently) {
  MenuFixture fx;
  fx.ReachStage(3);
  fx.ReloadMenu(FromTutorial);
  eng::Node* knob = fx.Menu("UIMainMenu/Point/Dragger");
  const eng::Vec2 at = fx.engine->ui().ScreenPointOf(knob);
  fx.ForgetHeard();
  fx.engine->input().QueueTouch({7, eng::TouchPhase::Began, at});
  fx.Frames(1);
  for (int px = 5; px <= 20; px += 5) {
    fx.engine->input().QueueTouch({7, eng::TouchPhase::Moved, at + eng::Vec2(px, 0)});
    fx.Frames(1);
  }
  // 20 pixels of knob travel become 800 units of strip, in the opposite direction: knob to the
  // right, pages to the left.
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), -40 * 20);
  EXPECT_EQ(fx.menu()->curPage(), 1);  // 800 of 1280 is nearer page 1
  // The strip stands between two pages, but the knob itself has already snapped to the dot of the
  // nearer one.
  EXPECT_FLOAT_EQ(LocalX(knob), LocalX(fx.Menu("UIMainMenu/Point/Dot_01")));
  // Far to the right: held at the last reached stage.
  fx.engine->input().QueueTouch({7, eng::TouchPhase::Moved, at + eng::Vec2(400, 0)});
  fx.Frames(1);
  // Unlimited, 400 pixels would scroll 16000 units; the strip stops at 3840, the place of the last
  // reached page.
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), 3 * -1280);
  EXPECT_EQ(fx.menu()->curPage(), 3);
  fx.engine->input().QueueTouch({7, eng::TouchPhase::Ended, at + eng::Vec2(400, 0)});
  fx.Run(0.5f);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), 3 * -1280);
  // Covers the whole drag, release included, since nothing has been cleared from the record since
  // before the first touch.
  EXPECT_EQ(fx.Heard("swap"), 0);
  EXPECT_EQ(fx.Menu("UIMainMenu/Point/Dot_03")->GetComponent<eng::Sprite>()->spriteName(), UIMainMenu::POINT_CURRENT);
}

TEST(UIMainMenuTest, TheFirstPageIsTheCurrentStageOrTheFirstAfterTheTutorial) {
  MenuFixture fx;
  fx.ReachStage(3);
  // The stage made current here is below the furthest one reached, so the test can tell which of
  // the two decides the opening page.
  fx.prefs()->SetCurLevel(2, 1);
  fx.ReloadMenu();
  EXPECT_EQ(fx.menu()->curPage(), 2);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), 2 * -1280);
  EXPECT_FLOAT_EQ(LocalX(fx.Menu("UIMainMenu/Point/Dragger")), LocalX(fx.Menu("UIMainMenu/Point/Dot_02")));
  EXPECT_EQ(fx.Menu("UIMainMenu/Point/Dot_02")->GetComponent<eng::Sprite>()->spriteName(), UIMainMenu::POINT_CURRENT);

  // Back from the tutorial: the first page, and no entrance at all.
  fx.ReloadMenu(FromTutorial, 0);
  // The store still says stage 2, so page 0 can come only from the tutorial flag.
  EXPECT_EQ(fx.menu()->curPage(), 0);
  EXPECT_FALSE(fx.Menu("UIMainMenu/Loading")->activeSelf());
  EXPECT_FLOAT_EQ(LocalX(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft")), 0);
  EXPECT_FLOAT_EQ(LocalY(fx.Menu("UIMainMenu/Carousel/Scenes")), 0);
}

TEST(UIMainMenuTest, ACurrentStageBeyondTheFurthestReachedOneOpensOnAReachedPage) {
  MenuFixture fx;
  fx.ReachStage(1);
  // A level entered by link on a stage not reached yet.
  fx.prefs()->SetCurLevel(16, 6);
  fx.ReloadMenu();
  // Only the bound is checked, not an exact page: the carousel must not open on a stage that is
  // still out of reach.
  EXPECT_LE(fx.menu()->curPage(), fx.menu()->maxScene());
  EXPECT_TRUE(fx.Menu("UIMainMenu/Carousel/Scenes/Scene_00")->activeSelf());
}

TEST(UIMainMenuTest, TheEntranceSlidesTheCoverUpAndBringsTheMenuIn) {
  MenuFixture fx;
  // A run time of 0 leaves the menu at the very start of its entrance, so the positions off the
  // screen can still be seen.
  fx.ReloadMenu({}, 0);
  eng::Node* cover = fx.Menu("UIMainMenu/Loading");
  eng::Node* left = fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft");
  eng::Node* right = fx.Menu("UIMainMenu/TopRightAnchor/TopRight");
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_LT(LocalX(left), -200);
  EXPECT_GT(LocalX(right), 200);
  EXPECT_LT(LocalY(fx.Menu("UIMainMenu/Carousel/Scenes")), -500);
  // Half-way: the cover is on its way up but still active. After 0.4 s in all it is switched off
  // and every group is at rest.
  fx.Run(0.2f);
  EXPECT_GT(LocalY(cover), 0);
  fx.Run(0.2f);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FLOAT_EQ(LocalX(left), 0);
  EXPECT_FLOAT_EQ(LocalX(right), 0);
  EXPECT_FLOAT_EQ(LocalY(fx.Menu("UIMainMenu/Point")), 0);
  EXPECT_FLOAT_EQ(LocalY(fx.Menu("UIMainMenu/Carousel/Scenes")), 0);
}

TEST(UIMainMenuTest, AfterAStagesFinalItOpensOnThatStageThenMovesOnToTheNewOne) {
  MenuFixture fx;
  fx.ReachStage(3);
  // As the results screen leaves it after the third stage's final: the fourth
  // stage unlocked and current.
  fx.ReloadMenu([](game::GameMain& g) { g.ChangeNewScene(3); }, 0);
  EXPECT_EQ(fx.menu()->curPage(), 2);
  fx.ForgetHeard();
  fx.Run(0.4f);  // the cover has gone
  // curPage names the page being moved to, so it changes at once together with the sound, while
  // the strip is still waiting.
  EXPECT_EQ(fx.menu()->curPage(), 3);
  EXPECT_EQ(fx.Heard("swap"), 1);
  // The request is used up, so a later visit to the menu will not play the move again.
  EXPECT_EQ(fx.gameMain()->newScene, -1);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), 2 * -1280);  // waits 0.2 s
  // Long enough for the 0.2 s wait and the 0.4 s slide, with a little to spare.
  fx.Run(0.65f);
  EXPECT_FLOAT_EQ(fx.menu()->stripX(), 3 * -1280);
}

TEST(UIMainMenuTest, TheCharacterButtonSlidesTheMenuOutAndTheScreenBringsItBack) {
  // The preference is written through the fixture's callback, so that it is in place when the menu
  // first decides whether to show the badge.
  MenuFixture fx([](eng::Engine& e) { e.prefs().SetInt("HasRedPoint", 1); });
  eng::Node* badge = fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft/BtnCharacter/RedPoint");
  EXPECT_TRUE(badge->activeSelf());
  fx.Click(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft/BtnCharacter"));
  EXPECT_FALSE(badge->activeSelf());
  // The default of -1 separates a stored 0 from a key that was removed.
  EXPECT_EQ(fx.engine->prefs().GetInt("HasRedPoint", -1), 0);
  EXPECT_TRUE(fx.menu()->isTweening());
  fx.Run(0.4f);
  EXPECT_FALSE(fx.menu()->isTweening());
  // The menu counts as open until its slide has ended; only then does the character screen take
  // over.
  EXPECT_FALSE(fx.menu()->isOpen());
  game::UIScreen* character = fx.ui()->uiCharacter.get();
  ASSERT_TRUE(character->isOpen());
  EXPECT_TRUE(character->isPlaceholder());

  // Its stand-in closes with the back key and the menu comes back in 0.3 s.
  fx.Back();
  EXPECT_FALSE(character->isOpen());
  EXPECT_TRUE(fx.menu()->isOpen());
  // Checked directly after the back key: the menu is open again but its groups still have to slide
  // in from outside.
  EXPECT_LT(LocalX(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft")), -200);
  fx.Run(0.3f);
  EXPECT_FLOAT_EQ(LocalX(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft")), 0);
  EXPECT_FLOAT_EQ(LocalY(fx.Menu("UIMainMenu/Carousel/Scenes")), 0);
  EXPECT_FALSE(badge->activeSelf());
}

TEST(UIMainMenuTest, TheResultsUnlockButtonLandsInTheCharacterScreenWithoutTheEntrance) {
  MenuFixture fx;
  fx.ReloadMenu([](game::GameMain& g) { g.isUnlockBack = true; }, 0);
  EXPECT_FALSE(fx.Menu("UIMainMenu/Loading")->activeSelf());
  // The flag is cleared as soon as it is used; otherwise every later load of the menu would go to
  // the character screen.
  EXPECT_FALSE(fx.gameMain()->isUnlockBack);
  EXPECT_TRUE(fx.menu()->isTweening());
  fx.Run(0.4f);
  EXPECT_TRUE(fx.ui()->uiCharacter->isOpen());
}

TEST(UIMainMenuTest, ThePrizeWheelNeedsAVideoElseTheVideoOfferOpens) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    // A new fixture for each case starts with an empty analytics list, which the exact comparison
    // below depends on.
    MenuFixture fx;
    fx.host->state().videoReady = ready;
    fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnSpin"));
    EXPECT_EQ(fx.ui()->uiSpin->isOpen(), ready);
    EXPECT_EQ(fx.ui()->uiVideo->isOpen(), !ready);
    // The wish to spin is logged either way; the second event follows only when a video is ready.
    // Comparing whole lists also catches extra events and a wrong order.
    std::vector<eng::DesktopHost::Triple> want = {{"Ad", "ad_video", "spinShouldShow"}};
    if (ready) want.push_back({"Ad", "ad_video", "spinShow"});
    EXPECT_EQ(fx.host->analytics(), want);
  }
}

TEST(UIMainMenuTest, TheShopAndSettingsButtonsOpenTheirScreensAndTheTutorialButtonItsScene) {
  MenuFixture fx;
  fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnStore"));
  EXPECT_TRUE(fx.ui()->uiStore->isOpen());
  fx.Back();
  EXPECT_FALSE(fx.ui()->uiStore->isOpen());
  fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnSettings"));
  EXPECT_TRUE(fx.ui()->uiSettings->isOpen());
  fx.Back();
  // Gives the closing settings screen a few frames before the next button is tapped.
  fx.Run(0.1f);
  fx.Click(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft/BtnTutorial"));
  fx.RunUntilScene(1, 2);
  EXPECT_EQ(fx.engine->scenes().activeIndex(), 1);
}

TEST(UIMainMenuTest, ATileClickEntersItsLevel) {
  MenuFixture fx;
  fx.ReachStage(1);
  fx.prefs()->SetCurLevel(0, 2);
  fx.ReloadMenu();
  // The loading scene takes over at the end of the click's frame.
  fx.Click(fx.Tile(0, 4));
  // Scene 2 is the menu, 3 the loading scene and 4 the level, so a tile goes from 2 through 3 to
  // 4.
  EXPECT_EQ(fx.engine->scenes().activeIndex(), 3);
  EXPECT_TRUE(Called(fx, "internalHideAdsBanner"));
  // GameMain carries the chosen stage and level across the scene change; the store, set to level 2
  // above, must hold 4 once the level is running.
  EXPECT_EQ(fx.gameMain()->curScene, 0);
  EXPECT_EQ(fx.gameMain()->curLevel, 4);
  fx.RunUntilScene(4, 3);
  EXPECT_EQ(fx.engine->scenes().activeIndex(), 4);
  EXPECT_EQ(fx.prefs()->curLevel(), 4);
}

TEST(UIMainMenuTest, ALockedTileNeverEntersALevel) {
  MenuFixture fx;
  fx.Click(fx.Tile(0, 3));
  // Even a click that reached it some other way: the next stage's first tile is locked.
  fx.Tile(1, 0)->GetComponent<game::LevelDisplay>()->OnClick();
  // Leaves time for a scene change to show itself, so that staying in the menu means something.
  fx.Run(0.5f);
  EXPECT_EQ(fx.engine->scenes().activeIndex(), 2);
  EXPECT_FALSE(fx.ui()->uiLoading->isOpen());
}

// A file that cannot be opened gives an empty string, which the JSON parser then rejects with an
// exception, so a missing report still fails the test.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(UIMainMenuTest, ScenarioAReturningPlayerEntersTheFirstLevelFromItsTile) {
  testsupport::TempDir dir;
  // Runs the real game as a process of its own. Preferences and report go to a temporary
  // directory, so earlier runs and the player's own data have no influence.
  const std::string cmd = std::string(DOJOFLIP_BINARY) + " --headless --scenario " + DOJOFLIP_TEST_DATA +
                          "/../scenarios/menu_enter_level.json --prefs " + dir.File("prefs.db") + " --report " +
                          dir.File("r.json") + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  // The snapshot was taken while the menu was showing; the fields at the top level of the report
  // describe the end of the run, in the level.
  const auto& menu = r["snapshots"][0];
  EXPECT_EQ(menu["scene"], 2);
  EXPECT_EQ(menu["labels"]["UI/UIMainMenu/Carousel/Scenes/Scene_00/Level_0/Lv"], "1-1");
  const auto& screens = menu["screens"];
  EXPECT_NE(std::find(screens.begin(), screens.end(), "UIMainMenu"), screens.end());
  EXPECT_EQ(r["scene"], 4);
  EXPECT_EQ(r["state"]["game"]["curScene"], 0);
  EXPECT_EQ(r["state"]["game"]["curLevel"], 0);
  EXPECT_EQ(r["prefs"]["CurStage"], 0);
  EXPECT_EQ(r["prefs"]["CurLevel"], 0);
  // The level's HUD names it.
  const auto& labels = r["labels"];
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const nlohmann::json& t) { return t == "1-1"; }))
      << labels.dump();
  // Every sprite and reference of the menu's layouts was found.
  EXPECT_TRUE(r["log"].empty()) << r["log"].dump();
}

// The menu drawn as a player sees it, on its first page and a later one, with each of
// its dialogs over it. With DOJOFLIP_TEST_SHOTS=dir the pictures are saved there.
class UIMainMenuRenderTest : public ::testing::Test {
 protected:
  static constexpr int W = 640, H = 360;
  std::vector<uint8_t> Draw(const std::string& name) {
    return testsupport::DrawOffscreen(renderer, W, H, "menu_" + name);
  }
  // The share of pixels that differ clearly between two pictures.
  static float Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    // Stops at the end of the shorter picture, so two buffers of different length never cause a
    // read past the end.
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      // Each pixel adds 0 or 1: its red, green and blue differences are summed first and must come
      // to more than 30.
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    }
    return static_cast<float>(n) / (W * H);
  }

  // Members are destroyed in reverse order, so the context has to come first to outlive the
  // fixture and both renderers.
  testsupport::GLContext gl;
  MenuFixture fx;
  eng::Renderer renderer;
  eng::UIRenderer ui{renderer};
};

TEST_F(UIMainMenuRenderTest, TheMenuAndEachOfItsDialogsShow) {
  REQUIRE_GL(gl);
  fx.ReachStage(4);
  fx.prefs()->SetCurLevel(0, 0);
  fx.Record(0, 0, true, game::Data::GetLevel(0, 0)->score3, true);
  fx.Record(0, 1, true, game::Data::GetLevel(0, 1)->score2, false);
  fx.ReloadMenu();
  const auto first = Draw("page0");
  // Each drag is well past the 64 units needed and turns one page, so three of them lead from page
  // 0 to page 3.
  for (int i = 0; i < 3; ++i) fx.Drag(fx.Menu("UIMainMenu/SwipeArea"), -300);
  ASSERT_EQ(fx.menu()->curPage(), 3);
  const auto later = Draw("page3");
  // Another stage's name and tiles.
  EXPECT_GT(Changed(first, later), 0.01f);

  struct Dialog {
    const char* name;
    std::function<void()> open;
    game::UIScreen* screen;
  };
  // Each entry stores how to open its dialog, not an open dialog; they run one after another on
  // the same menu. Credits live inside the settings screen, so both entries watch the same one.
  const Dialog dialogs[] = {
      {"settings", [&] { fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnSettings")); },
       fx.ui()->uiSettings.get()},
      {"credits",
       [&] {
         fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnSettings"));
         // Lets the settings panel finish appearing before a button inside it is tapped.
         fx.Run(0.5f);
         fx.Click(fx.Menu("UISettings/Panel/Options/BtnCredits"));
       },
       fx.ui()->uiSettings.get()},
      {"exit", [&] { fx.Back(); }, fx.ui()->uiExit.get()},
      {"shop", [&] { fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnStore")); }, fx.ui()->uiStore.get()},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    d.open();
    fx.Run(0.5f);
    ASSERT_TRUE(d.screen->isOpen());
    // The dim and the panel cover much of the menu.
    EXPECT_GT(Changed(later, Draw(d.name)), 0.3f);
    // Credits may need more than one step back. Stopping as soon as the screen is closed matters,
    // because a further back key on the bare menu would open the exit dialog.
    for (int i = 0; i < 3 && d.screen->isOpen(); ++i) fx.Back();
    fx.Run(0.1f);
  }
  fx.Click(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft/BtnCharacter"));
  // Taken in the middle of the slide, which lasts up to 0.4 s. This picture is drawn without a
  // comparison, as is the last one.
  fx.Run(0.2f);
  Draw("sliding");
  fx.Run(0.5f);
  ASSERT_TRUE(fx.ui()->uiCharacter->isOpen());
  Draw("character");
}

// The menu's cameras clear only depth: the backdrop must cover every pixel on every
// screen shape, or the last frame would show through. The target starts in a colour
// the menu does not have.
TEST(UIMainMenuCoverageTest, TheBackdropFillsTheWholeScreenOnEveryShape) {
  struct Screen {
    int width, height;
  };
  // The targets are a quarter of the engine's screen in each direction, 320 x 180 for 1280 x 720,
  // which keeps the shape and makes it cheap to check every pixel.
  for (const Screen screen : {Screen{320, 180}, Screen{360, 180}, Screen{256, 192}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    testsupport::GLContext gl;
    REQUIRE_GL(gl);
    MenuFixture fx([&](eng::Engine& e) {
      e.screen().width = screen.width * 4;
      e.screen().height = screen.height * 4;
    });
    eng::Renderer renderer;
    eng::UIRenderer ui{renderer};
    eng::RenderTexture target(screen.width, screen.height, 24);
    eng::GraphicsDevice::SetRenderTarget(&target);
    // Fills the colour only. Magenta that is still there after rendering marks a pixel that
    // nothing has painted over.
    eng::GraphicsDevice::Clear(true, false, eng::Color(1, 0, 1, 1));
    renderer.Render(screen.width, screen.height, target.Framebuffer());
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
    int shown = 0;
    // Counts exact matches only, adding 0 or 1 per pixel; a single one left over fails the test.
    for (size_t i = 0; i < rgba.size(); i += 4) shown += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
    EXPECT_EQ(shown, 0) << "pixels that nothing drew";
  }
}

}  // namespace
