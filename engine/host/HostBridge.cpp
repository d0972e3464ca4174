/*
 * Carries messages from the host to root nodes through a first-in, first-out queue.
 */
#include "engine/host/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"

namespace eng {

void HostBridge::PostMessage(const std::string& nodeName, const std::string& method, const std::string& argument) {
  mMessages.push_back({nodeName, method, argument});
}

void HostBridge::DeliverMessages(SceneManager& scenes) {
  while (!mMessages.empty()) {
    // The message is taken out of the queue before it is sent, so its receiver may post another
    // one; the loop then delivers that in the same call.
    Message m = std::move(mMessages.front());
    mMessages.pop_front();
    Node* target = nullptr;
    for (Scene* s : scenes.scenes()) {
      if ((target = s->FindRoot(m.node))) break;
    }
    if (!target) {
      Log::Warning("Host message " + m.method + " has no receiver named " + m.node);
      continue;
    }
    target->SendMessage(m.method, m.argument);
  }
}

}  // namespace eng
