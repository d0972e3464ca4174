/*
 * Steps a small scene through engine frames and checks the order in which component hooks run.
 * Recorder appends each hook call to one shared list, and IndexOf and Count turn that list into
 * positions and totals. The fixture writes its scene files and starts the engine before a test
 * body runs, so a test loads scene 0 or creates a node itself and then steps frames. Tests clear
 * the list at the moment they want to measure from, because positions count from the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
// Shared by all recorders in the process, so SetUp empties it; otherwise hooks of an earlier test
// would be found first.
std::vector<std::string> gCalls;

// Records every hook as "<node>.<hook>".
class Recorder : public Component {
  ENG_COMPONENT(Recorder)
 public:
  void Describe(FieldVisitor& v) override { v.Field("destroyInUpdate", destroyInUpdate); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override {
    Log("Update");
    if (destroyInUpdate) {
      // The flag drops before the request, so another Update of this component would not ask for
      // destruction again.
      destroyInUpdate = false;
      Node::Destroy(node());
    }
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  bool destroyInUpdate = false;

 private:
  void Log(const char* hook) { gCalls.push_back(node()->name() + "." + hook); }
};
ENG_REGISTER(Recorder)

int IndexOf(const std::string& call) {
  // The first match wins: a hook that runs in several frames is placed at its first run since the
  // last clear.
  for (size_t i = 0; i < gCalls.size(); ++i) {
    if (gCalls[i] == call) return static_cast<int>(i);
  }
  // -1 means the hook has not run since the last clear, and it is lower than any real position.
  return -1;
}
int Count(const std::string& call) {
  int n = 0;
  for (auto& c : gCalls) n += c == call;
  return n;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/A"]})");
    fx.WriteResource("scenes/A.json", R"({"name": "A", "nodes": [
      {"name": "a", "components": [{"type": "Recorder"}], "children": [
        {"name": "a1", "components": [{"type": "Recorder"}]}]},
      {"name": "b", "components": [{"type": "Recorder"}]},
      {"name": "hidden", "active": false, "components": [{"type": "Recorder"}]}]})");
    fx.Start();
  }
  testsupport::EngineFixture fx;
};

TEST_F(LifecycleTest, EveryAwakeBeforeAnyStartAndStartBeforeFirstUpdate) {
  fx.engine->scenes().LoadScene(0);
  fx.Frames(2);
  // Comparing the latest Awake with the earliest Start covers all nine pairs of the three active
  // nodes at once.
  const int lastAwake = std::max({IndexOf("a.Awake"), IndexOf("a1.Awake"), IndexOf("b.Awake")});
  const int firstStart = std::min({IndexOf("a.Start"), IndexOf("a1.Start"), IndexOf("b.Start")});
  ASSERT_GE(lastAwake, 0);
  ASSERT_GE(firstStart, 0);
  EXPECT_LT(lastAwake, firstStart);
  EXPECT_LT(IndexOf("a.Awake"), IndexOf("a.OnEnable"));
  for (const char* n : {"a", "a1", "b"}) {
    EXPECT_LT(IndexOf(std::string(n) + ".Start"), IndexOf(std::string(n) + ".Update")) << n;
    EXPECT_LT(IndexOf(std::string(n) + ".Update"), IndexOf(std::string(n) + ".LateUpdate")) << n;
    EXPECT_EQ(Count(std::string(n) + ".Start"), 1) << n;
  }
  // An inactive node sleeps until it is activated.
  EXPECT_EQ(IndexOf("hidden.Awake"), -1);
  // No frame is stepped before the next check, so Awake has to run inside SetActive, while Start
  // waits for a frame.
  fx.engine->scenes().activeScene()->FindRoot("hidden")->SetActive(true);
  EXPECT_GE(IndexOf("hidden.Awake"), 0);
  EXPECT_EQ(IndexOf("hidden.Start"), -1);
  fx.Frames(1);
  EXPECT_LT(IndexOf("hidden.Start"), IndexOf("hidden.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  fx.engine->scenes().LoadScene(0);
  fx.Frames(1);
  Node* a = fx.engine->scenes().activeScene()->FindRoot("a");
  Ref<Node> ref(a);
  a->GetComponent<Recorder>()->destroyInUpdate = true;
  gCalls.clear();
  fx.Frames(1);
  // The node still ran its LateUpdate in the frame it was destroyed.
  EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
  EXPECT_LT(IndexOf("a.LateUpdate"), IndexOf("a.OnDisable"));
  EXPECT_LT(IndexOf("a.OnDisable"), IndexOf("a.OnDestroy"));
  // The child a1 was not asked to be destroyed; it goes because its parent does.
  EXPECT_LT(IndexOf("a1.OnDisable"), IndexOf("a1.OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(fx.engine->scenes().activeScene()->FindRoot("a"), nullptr);
  gCalls.clear();
  fx.Frames(1);
  EXPECT_EQ(IndexOf("a.Update"), -1);
  EXPECT_GE(IndexOf("b.Update"), 0);
}

TEST_F(LifecycleTest, DeactivationAndSceneChangeCallDisableAndDestroy) {
  fx.engine->scenes().LoadScene(0);
  fx.Frames(2);
  Node* b = fx.engine->scenes().activeScene()->FindRoot("b");
  gCalls.clear();
  b->SetActive(false);
  // Comparing the whole list also proves that no other hook ran during the call.
  EXPECT_EQ(gCalls, std::vector<std::string>{"b.OnDisable"});
  fx.Frames(1);
  EXPECT_EQ(IndexOf("b.Update"), -1);
  gCalls.clear();
  b->SetActive(true);
  EXPECT_EQ(Count("b.Awake"), 0);  // Awake runs once per component
  EXPECT_EQ(Count("b.OnEnable"), 1);
  fx.Frames(1);
  EXPECT_EQ(Count("b.Start"), 0);
  gCalls.clear();
  // Both copies of b log under the same name. The first OnDisable and OnDestroy belong to the old
  // copy, the Awake to the new one.
  fx.engine->scenes().LoadScene(0);
  fx.Frames(1);
  EXPECT_LT(IndexOf("b.OnDisable"), IndexOf("b.OnDestroy"));
  // The reloaded scene wakes its own copies after the old ones are gone.
  EXPECT_LT(IndexOf("b.OnDestroy"), IndexOf("b.Awake"));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
  Node* n = Node::Create("late");
  fx.Frames(1);
  gCalls.clear();
  n->AddComponent<Recorder>();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  fx.Frames(1);
  EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  Node* n = Node::Create("off");
  auto* r = n->AddComponent<Recorder>();
  // AddComponent has already run Awake and OnEnable, so what is held back here is Start and the
  // updates.
  r->SetEnabled(false);
  fx.Frames(2);
  EXPECT_EQ(IndexOf("off.Start"), -1);
  EXPECT_EQ(IndexOf("off.Update"), -1);
  r->SetEnabled(true);
  fx.Frames(1);
  EXPECT_LT(IndexOf("off.Start"), IndexOf("off.Update"));
}

}  // namespace
