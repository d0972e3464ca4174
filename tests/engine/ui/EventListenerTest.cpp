/*
 * Checks how a node's listener passes events on and how the callback list behind such events
 * behaves when subscribers come and go. The last test changes the list while it is being called,
 * which pins down when a change takes effect.
 */
#include "engine/ui/EventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {
namespace {

class EventListenerTest : public ::testing::Test {
 protected:
  EventListenerTest() { Log::SetEcho(false); }
  Engine engine;
};

TEST_F(EventListenerTest, GetAddsTheListenerOnceAndPassesTheNode) {
  Node* n = Node::Create("Button");
  EventListener* l = EventListener::Get(n);
  // A second Get finds the listener already on the node instead of adding another, so
  // subscriptions made through either pointer meet in one place.
  EXPECT_EQ(EventListener::Get(n), l);
  EXPECT_EQ(n->GetComponents<EventListener>().size(), 1u);
  EXPECT_EQ(EventListener::Get(nullptr), nullptr);
  Node* got = nullptr;
  l->onClick += [&](Node* sender) { got = sender; };
  l->OnClick();
  EXPECT_EQ(got, n);
}

TEST_F(EventListenerTest, SubscribersAddRemoveAndReplace) {
  CallbackList<int> list;
  std::vector<std::string> calls;
  // Add returns an id for Remove and += appends, while plain assignment drops all earlier
  // subscribers: after it only c is left.
  const int a = list.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  list += [&](int v) { calls.push_back("b" + std::to_string(v)); };
  list(1);
  list.Remove(a);
  list(2);
  list = [&](int v) { calls.push_back("c" + std::to_string(v)); };
  list(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2", "c3"}));
  EXPECT_EQ(list.size(), 1);
}

TEST_F(EventListenerTest, ChangesDuringACallTakeEffectSafely) {
  CallbackList<> list;
  std::vector<std::string> calls;
  int second = 0;
  // The id is captured by reference because it is known only once the second subscriber is added.
  // A removed subscriber is skipped even in the running call, while an added one waits for the
  // next. The second call adds another, which again is not run yet.
  list += [&] {
    calls.push_back("first");
    list.Remove(second);  // skipped in this very call
    list += [&] { calls.push_back("added"); };
  };
  second = list.Add([&] { calls.push_back("second"); });
  list();
  list();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

}  // namespace
}  // namespace eng
