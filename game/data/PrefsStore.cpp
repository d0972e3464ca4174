/*
 * Reads saved values in two steps: HoldsKind compares the stored variant's type with the expected
 * one, and only then does a typed getter fetch the value. A mismatch is logged and answered with
 * the fallback, so damaged data does not stop the start. The store itself is left unchanged.
 */
#include "game/data/PrefsStore.h"

#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/services/Tools.h"

namespace game {

template <class T>
bool PrefsStore::HoldsKind(const std::string& key, const char* kindName, const std::string& fallback) {
  const auto& all = eng::Engine::Current()->prefs().all();
  auto it = all.find(key);
  // An absent key passes as well, without a warning: the typed getters then supply their own
  // default.
  if (it == all.end() || std::holds_alternative<T>(it->second)) return true;
  eng::Log::Warning("Preference " + key + " does not hold " + kindName + "; using " + fallback);
  return false;
}

int PrefsStore::ReadInt(const std::string& key, int defaultValue, int min, int max) {
  const std::string fallback = std::to_string(defaultValue);
  const eng::Prefs& prefs = eng::Engine::Current()->prefs();
  // Absent keys leave here, before the range test, so a default may lie outside min..max, such as
  // -1 for a list index, without being logged as damage.
  if (!prefs.HasKey(key) || !HoldsKind<int>(key, "an integer", fallback)) return defaultValue;
  const int value = prefs.GetInt(key, defaultValue);
  if (value < min || value > max) {
    eng::Log::Warning("Preference " + key + " = " + std::to_string(value) + " is outside " + std::to_string(min) +
                      ".." + std::to_string(max) + "; using " + fallback);
    return defaultValue;
  }
  return value;
}

bool PrefsStore::ReadBool(const std::string& key, bool defaultValue) {
  if (!HoldsKind<int>(key, "an integer", defaultValue ? "1" : "0")) return defaultValue;
  return Tools::GetBool(key, defaultValue);
}

std::string PrefsStore::ReadText(const std::string& key) {
  if (!HoldsKind<std::string>(key, "a text", "the default")) return std::string();
  return eng::Engine::Current()->prefs().GetString(key, "");
}

std::vector<int> PrefsStore::ReadIntList(const std::string& key) {
  if (!HoldsKind<std::string>(key, "a text", "an empty list")) return {};
  return Tools::GetIntList(key);
}

std::vector<bool> PrefsStore::ReadBoolArr(const std::string& key, int length) {
  if (!HoldsKind<std::string>(key, "a text", "all false")) return std::vector<bool>(static_cast<size_t>(length), false);
  return Tools::GetBoolArr(key, length);
}

}  // namespace game
