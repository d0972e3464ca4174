/*
 * Sends analytics triples to the host through Platform. The once-only variants first claim a
 * preference key and then take the same path as the plain ones, so a repeat stops before the host
 * is called.
 */
#include "game/services/Flurry.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "game/services/Platform.h"

namespace game {
namespace {
// Claims the once-only key; false when it was already there.
bool ClaimOnce(const std::string& name, const std::string& value) {
  eng::Prefs& prefs = eng::Engine::Current()->prefs();
  const std::string key = name + "_" + value;
  if (prefs.HasKey(key)) return false;
  prefs.SetInt(key, 1);
  return true;
}
}  // namespace

// Level 50 gives 49 / 50 + 1 = 1 and level 51 gives 50 / 50 + 1 = 2.
int Flurry::Layer(int num) { return std::abs(num - 1) / 50 + 1; }

void Flurry::LogEvent(const std::string& title, const std::string& name, const std::string& value) {
  Platform::FlurryLogEventMap(title, name, value);
}

void Flurry::LogOnceEvent(const std::string& title, const std::string& name, const std::string& value) {
  if (ClaimOnce(name, value)) LogEvent(title, name, value);
}

void Flurry::LogLayerEvent(const std::string& title, const std::string& name, const std::string& value, int num) {
  LogEvent(title, name + "_" + std::to_string(Layer(num)), value);
}

void Flurry::LogOnceLayerEvent(const std::string& title, const std::string& name, const std::string& value, int num) {
  // The claim uses the name without its layer, so a value sent in one layer is not sent again in
  // another.
  if (ClaimOnce(name, value)) LogLayerEvent(title, name, value, num);
}

}  // namespace game
