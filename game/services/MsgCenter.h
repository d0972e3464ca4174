// The run-wide message bus: handlers by message key, called synchronously in the
// order they were added. The only message is "GoldChange" with the new gold total.
// The handlers belong to the running engine; with no engine nothing is listening.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

class MsgCenter {
 public:
  using Handler = std::function<void(const std::any& argument)>;
  // `owner` identifies the handler for RemoveListener; adding twice makes it run twice.
  // With no engine the handler is dropped (a warning).
  static void AddListener(const std::string& key, const void* owner, Handler handler);
  // Removes the last handler added by `owner` under `key`; a missing key is ignored.
  static void RemoveListener(const std::string& key, const void* owner);
  static void SendMsg(const std::string& key);  // sends the integer 1
  static void SendMsg(const std::string& key, const std::any& argument);
  static void Clear();
  static int ListenerCount(const std::string& key);

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  using Entries = std::map<std::string, std::vector<Entry>>;
  // This run's handlers: made on first use, or only found when `make` is false; null
  // with no engine.
  static Entries* Current(bool make);
};

}  // namespace game
