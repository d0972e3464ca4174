#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng;

namespace {

// Whatever order live engines end in, the current one is the newest still alive, and
// never one that is gone.
TEST(EngineTest, CurrentIsTheNewestLiveEngineWhateverOrderTheyEndIn) {
  EXPECT_EQ(Engine::Current(), nullptr);
  {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    Engine* bp = b.get();
    EXPECT_EQ(Engine::Current(), bp);
    a.reset();  // the older one first
    EXPECT_EQ(Engine::Current(), bp);
    b.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
  }
  {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    auto c = std::make_unique<Engine>();
    Engine* ap = a.get();
    Engine* cp = c.get();
    b.reset();  // one from the middle
    EXPECT_EQ(Engine::Current(), cp);
    c.reset();
    EXPECT_EQ(Engine::Current(), ap) << "the middle one is not made current again";
    auto d = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), d.get());
    d.reset();
    EXPECT_EQ(Engine::Current(), ap);
  }
  EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(EngineTest, AFrameOfAnOlderEngineLeavesTheNewestCurrent) {
  Engine a;
  Engine b;
  a.Frame(1.0f / 60.0f);
  EXPECT_EQ(Engine::Current(), &b);
}

}  // namespace
