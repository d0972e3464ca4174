// The main menu's UI root: its gold counter, the back key's priority list, the
// screens it opens, the backdrop, and the silence of the menu.
#include "game/ui/UIMain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/screens/UIMainMenu.h"
#include "game/ui/UIScreen.h"
#include "game/services/Audio.h"
#include "support/MenuFixture.h"

using game::UIMain;
using testsupport::MenuFixture;

namespace {

std::string GoldText(MenuFixture& fx) { return fx.Menu("GoldAnchor/GoldTab/Gold")->GetComponent<eng::Label>()->text(); }
float TabScale(MenuFixture& fx) { return fx.Menu("GoldAnchor/GoldTab")->transform()->localScale().x; }

TEST(UIMainTest, AGoldChangeCountsForItsDurationWhileTheBoxPulsesAnEvenNumberOfLoops) {
  struct Case {
    int change;
    float duration;
    int loops;
  };
  // A change of 1 counts for 0.2 s over 4 loops, 100 and -3 both take 0.4 s and 6 loops, and 0
  // still gives a short pulse of 2. The loop counts are even, and the box has to end at scale 1.
  for (const Case c : {Case{1, 0.2f, 4}, Case{100, 0.4f, 6}, Case{-3, 0.4f, 6}, Case{0, 0.1f, 2}}) {
    SCOPED_TRACE(c.change);
    // The lambda stores the gold before the menu reads it, so the counter already starts at 500.
    MenuFixture fx([](eng::Engine& e) { e.prefs().SetInt("Gold", 500); });
    EXPECT_EQ(GoldText(fx), "500");
    fx.ui()->ChangeGold(500 + c.change);
    EXPECT_FLOAT_EQ(fx.ui()->goldTween().Duration(), c.duration);
    EXPECT_EQ(fx.ui()->goldTabTween().Loops(), c.loops);
    // Duration(false) is the length of a single loop; the wait below multiplies it by the loop
    // count to cover the whole pulse.
    EXPECT_FLOAT_EQ(fx.ui()->goldTabTween().Duration(false), UIMain::PULSE_TIME);
    // shownGold holds the target as soon as ChangeGold returns, while the label is only compared
    // after the count has run.
    EXPECT_EQ(fx.ui()->shownGold(), 500 + c.change);
    fx.Run(c.loops * UIMain::PULSE_TIME + 0.05f);
    EXPECT_EQ(GoldText(fx), std::to_string(500 + c.change));
    EXPECT_FLOAT_EQ(TabScale(fx), 1);
  }
}

TEST(UIMainTest, TheStoresGoldMessagesReachTheCounter) {
  MenuFixture fx;
  fx.prefs()->AddGold(30);
  fx.Run(0.1f);
  // After 0.1 s the count is still under way; after 0.5 s in all it has to have reached 30.
  EXPECT_TRUE(fx.ui()->goldTween().IsActive());
  fx.Run(0.4f);
  EXPECT_EQ(GoldText(fx), "30");
}

TEST(UIMainTest, WhileTheShopIsOpenAGoldChangeShowsAtOnce) {
  MenuFixture fx([](eng::Engine& e) { e.prefs().SetInt("Gold", 40); });
  fx.ui()->ShowUIStore();
  fx.prefs()->AddGold(60);
  // No frame runs between AddGold and this check, so the label has to be written within the call
  // itself.
  EXPECT_EQ(GoldText(fx), "100");
  EXPECT_FALSE(fx.ui()->goldTween().IsActive());
  EXPECT_FALSE(fx.ui()->goldTabTween().IsActive());
}

TEST(UIMainTest, StoppedListeningTheCounterWaitsForUpdateGoldWhichRunsWhilePaused) {
  MenuFixture fx([](eng::Engine& e) { e.prefs().SetInt("Gold", 10); });
  fx.ui()->StopListen();
  fx.prefs()->AddGold(5);
  fx.Run(0.5f);
  EXPECT_EQ(GoldText(fx), "10");
  fx.ui()->ContinueListen();
  // With the time scale at 0 the count from 10 to 15 can only finish if it runs on unscaled time.
  eng::Time::SetTimeScale(0);
  fx.ui()->UpdateGold();
  fx.Run(0.5f);
  EXPECT_EQ(GoldText(fx), "15");
  eng::Time::SetTimeScale(1);
  // Nothing to count: the label is only set.
  fx.ui()->UpdateGold();
  EXPECT_FALSE(fx.ui()->goldTween().IsActive());
  EXPECT_EQ(GoldText(fx), "15");
}

TEST(UIMainTest, TheBackKeyClosesTheFirstOpenScreenOfItsListElseOffersToQuit) {
  MenuFixture fx;
  UIMain* ui = fx.ui();
  // With nothing open: the quit dialog; back again closes it.
  fx.Back();
  EXPECT_TRUE(ui->uiExit->isOpen());
  fx.Back();
  EXPECT_FALSE(ui->uiExit->isOpen());

  struct Case {
    const char* name;
    std::vector<game::UIScreen*> open;
    game::UIScreen* closes;
  };
  // The first four cases set neighbours against each other in the order video, spin, store,
  // settings, exit. The character screen is tried alone.
  const Case cases[] = {
      {"video over spin", {ui->uiSpin.get(), ui->uiVideo.get()}, ui->uiVideo.get()},
      {"spin over store", {ui->uiStore.get(), ui->uiSpin.get()}, ui->uiSpin.get()},
      {"store over settings", {ui->uiSettings.get(), ui->uiStore.get()}, ui->uiStore.get()},
      {"settings over exit", {ui->uiExit.get(), ui->uiSettings.get()}, ui->uiSettings.get()},
      {"character", {ui->uiCharacter.get()}, ui->uiCharacter.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (game::UIScreen* s : c.open) s->Open();
    fx.Frames(1);
    fx.Back();
    EXPECT_FALSE(c.closes->isOpen());
    for (game::UIScreen* s : c.open) {
      if (s != c.closes) {
        EXPECT_TRUE(s->isOpen());
      }
      // The cases share one fixture, so each has to leave nothing open. The screen that the key
      // closed is closed a second time here, which Close must tolerate.
      s->Close();
    }
    // Where a case did not open uiExit itself, this shows that the key did not bring up the quit
    // dialog on top of closing a screen.
    EXPECT_FALSE(ui->uiExit->isOpen());
  }

  // The loading overlay ignores the key.
  ui->uiSettings->Open();
  ui->ShowUILoading();
  fx.Back();
  EXPECT_TRUE(ui->uiSettings->isOpen());
}

TEST(UIMainTest, TheBackKeyDoesNothingWhileTheMenuSlidesOut) {
  MenuFixture fx;
  fx.Click(fx.Menu("UIMainMenu/TopLeftAnchor/TopLeft/BtnCharacter"));
  // Stops the test if the click started no slide, since the key press below would then prove
  // nothing.
  ASSERT_TRUE(fx.menu()->isTweening());
  fx.Back();
  EXPECT_FALSE(fx.ui()->uiExit->isOpen());
}

TEST(UIMainTest, TheShopDoesNotOpenOverThePrizeWheel) {
  MenuFixture fx;
  fx.ui()->ShowUISpin();
  fx.ui()->ShowUIStore();
  EXPECT_FALSE(fx.ui()->uiStore->isOpen());
  fx.ui()->uiSpin->Close();
  // The same call works once the wheel has closed, so it was the wheel that held the shop back.
  fx.ui()->ShowUIStore();
  EXPECT_TRUE(fx.ui()->uiStore->isOpen());
}

TEST(UIMainTest, TheGoldIconsPositionIsGivenInTheRootsSpace) {
  MenuFixture fx;
  const eng::Vec3 coin = fx.ui()->GetGoldLocalPos();
  // Adding up local positions gives the place in the root's space only while no node on the path
  // is scaled or turned, so this is done with no pulse running on GoldTab.
  const eng::Vec3 tab = fx.Menu("GoldAnchor")->transform()->localPosition() +
                        fx.Menu("GoldAnchor/GoldTab")->transform()->localPosition() +
                        fx.Menu("GoldAnchor/GoldTab/Coin")->transform()->localPosition();
  EXPECT_NEAR(coin.x, tab.x, 1e-3);
  EXPECT_NEAR(coin.y, tab.y, 1e-3);
}

TEST(UIMainTest, TheCornerGroupsKeepToTheCanvasEdgesOnEveryScreenShape) {
  struct Screen {
    int width, height;
    float canvasW, canvasH;
  };
  // The wide screen is fitted by height: 1080 becomes 720, so 2160 becomes 1440. The 4:3 screen is
  // fitted by width: 1024 becomes 1280, so 768 becomes 960.
  for (const Screen s : {Screen{1280, 720, 1280, 720}, Screen{2160, 1080, 1440, 720}, Screen{1024, 768, 1280, 960}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    MenuFixture fx([&](eng::Engine& e) {
      e.screen().width = s.width;
      e.screen().height = s.height;
    });
    for (const char* corner : {"UIMainMenu/TopLeftAnchor", "UIMainMenu/TopRightAnchor", "GoldAnchor"}) {
      const eng::Vec3 p = fx.Menu(corner)->transform()->localPosition();
      // The left and right corners differ only in the sign of x, hence the absolute value.
      EXPECT_FLOAT_EQ(std::abs(p.x), s.canvasW / 2) << corner;
      EXPECT_FLOAT_EQ(p.y, s.canvasH / 2) << corner;
    }
  }
}

// Music belongs to the levels: each stage plays its track; the menu plays none.
TEST(UIMainTest, TheMenuPlaysNoTrack) {
  MenuFixture fx;
  // Going through the whole BGMs list means that a track added there is covered without a change
  // here.
  for (const char* track : game::Audio::BGMs) EXPECT_EQ(fx.Heard(track), 0) << track;
}

}  // namespace
