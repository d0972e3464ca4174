#include "game/world/DragTarget.h"

#include "engine/core/Fields.h"
#include "engine/ui/EventListener.h"

namespace game {

ENG_REGISTER(DragTarget)

void DragTarget::Describe(eng::FieldVisitor& v) { v.Field("target", target); }

void DragTarget::OnClick() {
  if (eng::EventListener* t = target.get(); t && !t->onClick.empty()) t->onClick(node());
}

void DragTarget::OnPress(bool pressed) {
  if (eng::EventListener* t = target.get(); t && !t->onPress.empty()) t->onPress(node(), pressed);
}

void DragTarget::OnDragStart() {
  if (eng::EventListener* t = target.get(); t && !t->onDragStart.empty()) t->onDragStart(node());
}

void DragTarget::OnDrag(const eng::Vec2& delta) {
  if (eng::EventListener* t = target.get(); t && !t->onDrag.empty()) t->onDrag(node(), delta);
}

void DragTarget::OnDragEnd() {
  if (eng::EventListener* t = target.get(); t && !t->onDragEnd.empty()) t->onDragEnd(node());
}

}  // namespace game
