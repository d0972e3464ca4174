// A headless engine whose resources come from a temporary folder, for tests that
// build scenes and templates of their own.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace testsupport {

class EngineFixture {
 public:
  // Scene files written before Start() can be listed in scenes/index.
  EngineFixture() = default;
  ~EngineFixture() { engine.reset(); }

  void WriteResource(const std::string& relative, const std::string& content) { dir.Write(relative, content); }
  // Creates the engine (reading scenes/index if present), after the previous one is
  // gone, with a quiet log. Roots in `config` are searched after the temporary folder.
  eng::Engine& Start(eng::EngineConfig config = {}) {
    config.logEcho = false;
    config.logSink = log.Sink();
    config.resourceRoots.insert(config.resourceRoots.begin(), dir.path());
    engine.reset();
    engine = std::make_unique<eng::Engine>(config);
    return *engine;
  }
  // Frames of 1/60 s.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
  }

  // Everything the fixture's engines logged, each from the start of its construction.
  eng::LogCapture log{eng::LogCapture::Detached{}};
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace testsupport
