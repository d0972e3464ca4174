/*
 * Checks where entries written through the static Log functions end up: with the current engine's
 * sinks and echo, or on stderr when no engine lives. Sinks and echo settings belong to one engine,
 * so the tests run engines one after the other or side by side and look for anything that leaks
 * between them.
 */
#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace eng {
namespace {

// Turns off only the echo to stderr; sinks and captures still get each entry.
EngineConfig Quiet() {
  EngineConfig config;
  config.logEcho = false;
  return config;
}

TEST(EngineLogTest, WithNoEngineAnEntryGoesToStderrAndNoCaptureCanBeMade) {
  ASSERT_EQ(Engine::Current(), nullptr);
  testing::internal::CaptureStderr();
  Log::Info("alone");
  Log::SetEcho(false);  // no engine: nothing to quieten
  Log::Error("still alone");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] alone\n[error] still alone\n");
  // A capture of no engine would see nothing, and a check for silence would pass.
  EXPECT_THROW(LogCapture{}, std::logic_error);
}

TEST(EngineLogTest, TwoEnginesOneAfterTheOtherShareNoSinksOrEcho) {
  int heardByFirst = 0;
  {
    Engine first(Quiet());
    first.log().AddSink([&](const LogEntry&) { ++heardByFirst; });
    // Both settings would silence the info entry below if they outlived this engine. The sink
    // hears the warning all the same, since the echo minimum does not filter sinks.
    Log::SetEcho(false, LogLevel::Error);
    Log::Warning("to the first");
  }
  EXPECT_EQ(heardByFirst, 1);
  // Built with the default config, so its echo is on.
  Engine second;
  LogCapture log;
  testing::internal::CaptureStderr();
  Log::Info("to the second");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] to the second\n");
  EXPECT_EQ(heardByFirst, 1);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "to the second");
}

TEST(EngineLogTest, ACaptureSeesOnlyItsOwnEngineAndKeepsItsEntriesWhenTheEngineGoes) {
  Engine first(Quiet());
  LogCapture onFirst;
  auto second = std::make_unique<Engine>(Quiet());
  ASSERT_EQ(Engine::Current(), second.get());
  LogCapture onSecond(*second);
  Log::Error("while the second is current");
  EXPECT_TRUE(onFirst.entries().empty());
  EXPECT_TRUE(onSecond.Contains(LogLevel::Error, "while the second is current"));
  // With the second gone the first is current again, so the next entry goes there; the capture of
  // the second keeps its one entry and can still be read.
  second.reset();
  Log::Warning("the first again");
  EXPECT_TRUE(onFirst.Contains(LogLevel::Warning, "the first again"));
  EXPECT_EQ(onSecond.entries().size(), 1u);
}

TEST(EngineLogTest, WhatTheEngineLogsWhileItIsBuiltReachesTheConfiguredSinkAndEcho) {
  testsupport::TempDir dir;
  // The damaged file makes the Engine constructor log an error, before a test could add a sink to
  // the finished engine.
  dir.Write("prefs.db", "this is not a database, just a damaged file " + std::string(3000, '\x7f'));
  // A detached capture can be made with no engine alive, so its sink is ready to go into the
  // config.
  LogCapture log{LogCapture::Detached{}};
  EngineConfig config;
  config.prefsPath = dir.File("prefs.db");
  config.logEchoMinimum = LogLevel::Error;
  config.logSink = log.Sink();
  testing::internal::CaptureStderr();
  {
    Engine engine(config);
    // Below the echo minimum of Error: the sink must get it and stderr must not.
    Log::Warning("below the echo");
  }
  const std::string echoed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read")) << echoed;
  EXPECT_NE(echoed.find("[error] Preference file " + dir.File("prefs.db")), std::string::npos) << echoed;
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "below the echo"));
  EXPECT_EQ(echoed.find("below the echo"), std::string::npos) << echoed;
}

}  // namespace
}  // namespace eng
