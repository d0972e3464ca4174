/*
 * Hands each UI callback to the matching event of the target's listener, passing this component's
 * node as sender; the target is looked up on every call, and while it is unset the callback does
 * nothing.
 */
#include "game/ui/EventTransmiter.h"

#include "engine/core/Fields.h"

namespace game {

ENG_REGISTER(EventTransmiter)

void EventTransmiter::Describe(eng::FieldVisitor& v) { v.Field("target", target); }

void EventTransmiter::OnClick() {
  if (eng::EventListener* t = target.get()) t->onClick(node());
}

void EventTransmiter::OnPress(bool pressed) {
  if (eng::EventListener* t = target.get()) t->onPress(node(), pressed);
}

void EventTransmiter::OnDragStart() {
  if (eng::EventListener* t = target.get()) t->onDragStart(node());
}

void EventTransmiter::OnDrag(const eng::Vec2& delta) {
  if (eng::EventListener* t = target.get()) t->onDrag(node(), delta);
}

void EventTransmiter::OnDragEnd() {
  if (eng::EventListener* t = target.get()) t->onDragEnd(node());
}

}  // namespace game
