/*
 * Keeps the switch state and mirrors it into the label, background and thumb; a click also
 * notifies the `onSwitch` listeners, after the redraw.
 */
#include "game/ui/SwitchButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace game {

ENG_REGISTER(SwitchButton)

namespace {
void MirrorX(eng::Transform* t) {
  eng::Vec3 p = t->localPosition();
  p.x = -p.x;
  t->SetLocalPosition(p);
}
}  // namespace

void SwitchButton::Describe(eng::FieldVisitor& v) {
  v.Field("thumb", thumb);
  v.Field("text", text);
  v.Field("bg", bg);
  v.Field("onSprite", onSprite);
  v.Field("offSprite", offSprite);
}

void SwitchButton::OnClick() {
  mIsOn = !mIsOn;
  Redraw();
  onSwitch(mIsOn);
}

void SwitchButton::Init(bool on) {
  // Redraw negates x rather than setting a side, so redrawing an unchanged state would move a
  // thumb from 30 to -30 wrongly.
  if (on == mIsOn) return;
  mIsOn = on;
  Redraw();
}

void SwitchButton::Redraw() {
  if (eng::Label* l = text.get()) {
    l->SetText(mIsOn ? "ON" : "OFF");
    MirrorX(l->transform());
  }
  if (eng::Sprite* s = bg.get()) s->SetSpriteName(mIsOn ? onSprite : offSprite);
  if (eng::Node* t = thumb.get()) MirrorX(t->transform());
}

}  // namespace game
