/*
 * Checks the Tools helpers: typed values over the engine's preferences, lenient text parsing, node
 * activation, copying and destruction, template loading, colours, shuffling and stopping tweens.
 * Most tests use a fixture with a running engine and one template on disk, and look at the raw
 * preferences or at node references to see what a helper really did. The tween test runs an engine
 * of its own. Absent, empty, null and malformed input is tried throughout, since the helpers
 * answer it with defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/services/Tools.h"
#include "support/EngineFixture.h"

using game::Tools;

namespace {

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.WriteResource("Game/Effect/Box.json", R"({"name": "Box", "position": [1, 2, 3],
      "children": [{"name": "Lid"}]})");
    fx.Start();
  }
  // Gives direct access to the stored values, so that the storage format is tested and not just
  // the round trip.
  eng::Prefs& prefs() { return fx.engine->prefs(); }
  testsupport::EngineFixture fx;
};

// ---- preferences -------------------------------------------------------------

TEST_F(ToolsTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
  // The default counts only while the key is absent.
  EXPECT_TRUE(Tools::GetBool("Flag", true));
  EXPECT_FALSE(Tools::GetBool("Flag", false));
  Tools::SetBool("Flag", true);
  EXPECT_EQ(prefs().GetInt("Flag"), 1);
  Tools::SetBool("Flag", false);
  // The default of -1 separates a stored 0 from a missing key.
  EXPECT_EQ(prefs().GetInt("Flag", -1), 0);
  EXPECT_FALSE(Tools::GetBool("Flag", true));
  // A stored 2 is neither true nor a reason to use the default.
  prefs().SetInt("Flag", 2);
  EXPECT_FALSE(Tools::GetBool("Flag", true));
  Tools::AddKey("Seen");
  EXPECT_EQ(prefs().GetInt("Seen"), 1);
}

TEST_F(ToolsTest, GetBoolArrWithALengthAlwaysGivesThatMany) {
  struct Case {
    const char* stored;  // null: key absent
    std::vector<int> trueAt;
  };
  // Short or absent text is filled up with false, and longer text is cut. The third case has 20
  // elements, so the ones at 16 to 19 are dropped and 15 is the last to count. Only an element
  // equal to 1 is true, which rules out 2, -1 and x.
  const Case cases[] = {
      {nullptr, {}},
      {"1,0,1", {0, 2}},
      {"1,1,0,0,1,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1", {0, 1, 4, 15}},
      {"2,-1,x,1", {0, 3}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case stored, so that a null case really has no key.
    prefs().DeleteKey("Arr");
    if (c.stored) prefs().SetString("Arr", c.stored);
    const std::vector<bool> got = Tools::GetBoolArr("Arr", 16);
    ASSERT_EQ(got.size(), 16u) << (c.stored ? c.stored : "absent");
    for (int i = 0; i < 16; ++i) {
      const bool expected = std::find(c.trueAt.begin(), c.trueAt.end(), i) != c.trueAt.end();
      EXPECT_EQ(got[i], expected) << (c.stored ? c.stored : "absent") << " at " << i;
    }
  }
}

TEST_F(ToolsTest, GetIntArrReadsEmptyElementsAsZeroAndAnEmptyTextAsNothing) {
  struct Case {
    const char* stored;
    std::optional<std::vector<int>> expected;
  };
  // An empty element in the middle or at the end reads as 0, so the trailing comma of the fourth
  // case adds a fourth number. Text that is empty or starts with a comma gives no array at all.
  const Case cases[] = {
      {"3,,5", std::vector<int>{3, 0, 5}},
      {"", std::nullopt},
      {",4", std::nullopt},
      {"7,x,-2,", std::vector<int>{7, 0, -2, 0}},
      {"12", std::vector<int>{12}},
  };
  for (const Case& c : cases) {
    prefs().SetString("Ints", c.stored);
    EXPECT_EQ(Tools::GetIntArr("Ints"), c.expected) << '"' << c.stored << '"';
  }
  EXPECT_EQ(Tools::GetIntArr("Absent"), std::nullopt);
  // The list form turns the missing array into an empty list, so its callers have no null case to
  // handle.
  EXPECT_TRUE(Tools::GetIntList("Absent").empty());
}

TEST_F(ToolsTest, ListsAndBoolArraysRoundTripThroughCommaJoinedText) {
  Tools::SetList("L", {4, 0, -3, 120});
  EXPECT_EQ(prefs().GetString("L"), "4,0,-3,120");
  EXPECT_EQ(Tools::GetIntList("L"), (std::vector<int>{4, 0, -3, 120}));
  Tools::SetBoolArr("B", {true, false, true});
  EXPECT_EQ(prefs().GetString("B"), "1,0,1");
  // Without a length the result is optional and as long as the stored text.
  EXPECT_EQ(Tools::GetBoolArr("B"), (std::optional<std::vector<bool>>{{true, false, true}}));
}

TEST_F(ToolsTest, ParsingGivesZeroOrFalseForEmptyAndUnparsableText) {
  EXPECT_EQ(Tools::ParseInt(""), 0);
  EXPECT_EQ(Tools::ParseInt("x1"), 0);
  // Blanks around a number are accepted, while a leading letter makes the whole text 0.
  EXPECT_EQ(Tools::ParseInt(" 42 "), 42);
  EXPECT_FLOAT_EQ(Tools::ParseFloat(""), 0.0f);
  EXPECT_FLOAT_EQ(Tools::ParseFloat("2.5"), 2.5f);
  EXPECT_FALSE(Tools::ParseBool(""));
  EXPECT_FALSE(Tools::ParseBool("0"));
  EXPECT_FALSE(Tools::ParseBool("yes"));
  // Any nonzero number would do here by contrast with GetBool, which takes 1 alone: 3 is true.
  EXPECT_TRUE(Tools::ParseBool("3"));
}

// ---- nodes -------------------------------------------------------------------

TEST_F(ToolsTest, ActiveChangesOnlyExistingNodesWhoseStateDiffers) {
  Tools::Active(nullptr, true);
  Tools::ActiveGO(nullptr, true);
  eng::Node* parent = eng::Node::Create("Parent");
  eng::Node* child = eng::Node::Create("Child", parent);
  parent->SetActive(false);
  // Inactive in the hierarchy already: the child's own flag is left alone.
  Tools::Active(child, false);
  EXPECT_TRUE(child->activeSelf());
  // The child shows again with its parent only because its own flag was never cleared.
  Tools::Active(parent, true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ToolsTest, InstantiateCopiesTheSubtreeAndPlacesIt) {
  eng::Node* original = eng::Node::Create("Orig");
  eng::Node::Create("Kid", original);
  EXPECT_EQ(Tools::Instantiate(nullptr), nullptr);
  eng::Node* copy = Tools::Instantiate(original, eng::Vec3(5, 0, -1), eng::math::Euler(0, 90, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_NE(copy->Find("Kid"), nullptr);
  // The copy becomes a root node, so the position and rotation given are also its world values.
  EXPECT_EQ(copy->parent(), nullptr);
  const eng::Vec3 p = copy->transform()->position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.z, -1, 1e-5);
  EXPECT_NEAR(copy->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(ToolsTest, DestroyFormsDestroyAtTheEndOfTheFrameAndReturnNull) {
  eng::Node* a = eng::Node::Create("A");
  eng::Node* b = eng::Node::Create("B");
  eng::Node* c = eng::Node::Create("C");
  eng::Node* d = eng::Node::Create("D");
  auto* comp = d->AddComponent<eng::Component>();
  eng::Ref<eng::Node> ra(a), rb(b), rc(c), rd(d);

  eng::Node* held = a;
  // Returning null lets a caller destroy a node and clear its own pointer in one statement.
  held = Tools::Destroy(held);
  EXPECT_EQ(held, nullptr);
  // A null entry in the list must be passed over without stopping the rest.
  std::vector<eng::Node*> list{b, nullptr, c};
  list = Tools::Destroy(list);
  EXPECT_TRUE(list.empty());
  // Given a component, this destroys the node that carries it, as the Ref to d shows after the
  // frame.
  EXPECT_EQ(Tools::DestroyGO(comp), nullptr);
  EXPECT_EQ(Tools::Destroy(static_cast<eng::Node*>(nullptr)), nullptr);
  // The node is still alive here; code later in the same frame can go on using it.
  EXPECT_TRUE(ra);
  fx.Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rd);
}

TEST_F(ToolsTest, DelayedDestroyWaitsItsGameTime) {
  eng::Ref<eng::Node> n(eng::Node::Create("Late"));
  Tools::Destroy(n.get(), 0.5f);
  // At 60 frames a second, 20 frames last 0.33 s and 32 last 0.53 s, one on each side of the half
  // second.
  fx.Frames(20);
  EXPECT_TRUE(n);
  fx.Frames(12);
  EXPECT_FALSE(n);
}

TEST_F(ToolsTest, TemplatesLoadAndInstantiateOrGiveNull) {
  auto t = Tools::LoadTemplate("Game/Effect/Box");
  ASSERT_NE(t, nullptr);
  eng::Node* box = Tools::InstantiateRes("Game/Effect/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name(), "Box");
  EXPECT_NE(box->Find("Lid"), nullptr);
  EXPECT_NEAR(box->transform()->position().y, 2, 1e-6);

  eng::LogCapture log;
  EXPECT_EQ(Tools::LoadTemplate("Game/Effect/None"), nullptr);
  EXPECT_EQ(Tools::InstantiateRes("Game/Effect/None"), nullptr);
  // A path that climbs out of the resource folder gives null like a missing one.
  EXPECT_EQ(Tools::InstantiateRes("../outside"), nullptr);
  EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
}

// ---- colour and shuffle ------------------------------------------------------

TEST_F(ToolsTest, NewColorScalesByteComponents) {
  // Components are multiplied by 0.003922, slightly more than 1 / 255, so 255 becomes 1.00011 and
  // 51 becomes 0.200022. That is why the checks allow a tolerance. Alpha defaults to opaque.
  const eng::Color c = Tools::NewColor(255, 0, 51);
  EXPECT_NEAR(c.r, 255 * 0.003922f, 1e-6);
  EXPECT_FLOAT_EQ(c.g, 0.0f);
  EXPECT_NEAR(c.b, 0.2f, 1e-4);
  EXPECT_NEAR(c.a, 1.0f, 1e-3);
  EXPECT_NEAR(Tools::NewColor(0, 0, 0, 128).a, 128 * 0.003922f, 1e-6);
}

TEST_F(ToolsTest, ShuffleIsAPermutationRepeatableFromTheSeed) {
  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[i] = i;

  // Shuffle draws from the engine's shared random generator, so setting the seed fixes the order
  // it produces.
  eng::Random::InitState(7);
  std::vector<int> first = base;
  std::vector<int>& returned = Tools::Shuffle(first);
  // The shuffle works in place and returns the same vector, not a copy.
  EXPECT_EQ(&returned, &first);
  EXPECT_NE(first, base);
  std::vector<int> sorted = first;
  // Sorting back to the start values proves that no element was lost or doubled.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, base);

  // The generator has moved on during the first shuffle, so it needs the same seed again before
  // the orders can match.
  eng::Random::InitState(7);
  std::vector<int> second = base;
  Tools::Shuffle(second);
  EXPECT_EQ(second, first);

  std::vector<int> empty;
  EXPECT_TRUE(Tools::Shuffle(empty).empty());
}

}  // namespace

TEST(ToolsKillTweensTest, KillsLiveTweensWithoutCompletingThem) {
  eng::Engine engine;
  float a = 0, b = 0;
  bool completed = false;
  std::vector<eng::Tween> tweens{
      eng::Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnComplete([&] { completed = true; }),
      eng::Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)};
  tweens.push_back(eng::Tween());  // an empty handle is skipped
  // Half of the one-second duration leaves both values under way when they are killed.
  engine.Run(0.5f);
  game::Tools::KillTweens(&tweens);
  // A null list is accepted and does nothing.
  game::Tools::KillTweens(nullptr);
  const float stopped = a;
  // This is longer than the half second the tweens had left, so a surviving one would have moved
  // its value and called OnComplete.
  engine.Run(1.0f);
  EXPECT_FALSE(tweens[0].IsActive());
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(a, stopped);
  // A value strictly between the ends shows that the tween had been running and that the kill did
  // not jump it to its target.
  EXPECT_GT(stopped, 0.0f);
  EXPECT_LT(stopped, 1.0f);
}
