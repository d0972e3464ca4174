/*
 * Runs the component for 7.5 simulated seconds in two steps and counts exact log texts, to tell a
 * message that keeps repeating from one that stops after four.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/devtools/TestInvoke.h"
#include "game/services/Tools.h"
#include "support/EngineFixture.h"

namespace {

int Count(const eng::LogCapture& log, const char* text) {
  return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(),
                                        [&](const eng::LogEntry& e) { return e.text == text; }));
}

TEST(TestInvokeTest, LogsTest1EverySecondAndTest2FourTimes) {
  game::Tools::CancelDelayCalls();
  testsupport::EngineFixture fx;
  fx.Start();
  eng::LogCapture log;
  eng::Node::Create("Dev")->AddComponent<game::TestInvoke>();
  // Ending on a half second keeps the counts clear of a tick: three whole seconds fit in 3.5 and
  // seven in 7.5.
  fx.engine->Run(3.5f);
  EXPECT_EQ(Count(log, "test1"), 3);
  EXPECT_EQ(Count(log, "test2"), 3);
  fx.engine->Run(4.0f);
  EXPECT_EQ(Count(log, "test1"), 7);
  EXPECT_EQ(Count(log, "test2"), 4);
  game::Tools::CancelDelayCalls();
}

}  // namespace
