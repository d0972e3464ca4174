/*
 * Switches one dialog between an options page and a credits page and toggles the game's audio. No
 * state is kept here: the page shown is read from the credits node's active flag, and the sound
 * icon from the audio manager. OnEnable therefore rebuilds the whole view each time the dialog
 * opens.
 */
#include "game/screens/UISettings.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/services/AudioManager.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/NodeSteps.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(UISettings)

void UISettings::Describe(eng::FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("options", options);
  v.Field("credits", credits);
  v.Field("title", title);
  v.Field("sound", sound);
  v.Field("btnSound", btnSound);
  v.Field("btnCredits", btnCredits);
}

void UISettings::OnEnable() {
  PopIn(panel.get(), false);
  // Starts on the options page, whatever was showing when the dialog was last disabled.
  ShowOptions();
  RefreshSound();
  SetLocalX(btnSound.get(), -BUTTON_X);
  SetLocalX(btnCredits.get(), BUTTON_X);
}

bool UISettings::OnMessage(const std::string& method, const std::string& argument) {
  if (method == "OnBtnSoundClick") OnBtnSoundClick();
  else if (method == "OnBtnCreditsClick") OnBtnCreditsClick();
  else return UIScreen::OnMessage(method, argument);
  return true;
}

void UISettings::RefreshSound() {
  const AudioManager* audio = AudioManager::Instance();
  // Without an audio manager the icon shows sound as on, and OnBtnSoundClick changes nothing.
  const bool on = !audio || audio->isMusicOn();
  WidgetExtension::ChangeSprite(sound.get(), on ? SOUND_ON : SOUND_OFF);
}

void UISettings::OnBtnSoundClick() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  // The music switch alone decides the new state for both. If music is on and sound effects are
  // off, one press turns both off, and they stay in step from then on.
  const bool on = !audio->isMusicOn();
  audio->SetMusicOn(on);
  audio->SetSoundOn(on);
  RefreshSound();
}

void UISettings::OnBtnCreditsClick() {
  if (eng::Node* c = credits.get()) c->SetActive(true);
  if (eng::Node* o = options.get()) o->SetActive(false);
  WidgetExtension::SetText(title.get(), TITLE_CREDITS);
}

void UISettings::ShowOptions() {
  if (eng::Node* c = credits.get()) c->SetActive(false);
  if (eng::Node* o = options.get()) o->SetActive(true);
  WidgetExtension::SetText(title.get(), TITLE_SETTINGS);
}

// A missing credits node counts as not shown, so Back closes the dialog directly.
bool UISettings::isCreditsShown() const { return credits && credits->activeSelf(); }

void UISettings::Back() {
  if (isCreditsShown()) {
    ShowOptions();
    return;
  }
  Close();
}

}  // namespace game
