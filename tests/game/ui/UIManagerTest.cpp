#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

game::UIManager* Ui() { return game::UIManager::Instance(); }

void PressBack(LevelFixture& lv) {
  lv.engine->input().QueueKey(eng::Key::Back);
  lv.Frames(1);
}

TEST(UIManagerTest, TheBackKeyOpensTheLeaveScreenOnlyWhenNothingHoldsIt) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  PressBack(lv);
  EXPECT_TRUE(ui->uiBack->isOpen());
  PressBack(lv);  // the open leave screen takes the key and closes
  EXPECT_FALSE(ui->uiBack->isOpen());

  ui->ShowUIStore();
  PressBack(lv);
  EXPECT_FALSE(ui->uiStore->isOpen());
  EXPECT_FALSE(ui->uiBack->isOpen());

  ui->ShowUIFinal(true);  // results can only be left with their own buttons
  PressBack(lv);
  EXPECT_TRUE(lv.resultsOpen());
  EXPECT_FALSE(ui->uiBack->isOpen());
}

TEST(UIManagerTest, EveryThirdFailureInARowOnTheSameLevelOffersTheSkip) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  for (int failure = 1; failure <= 6; ++failure) {
    ui->ShowUIFinal(false);
    EXPECT_EQ(ui->deadCount(), failure);
    EXPECT_EQ(ui->uiSkip->isOpen(), failure % 3 == 0) << "failure " << failure;
    ui->uiSkip->Close();
    ui->TryCloseUIFinal();
  }
  ui->ShowUIFinal(true);  // a landing leaves the streak alone
  EXPECT_EQ(ui->deadCount(), 6);
  EXPECT_FALSE(ui->uiSkip->isOpen());
}

TEST(UIManagerTest, ASceneWithoutAChestScreenGoesOnToTheResults) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ui->uiChest = nullptr;
  eng::LogCapture log;
  ui->ShowUIChest();
  EXPECT_TRUE(lv.resultsOpen());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no chest screen"));
}

TEST(UIManagerTest, AChestThatIsOnlyAPlaceholderIsPassedOverForTheResults) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ASSERT_TRUE(ui->uiChest && ui->uiChest->isPlaceholder());
  ui->ShowUIChest();
  EXPECT_FALSE(ui->uiChest->isOpen());
  EXPECT_TRUE(lv.resultsOpen());
}

}  // namespace
