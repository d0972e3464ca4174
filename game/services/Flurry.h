// The analytics wrapper: (title, name, value) triples to the host, with once-only
// events remembered in the preference store and level-layer events that add the
// level's block of fifty to the name.
#pragma once
#include <string>

namespace game {

class Flurry {
 public:
  static void LogEvent(const std::string& title, const std::string& name, const std::string& value);
  static void LogEvent(const std::string& title, const std::string& name, int value) {
    LogEvent(title, name, std::to_string(value));
  }
  // Sent once per installation and value (key name + "_" + value).
  static void LogOnceEvent(const std::string& title, const std::string& name, const std::string& value);
  static void LogOnceEvent(const std::string& title, const std::string& name, int value) {
    LogOnceEvent(title, name, std::to_string(value));
  }
  // Name + "_" + layer, layer = |num - 1| / 50 + 1.
  static void LogLayerEvent(const std::string& title, const std::string& name, const std::string& value, int num);
  static void LogLayerEvent(const std::string& title, const std::string& name, int value, int num) {
    LogLayerEvent(title, name, std::to_string(value), num);
  }
  static void LogOnceLayerEvent(const std::string& title, const std::string& name, const std::string& value, int num);
  static void LogOnceLayerEvent(const std::string& title, const std::string& name, int value, int num) {
    LogOnceLayerEvent(title, name, std::to_string(value), num);
  }
  static int Layer(int num);
};

}  // namespace game
