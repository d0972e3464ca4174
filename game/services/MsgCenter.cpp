/*
 * Keeps lists of handlers by key in a map that belongs to the running engine. Only adding a
 * listener creates the map; sending, removing, clearing and counting just look it up and do
 * nothing when it is missing. Messages are not queued: the handlers run before SendMsg returns.
 */
#include "game/services/MsgCenter.h"

#include "engine/core/Log.h"
#include "game/core/CurrentLocal.h"

namespace game {

MsgCenter::Entries* MsgCenter::Current(bool make) {
  return make ? CurrentLocal<Entries>() : FindCurrentLocal<Entries>();
}

void MsgCenter::AddListener(const std::string& key, const void* owner, Handler handler) {
  Entries* entries = Current(true);
  if (!entries) {
    eng::Log::Warning("No engine is running; the listener for " + key + " is not added.");
    return;
  }
  (*entries)[key].push_back({owner, std::move(handler)});
}

void MsgCenter::RemoveListener(const std::string& key, const void* owner) {
  Entries* entries = Current(false);
  if (!entries) return;
  auto it = entries->find(key);
  if (it == entries->end()) return;
  auto& list = it->second;
  // Goes from the back to find the owner's newest entry; the test comes before the decrement, so
  // an empty list ends the loop at once.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].owner == owner) {
      list.erase(list.begin() + static_cast<long>(i));
      return;
    }
  }
}

void MsgCenter::SendMsg(const std::string& key) { SendMsg(key, std::any(1)); }

void MsgCenter::SendMsg(const std::string& key, const std::any& argument) {
  Entries* entries = Current(false);
  if (!entries) return;
  auto it = entries->find(key);
  if (it == entries->end() || it->second.empty()) return;
  // A handler may add or remove listeners; the ones present at sending time run.
  const std::vector<Entry> handlers = it->second;
  // A listener removed during this loop can still be called once more, so what its handler uses
  // must live until the loop ends.
  for (const auto& e : handlers) {
    if (e.handler) e.handler(argument);
  }
}

void MsgCenter::Clear() {
  if (Entries* entries = Current(false)) entries->clear();
}

int MsgCenter::ListenerCount(const std::string& key) {
  const Entries* entries = Current(false);
  if (!entries) return 0;
  auto it = entries->find(key);
  return it == entries->end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace game
