// Press feedback for a button: while a finger holds it, the button scales to `scale`
// and its background takes the press tint, both eased back on release; optionally a
// click sound. A background drawn with the light-add shader rests grey (its neutral)
// and brightens when pressed; any other rests white and darkens.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEventHandler.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Widget;
}

namespace game {

class MyUIButton : public BaseComponent, public eng::UIEventHandler {
  ENG_COMPONENT(MyUIButton)
 public:
  // What scales (own node when unset) and what takes the tint (the first widget among
  // the children when unset and tinting is on).
  eng::Ref<eng::Node> widget;
  eng::Ref<eng::Widget> bg;
  eng::Color color{0.5f, 0.5f, 0.5f, 1};
  float scale = 0.9f;
  float colorDuration = 0.2f;
  float scaleDuration = 0.1f;
  bool useColor = true;
  bool useScale = false;
  bool ignoreTimeScale = false;
  bool useSound = false;
  bool isSound2 = false;

  void Describe(eng::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPress(bool pressed) override;

  bool useLightAdd() const { return mUseLightAdd; }
  eng::Color neutralColor() const;

 private:
  void ScaleTo(float target);
  void TintTo(const eng::Color& target);
  eng::Transform* ScaledTransform();

  eng::Tween mTweenColor, mTweenScale;
  bool mUseLightAdd = true;
  eng::Color mLightColor{0.7f, 0.7f, 0.7f, 1};
};

}  // namespace game
