/*
 * Runs a button's press and release animation through two tween handles, one for scale and one for
 * tint. Awake and Start settle which widget is tinted and whether it uses the light-add shader,
 * which picks the resting and pressed colours. OnPress then replaces the running tweens with ones
 * toward the new goal, while OnDisable kills them and leaves OnEnable to restore the resting look.
 */
#include "game/ui/MyUIButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIShader.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTweens.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"

namespace game {

ENG_REGISTER(MyUIButton)

namespace {
const eng::Color kGrey(0.5f, 0.5f, 0.5f, 1);

// The first sprite, label or texture widget below `n` (not `n` itself), depth first.
eng::Widget* FirstChildWidget(eng::Node* n) {
  // A child's own components are checked before its descendants, and its whole subtree before the
  // next sibling; null means nothing suitable was found.
  for (auto& child : n->children()) {
    for (auto& c : child->components()) {
      if (auto* w = dynamic_cast<eng::Widget*>(c.get())) {
        if (dynamic_cast<eng::Sprite*>(w) || dynamic_cast<eng::Label*>(w) || dynamic_cast<eng::UITexture*>(w)) return w;
      }
    }
    if (eng::Widget* w = FirstChildWidget(child.get())) return w;
  }
  return nullptr;
}

}  // namespace

void MyUIButton::Describe(eng::FieldVisitor& v) {
  v.Field("widget", widget);
  v.Field("bg", bg);
  v.Field("color", color);
  v.Field("scale", scale);
  v.Field("colorDuration", colorDuration);
  v.Field("scaleDuration", scaleDuration);
  v.Field("useColor", useColor);
  v.Field("useScale", useScale);
  v.Field("ignoreTimeScale", ignoreTimeScale);
  v.Field("useSound", useSound);
  v.Field("isSound2", isSound2);
}

void MyUIButton::Awake() {
  BaseComponent::Awake();
  if (eng::Widget* w = bg.get()) mUseLightAdd = w->shaderName() == eng::UIShader::LIGHT_ADD;
}

eng::Color MyUIButton::neutralColor() const { return mUseLightAdd ? kGrey : eng::Color::White(); }

void MyUIButton::OnEnable() {
  // OnDisable can cut a tween short, say at scale 0.95, so the resting look is set outright here.
  if (eng::Widget* w = bg.get()) w->SetColor(neutralColor());
  if (eng::Node* n = widget.get()) n->transform()->SetLocalScale(eng::Vec3(1));
}

void MyUIButton::Start() {
  // With `bg` unset, Awake had no shader to read, so the flag is settled here once a child is
  // found.
  if (useColor && !bg) {
    bg = FirstChildWidget(node());
    if (eng::Widget* w = bg.get()) mUseLightAdd = w->shaderName() == eng::UIShader::LIGHT_ADD;
  }
}

void MyUIButton::OnDisable() {
  mTweenColor.Kill();
  mTweenScale.Kill();
}

void MyUIButton::OnPress(bool pressed) {
  if (pressed) {
    if (useSound) {
      if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(isSound2 ? Audio::BUTTON2 : Audio::BUTTON1);
    }
    ScaleTo(scale);
    // Light-add rises from 0.5 to 0.7 and ignores `color`; otherwise white moves to `color`, 0.5
    // by default.
    TintTo(mUseLightAdd ? mLightColor : color);
  } else {
    ScaleTo(1);
    TintTo(neutralColor());
  }
}

eng::Transform* MyUIButton::ScaledTransform() {
  eng::Node* n = widget.get();
  return n ? n->transform() : transform();
}

void MyUIButton::ScaleTo(float target) {
  if (!useScale) return;
  // Stops the previous tween first, or a quick release would have two tweens writing the same
  // scale.
  mTweenScale.Kill();
  mTweenScale = eng::DOScale(ScaledTransform(), target, scaleDuration);
  mTweenScale.SetUpdate(ignoreTimeScale);
}

void MyUIButton::TintTo(const eng::Color& target) {
  eng::Widget* w = bg.get();
  if (!useColor || !w) return;
  mTweenColor.Kill();
  mTweenColor = eng::DOColor(w, target, colorDuration);
  mTweenColor.SetUpdate(ignoreTimeScale);
}

}  // namespace game
