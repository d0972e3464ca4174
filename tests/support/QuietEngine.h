// A headless engine that echoes nothing, with a capture of its log: for tests of a part
// that logs but builds no scene (the log's sinks belong to an engine).
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

class QuietEngine {
 public:
  QuietEngine() : engine(Config()), log(engine) {}

  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.logEcho = false;
    return config;
  }

  eng::Engine engine;
  eng::LogCapture log;
};

}  // namespace testsupport
