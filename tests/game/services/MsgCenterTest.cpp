/*
 * Registers handlers by key and owner address, sends messages and compares the recorded calls with
 * the expected order. Handlers run in the order they were added, and removal goes by key and owner
 * rather than by handler. The registry depends on a running engine: without one, adding is refused
 * with a warning and the other calls do nothing.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/MsgCenter.h"
#include "game/services/MsgKey.h"
#include "support/EngineFixture.h"

using game::MsgCenter;
using game::MsgKey;

namespace {

class MsgCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { fx.Start(); }
  // A handler that records its name and the integer it was sent.
  MsgCenter::Handler Recorder(const std::string& name) {
    // The handler captures the fixture, so it must not be called after the test ends. The cast
    // throws std::bad_any_cast if the payload is anything but an int.
    return [this, name](const std::any& a) {
      calls.push_back(name + ":" + std::to_string(std::any_cast<int>(a)));
    };
  }
  testsupport::EngineFixture fx;
  std::vector<std::string> calls;
  // Only the addresses are used, as the identities of two listeners. The values mean nothing.
  int hud = 0, menu = 0;
};

TEST_F(MsgCenterTest, GoldChangeReachesBothListenersInOrderThenOnlyTheOneLeft) {
  MsgCenter::AddListener(MsgKey::GOLD_CHANGE, &hud, Recorder("hud"));
  MsgCenter::AddListener(MsgKey::GOLD_CHANGE, &menu, Recorder("menu"));
  MsgCenter::SendMsg(MsgKey::GOLD_CHANGE, 120);
  EXPECT_EQ(calls, (std::vector<std::string>{"hud:120", "menu:120"}));

  calls.clear();
  MsgCenter::RemoveListener(MsgKey::GOLD_CHANGE, &hud);
  MsgCenter::SendMsg(MsgKey::GOLD_CHANGE, 95);
  EXPECT_EQ(calls, std::vector<std::string>{"menu:95"});
}

TEST_F(MsgCenterTest, AHandlerAddedTwiceRunsTwiceAndRemovingTakesTheLastOne) {
  MsgCenter::AddListener("K", &hud, Recorder("first"));
  MsgCenter::AddListener("K", &menu, Recorder("menu"));
  MsgCenter::AddListener("K", &hud, Recorder("second"));
  // One removal takes away one entry, the latest of that owner: "second" goes and "first" stays.
  MsgCenter::RemoveListener("K", &hud);
  // A message sent without a payload carries the integer 1, which is why the records read
  // "first:1" and "menu:1".
  MsgCenter::SendMsg("K");
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "menu:1"}));
}

TEST_F(MsgCenterTest, MissingKeysAndEmptiedEntriesAreQuiet) {
  MsgCenter::RemoveListener("Nobody", &hud);
  MsgCenter::SendMsg("Nobody", 3);
  MsgCenter::AddListener("K", &hud, Recorder("hud"));
  MsgCenter::RemoveListener("K", &hud);
  // The entry is already empty, and removing again must be as quiet as removing from an unknown
  // key.
  MsgCenter::RemoveListener("K", &hud);
  MsgCenter::SendMsg("K", 3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(MsgCenter::ListenerCount("K"), 0);
}

TEST_F(MsgCenterTest, AListenerRemovingItselfWhileHandlingDoesNotDisturbTheSend) {
  MsgCenter::AddListener("K", &hud, [this](const std::any&) {
    calls.push_back("hud");
    // Removes the handler from the list while that list is being sent to. The menu, next in line,
    // must still get the first message, and the second message reaches the menu alone.
    MsgCenter::RemoveListener("K", &hud);
  });
  MsgCenter::AddListener("K", &menu, Recorder("menu"));
  MsgCenter::SendMsg("K");
  MsgCenter::SendMsg("K");
  EXPECT_EQ(calls, (std::vector<std::string>{"hud", "menu:1", "menu:1"}));
}

TEST_F(MsgCenterTest, ClearDropsEveryListener) {
  MsgCenter::AddListener("K", &hud, Recorder("hud"));
  MsgCenter::AddListener("L", &menu, Recorder("menu"));
  MsgCenter::Clear();
  MsgCenter::SendMsg("K");
  MsgCenter::SendMsg("L");
  EXPECT_TRUE(calls.empty());
}

TEST_F(MsgCenterTest, WithNoEngineNothingListensAndAddingSaysSo) {
  fx.engine.reset();
  // With no engine the log has no sinks: what it says goes to stderr.
  testing::internal::CaptureStderr();
  // Has to come after the stderr capture starts, since the refusal is reported during this call.
  MsgCenter::AddListener("K", &hud, Recorder("hud"));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("[warning] No engine is running; the listener for K is not added.\n"), std::string::npos)
      << logged;
  // Nothing was registered, so sending, removing and clearing have nothing to act on and must
  // return normally.
  MsgCenter::SendMsg("K");
  MsgCenter::RemoveListener("K", &hud);
  MsgCenter::Clear();
  EXPECT_EQ(MsgCenter::ListenerCount("K"), 0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
