#include "engine/ui/UICamera.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER(UICamera)

const UITouch* UICamera::currentTouch = nullptr;
UICamera* UICamera::current = nullptr;

void UICamera::Describe(FieldVisitor& v) {
  v.Field("eventReceiverMask", eventReceiverMask);
  v.Field("depth", depth);
  v.Field("dragThreshold", dragThreshold);
}

bool UICamera::IsPressed(const Node* node) {
  Engine* e = Engine::Current();
  return e && e->ui().IsPressed(node);
}

}  // namespace eng
