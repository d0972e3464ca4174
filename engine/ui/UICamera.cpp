/*
 * Answers questions about the current touch and camera from the running engine's UI system, or
 * with null or false when no engine runs, and fits an orthographic camera to its canvas in each
 * late update. Nothing is cached here: the root is looked up anew every time.
 */
#include "engine/ui/UICamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER(UICamera)

UICamera::CurrentTouch::operator const UITouch*() const {
  Engine* e = Engine::Current();
  return e ? e->ui().currentTouch() : nullptr;
}

UICamera::CurrentCamera::operator UICamera*() const {
  Engine* e = Engine::Current();
  return e ? e->ui().currentCamera() : nullptr;
}

void UICamera::Describe(FieldVisitor& v) {
  v.Field("eventReceiverMask", eventReceiverMask);
  v.Field("depth", depth);
  v.Field("dragThreshold", dragThreshold);
}

UIRoot* UICamera::root() const {
  if (auto* above = node()->GetComponentInParent<UIRoot>()) return above;
  const auto* camera = GetComponent<Camera>();
  if (!node()->scene()) return nullptr;
  for (const auto& n : node()->scene()->roots()) {
    // Without a camera on the node there is no mask to test, so a root node on any layer
    // qualifies.
    if (camera && !camera->cullingMask.Contains(n->layer())) continue;
    if (auto* r = n->GetComponent<UIRoot>()) return r;
  }
  return nullptr;
}

void UICamera::LateUpdate() {
  auto* camera = GetComponent<Camera>();
  if (!camera || !camera->orthographic) return;
  // The scale turns canvas units into world units: a height of 720 at scale 0.01 gives 3.6.
  if (UIRoot* r = root()) camera->orthographicSize = r->activeSize().y * 0.5f * r->transform()->lossyScale().y;
}

bool UICamera::IsPressed(const Node* node) {
  Engine* e = Engine::Current();
  return e && e->ui().IsPressed(node);
}

}  // namespace eng
