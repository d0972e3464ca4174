/*
 * Passes a click on as the message `method` to `target`, does nothing if either is unset, and logs
 * a warning when SendMessage returns false.
 */
#include "engine/ui/ClickMessage.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ENG_REGISTER(ClickMessage)

void ClickMessage::Describe(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("method", method);
}

void ClickMessage::OnClick() {
  Node* n = target.get();
  if (!n || method.empty()) return;
  if (!n->SendMessage(method)) Log::Warning("No handler for " + method + " on " + n->name());
}

}  // namespace eng
