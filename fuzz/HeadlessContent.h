// What the content fuzz targets share besides FuzzCommon.h: a quiet headless engine
// over the game's own resource tree (so documents can name real templates).
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "fuzz/FuzzCommon.h"

namespace fuzzing {

// Created once per fuzzing process. (In this build the scene builder's last guard
// lets an exception through, so a field reader that throws is reported too.)
inline eng::Engine& Engine() {
  static eng::Engine* engine = [] {
    eng::EngineConfig config;
    config.logEcho = false;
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

}  // namespace fuzzing
