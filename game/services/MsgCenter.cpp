#include "game/services/MsgCenter.h"

namespace game {

std::map<std::string, std::vector<MsgCenter::Entry>>& MsgCenter::Entries() {
  static std::map<std::string, std::vector<Entry>> entries;
  return entries;
}

void MsgCenter::AddListener(const std::string& key, const void* owner, Handler handler) {
  Entries()[key].push_back({owner, std::move(handler)});
}

void MsgCenter::RemoveListener(const std::string& key, const void* owner) {
  auto it = Entries().find(key);
  if (it == Entries().end()) return;
  auto& list = it->second;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].owner == owner) {
      list.erase(list.begin() + static_cast<long>(i));
      return;
    }
  }
}

void MsgCenter::SendMsg(const std::string& key) { SendMsg(key, std::any(1)); }

void MsgCenter::SendMsg(const std::string& key, const std::any& argument) {
  auto it = Entries().find(key);
  if (it == Entries().end() || it->second.empty()) return;
  // A handler may add or remove listeners; the ones present at sending time run.
  const std::vector<Entry> handlers = it->second;
  for (const auto& e : handlers) {
    if (e.handler) e.handler(argument);
  }
}

void MsgCenter::Clear() { Entries().clear(); }

int MsgCenter::ListenerCount(const std::string& key) {
  auto it = Entries().find(key);
  return it == Entries().end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace game
