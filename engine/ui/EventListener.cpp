/*
 * Registers the listener component and finds a node's listener, adding one when there is none.
 */
#include "engine/ui/EventListener.h"

#include "engine/core/Node.h"

namespace eng {

ENG_REGISTER(EventListener)

EventListener* EventListener::Get(Node* node) {
  if (!node) return nullptr;
  if (auto* l = node->GetComponent<EventListener>()) return l;
  return node->AddComponent<EventListener>();
}

}  // namespace eng
