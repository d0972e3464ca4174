// An ON/OFF switch: a click flips it; the label reads "ON" or "OFF", the background
// shows the matching sprite, and the thumb and the label jump to the other side.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/UIEventHandler.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace game {

class SwitchButton : public BaseComponent, public eng::UIEventHandler {
  ENG_COMPONENT(SwitchButton)
 public:
  eng::Ref<eng::Node> thumb;
  eng::Ref<eng::Label> text;
  eng::Ref<eng::Sprite> bg;
  std::string onSprite;
  std::string offSprite;
  // Called with the new state after a click.
  eng::CallbackList<bool> onSwitch;

  void Describe(eng::FieldVisitor& v) override;
  void OnClick() override;
  // Sets the state without a click; redraws only when it changes.
  void Init(bool on);
  bool isOn() const { return mIsOn; }

 private:
  void Redraw();

  bool mIsOn = true;
};

}  // namespace game
