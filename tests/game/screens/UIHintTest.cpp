#include "game/screens/UIHint.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

game::UIHint* Hint() { return static_cast<game::UIHint*>(game::UIManager::Instance()->uiHint.get()); }
bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeSelf(); }
float Scale(const eng::Ref<eng::Node>& n) { return n->transform()->localScale().x; }

TEST(UIHintTest, TheFirstFinalWelcomesThePlayerWithTwoPagesThenTheOKButton) {
  LevelFixture lv(0, 6);  // the fixture has run 1 s of the level
  game::UIHint* hint = Hint();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->isOpen());
  EXPECT_EQ(hint->firstHint->text(), "Welcome to 1-Final!");
  EXPECT_EQ(hint->hintText->text(), "Perform more cool tricks here with the");
  EXPECT_EQ(hint->hintText2->text(), "aid of Trampoline! Good luck to you!");
  // Page 1 popped in over the first 0.5 s and stays 1.5 s.
  EXPECT_TRUE(Shown(hint->hint1));
  EXPECT_FALSE(Shown(hint->hint2));
  EXPECT_FALSE(Shown(hint->btn));
  EXPECT_NEAR(Scale(hint->hint1), 1.0f, 1e-3f);
  lv.Run(0.95f);  // 1.95 s
  EXPECT_TRUE(Shown(hint->hint1));
  lv.Run(0.1f);  // 2.05 s: page 2 pops in
  EXPECT_FALSE(Shown(hint->hint1));
  EXPECT_TRUE(Shown(hint->hint2));
  EXPECT_LT(Scale(hint->hint2), 1.0f);
  EXPECT_FALSE(Shown(hint->btn));
  lv.Run(1.9f);  // 3.95 s
  EXPECT_FALSE(Shown(hint->btn));
  lv.Run(0.1f);  // 4.05 s: the OK button pops in
  EXPECT_TRUE(Shown(hint->btn));
  lv.Run(0.5f);
  EXPECT_NEAR(Scale(hint->btn), 1.0f, 1e-3f);

  // While the hint is open the back key does nothing.
  lv.engine->input().QueueKey(eng::Key::Back);
  lv.Frames(1);
  EXPECT_TRUE(hint->isOpen());
  EXPECT_FALSE(game::UIManager::Instance()->uiBack->isOpen());

  eng::Node* ok = lv.engine->scenes().Find("UI/UIHint/Btn");
  ASSERT_NE(ok, nullptr);
  const eng::Vec2 at = lv.engine->ui().ScreenPointOf(ok);
  lv.engine->input().QueueTouch({7, eng::TouchPhase::Began, at});
  lv.Frames(1);
  lv.engine->input().QueueTouch({7, eng::TouchPhase::Ended, at});
  lv.Frames(1);
  EXPECT_FALSE(hint->isOpen());
}

TEST(UIHintTest, TheHintStaysAwayFromOtherLevelsAndFromAPassedFirstFinal) {
  {
    LevelFixture lv(0, 0);
    EXPECT_FALSE(Hint()->isOpen());
  }
  LevelFixture lv(0, 6, false, [](eng::Engine& e) { e.prefs().SetString("LevelInfo_0_6", "1,10000,0,0,0"); });
  EXPECT_FALSE(Hint()->isOpen());
}

// Entering the first final from its sixth level offers the hint, as the scene start does.
TEST(UIHintTest, ReachingTheFirstFinalFromLevelSixOffersTheHint) {
  LevelFixture lv(0, 5);
  ASSERT_FALSE(Hint()->isOpen());
  lv.game()->NextLevel();
  EXPECT_TRUE(lv.game()->isFinal());
  EXPECT_TRUE(Hint()->isOpen());
  EXPECT_EQ(Hint()->firstHint->text(), "Welcome to 1-Final!");
  EXPECT_TRUE(Shown(Hint()->hint1));
  EXPECT_FALSE(Shown(Hint()->btn));
}

}  // namespace
