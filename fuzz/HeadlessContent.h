// What the content fuzz targets share: a quiet headless engine over the game's own
// resource tree (so documents can name real templates), and a trap for the checks
// that must hold for any input.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fuzzing {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Created once per fuzzing process. (In this build the scene builder's last guard
// lets an exception through, so a field reader that throws is reported too.)
inline eng::Engine& Engine() {
  static eng::Engine* engine = [] {
    eng::Log::SetEcho(false);
    eng::EngineConfig config;
    config.resourceRoots = {DOJOFLIP_CONTENT_DIR};
    return new eng::Engine(config);
  }();
  return *engine;
}

// The resource caches remember every path an input names; dropping them now and then
// keeps a long run's memory flat.
inline void TrimCaches(eng::Engine& engine) {
  static int inputs = 0;
  if (++inputs % 4096 == 0) engine.resources().ClearCache();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
