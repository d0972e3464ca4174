// The settings dialog: one sound button for music and effects, and the credits page.
#include "game/screens/UISettings.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/services/AudioManager.h"
#include "support/MenuFixture.h"

using game::UISettings;
using testsupport::MenuFixture;

namespace {

// Opens the settings dialog from the main menu button, as a player would, then reads its state
// from the node tree. Node() resolves a path below the dialog's Panel on each call, so nothing
// goes stale after a press. It keeps a reference to the fixture, which must therefore outlive it.
struct Dialog {
  explicit Dialog(MenuFixture& fx) : fx(fx) {
    fx.Click(fx.Menu("UIMainMenu/TopRightAnchor/TopRight/BtnSettings"));
    fx.Run(0.45f);  // popped in
  }
  UISettings* screen() const { return fx.Menu("UISettings")->GetComponent<UISettings>(); }
  eng::Node* Node(const std::string& path) const { return fx.Menu("UISettings/Panel/" + path); }
  std::string soundSprite() const { return Node("Options/BtnSound")->GetComponent<eng::Sprite>()->spriteName(); }
  std::string title() const { return Node("TitlePlate/Title")->GetComponent<eng::Label>()->text(); }
  MenuFixture& fx;
};

TEST(UISettingsTest, WithMusicOffTheButtonShowsItAndOnePressTurnsMusicAndSoundOn) {
  // Both switches are stored through the fixture's setup callback because AudioManager reads them
  // in its first frame.
  MenuFixture fx([](eng::Engine& e) {
    e.prefs().SetInt("Music", 0);
    e.prefs().SetInt("Sound", 0);
  });
  Dialog d(fx);
  ASSERT_TRUE(d.screen()->isOpen());
  EXPECT_EQ(d.soundSprite(), UISettings::SOUND_OFF);
  // The two buttons mirror each other about the panel's centre: sound at -BUTTON_X, credits at
  // +BUTTON_X.
  EXPECT_FLOAT_EQ(d.Node("Options/BtnSound")->transform()->localPosition().x, -UISettings::BUTTON_X);
  EXPECT_FLOAT_EQ(d.Node("Options/BtnCredits")->transform()->localPosition().x, UISettings::BUTTON_X);
  EXPECT_FLOAT_EQ(fx.Menu("UISettings/Panel")->transform()->localScale().x, 1);

  // Clears the record so that the count of BGM1-Ninja below covers just what follows the press.
  fx.ForgetHeard();
  fx.Click(d.Node("Options/BtnSound"));
  game::AudioManager* audio = game::AudioManager::Instance();
  EXPECT_TRUE(audio->isMusicOn());
  EXPECT_TRUE(audio->isSoundOn());
  // The fallback of -1 is neither on nor off, so a key that was never written cannot pass for
  // either.
  EXPECT_EQ(fx.engine->prefs().GetInt("Music", -1), 1);
  EXPECT_EQ(fx.engine->prefs().GetInt("Sound", -1), 1);
  EXPECT_EQ(d.soundSprite(), UISettings::SOUND_ON);
  // Switching music on starts no track by itself.
  EXPECT_EQ(fx.Heard("BGM1-Ninja"), 0);

  fx.Click(d.Node("Options/BtnSound"));
  EXPECT_FALSE(audio->isMusicOn());
  EXPECT_FALSE(audio->isSoundOn());
  EXPECT_EQ(d.soundSprite(), UISettings::SOUND_OFF);
}

TEST(UISettingsTest, BackLeavesTheCreditsFirstThenClosesTheDialog) {
  MenuFixture fx;
  Dialog d(fx);
  EXPECT_EQ(d.title(), UISettings::TITLE_SETTINGS);
  fx.Click(d.Node("Options/BtnCredits"));
  EXPECT_TRUE(d.screen()->isCreditsShown());
  EXPECT_FALSE(d.Node("Options")->activeSelf());
  EXPECT_EQ(d.title(), UISettings::TITLE_CREDITS);
  EXPECT_NE(d.Node("Credits/Text")->GetComponent<eng::Label>()->text().find("Dojo Flip"), std::string::npos);

  // Back undoes one level at a time: with the credits up it restores the options and the title and
  // leaves the dialog open. A second one closes it.
  fx.Back();
  EXPECT_TRUE(d.screen()->isOpen());
  EXPECT_FALSE(d.screen()->isCreditsShown());
  EXPECT_TRUE(d.Node("Options")->activeSelf());
  EXPECT_EQ(d.title(), UISettings::TITLE_SETTINGS);
  // The dialog's own close button is the back key too.
  fx.Click(d.Node("Close"));
  EXPECT_FALSE(d.screen()->isOpen());
}

}  // namespace
