// The game's door to the host platform (the phone's activity on Android): host
// methods called by name with text arguments, and host messages delivered to a node
// by method name on the main thread.
#pragma once
#include <deque>
#include <string>
#include <vector>

namespace eng {

class SceneManager;

class HostBridge {
 public:
  using Args = std::vector<std::string>;
  virtual ~HostBridge() = default;

  // Whether a real host activity answers (false for the fallbacks-only host).
  virtual bool hasActivity() const = 0;
  virtual void CallVoid(const std::string& method, const Args& args = {}) = 0;
  virtual bool CallBool(const std::string& method, const Args& args = {}) = 0;
  virtual int CallInt(const std::string& method, const Args& args = {}) = 0;
  virtual long long CallLong(const std::string& method, const Args& args = {}) = 0;
  virtual std::string CallString(const std::string& method, const Args& args = {}) = 0;
  // Called once per frame with the real frame time (simulated hosts run their timers).
  virtual void Update(float unscaledDeltaTime) {}

  // Host side: queue a message for the node named `nodeName` (a root node of any scene).
  void PostMessage(const std::string& nodeName, const std::string& method, const std::string& argument = "");
  // Engine: deliver the queued messages (start of a frame).
  void DeliverMessages(SceneManager& scenes);

 private:
  struct Message {
    std::string node, method, argument;
  };
  std::deque<Message> mMessages;
};

}  // namespace eng
