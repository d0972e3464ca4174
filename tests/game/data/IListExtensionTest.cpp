/*
 * Checks the list helpers: joining elements into a text, finding an element, and switching nodes
 * on or off directly or through their components.
 */
#include "game/data/IListExtension.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "engine/core/Engine.h"

namespace game {
namespace {

// An empty component, needed only to build a list of component pointers.
class Marker : public eng::Component {};

TEST(IListExtension, JionJoinsTheElementsTexts) {
  EXPECT_EQ(IListExtension::Jion(std::vector<int>{3, -1, 20}, ","), "3,-1,20");
  EXPECT_EQ(IListExtension::Jion(std::vector<int>{}, ","), "");
  EXPECT_EQ(IListExtension::Jion(std::vector<int>{5}, ","), "5");
  EXPECT_EQ(IListExtension::Jion(std::vector<std::string>{"a", "b"}, " | "), "a | b");
  // Floats appear in short form, so 2.0f becomes "2" without trailing zeros; bools below appear as
  // 1 and 0.
  EXPECT_EQ(IListExtension::Jion(std::list<float>{1.5f, 0.1f, 2.0f}, ";"), "1.5;0.1;2");
  EXPECT_EQ(IListExtension::Jion(std::vector<bool>{true, false}, ","), "1,0");
}

TEST(IListExtension, FindsElements) {
  const std::vector<int> list{4, 8, 8, 15};
  // With 8 stored twice, the first position is returned.
  EXPECT_EQ(IListExtension::GetIndex(list, 8), 1);
  EXPECT_EQ(IListExtension::GetIndex(list, 16), -1);
  EXPECT_TRUE(IListExtension::HasElement(list, 15));
  EXPECT_FALSE(IListExtension::HasElement(std::vector<int>{}, 0));
}

TEST(IListExtension, SwitchesNodesAndComponentNodes) {
  eng::Engine engine;
  eng::Node* a = eng::Node::Create("a");
  eng::Node* b = eng::Node::Create("b");
  // The null entry must be skipped without stopping the loop, so b after it is switched as well.
  std::vector<eng::Node*> nodes{a, nullptr, b};
  IListExtension::Active(nodes, false);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());

  std::vector<Marker*> markers{a->AddComponent<Marker>(), nullptr, b->AddComponent<Marker>()};
  // Switches the node that owns each component.
  IListExtension::ActiveGOs(markers, true);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

}  // namespace
}  // namespace game
