// The settings dialog of the main menu: one sound button that switches music and
// sound effects together, and a credits page; back leaves the credits first.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace game {

class UISettings : public UIScreen {
  ENG_COMPONENT(UISettings)
 public:
  static constexpr const char* SOUND_ON = "BT_sound";
  static constexpr const char* SOUND_OFF = "BT_sound01";
  static constexpr const char* TITLE_SETTINGS = "SETTINGS";
  static constexpr const char* TITLE_CREDITS = "CREDITS";
  // The two buttons' local x.
  static constexpr float BUTTON_X = 128;

  eng::Ref<eng::Node> panel;
  eng::Ref<eng::Node> options;
  eng::Ref<eng::Node> credits;
  eng::Ref<eng::Label> title;
  eng::Ref<eng::Sprite> sound;
  eng::Ref<eng::Node> btnSound, btnCredits;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;
  void Back() override;

  void OnBtnSoundClick();
  void OnBtnCreditsClick();

  bool isCreditsShown() const;

 private:
  void ShowOptions();
  void RefreshSound();
};

}  // namespace game
