// Per-widget subscriber lists for the UI camera's events, each called with the
// widget's node: EventListener::Get(node)->onClick += [](Node* n) { ... };
// Subclasses may filter events by overriding the UIEventHandler methods.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/UIEventHandler.h"

namespace eng {

class Node;

class EventListener : public Component, public UIEventHandler {
  ENG_COMPONENT(EventListener)

 public:
  // The node's listener, added when missing (null for a null node).
  static EventListener* Get(Node* node);

  CallbackList<Node*> onClick;
  CallbackList<Node*, bool> onPress;
  CallbackList<Node*> onDragStart;
  CallbackList<Node*, Vec2> onDrag;
  CallbackList<Node*> onDragEnd;

  void OnPress(bool pressed) override { onPress(node(), pressed); }
  void OnClick() override { onClick(node()); }
  void OnDragStart() override { onDragStart(node()); }
  void OnDrag(const Vec2& delta) override { onDrag(node(), delta); }
  void OnDragEnd() override { onDragEnd(node()); }
};

}  // namespace eng
