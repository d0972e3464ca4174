/*
 * Checks that Engine::local makes one object of a type per engine, returns the same one on later
 * calls, and destroys it with its engine.
 */
#include "engine/core/EngineLocals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace eng;

namespace {

struct Counter {
  int value = 0;
};

// Writes its name into a shared list when it goes, and finds its engine when made.
struct Witness {
  explicit Witness(Engine& e) : engine(&e) {}
  ~Witness() {
    if (log) log->push_back(name);
  }
  Engine* engine;
  std::string name;
  // Null unless a test sets it, in which case the list must outlive the engine, since the
  // destructor writes to it.
  std::vector<std::string>* log = nullptr;
};
// Locals are found by type, so a second Witness in one engine takes a type of its own.
struct OtherWitness : Witness {
  using Witness::Witness;
};

TEST(EngineLocalsTest, TwoEnginesOneAfterTheOtherShareNothing) {
  {
    Engine first;
    first.local<Counter>().value = 7;
    EXPECT_EQ(first.local<Counter>().value, 7) << "a second lookup finds the same local";
  }
  Engine second;
  // This has to come before local(), which would make the missing Counter.
  EXPECT_EQ(second.findLocal<Counter>(), nullptr) << "a new engine starts with no locals";
  EXPECT_EQ(second.local<Counter>().value, 0);
}

TEST(EngineLocalsTest, TwoLiveEnginesKeepTheirOwn) {
  Engine a;
  Engine b;
  a.local<Counter>().value = 1;
  b.local<Counter>().value = 2;
  EXPECT_EQ(a.local<Counter>().value, 1);
  EXPECT_EQ(b.local<Counter>().value, 2);
  EXPECT_EQ(a.local<Witness>().engine, &a);
  EXPECT_EQ(b.local<Witness>().engine, &b);
}

TEST(EngineLocalsTest, LocalsGoWithTheirEngineLatestMadeFirst) {
  // Declared outside the engine's scope, so it is still there when the locals' destructors run.
  std::vector<std::string> gone;
  {
    Engine e;
    Witness& w = e.local<Witness>();
    w.name = "made first";
    w.log = &gone;
    OtherWitness& o = e.local<OtherWitness>();
    o.name = "made second";
    o.log = &gone;
    EXPECT_TRUE(gone.empty());
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"made second", "made first"}));
}

}  // namespace
