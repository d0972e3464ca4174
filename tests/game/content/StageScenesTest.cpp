// Every stage scene as shipped: it loads and runs through its seven levels without a
// warning, each spawn has its three rings, a single-jump final has its seventh spawn
// and its trampolines, and every prop a level's mission names is there, found by the
// name the ninja's judgement reads, with the tag and layer that make it count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/core/ForBTest.h"
#include "game/core/GameManager.h"
#include "game/world/Hole.h"
#include "game/world/LandRange.h"
#include "game/world/Spawn.h"
#include "game/world/Trampoline.h"

namespace {

constexpr int kStages = 17;
constexpr int kFirstStageScene = 4;

// What a mission needs the ninja to meet: a node whose name holds `name`, with a
// collider, on `layer`, tagged "LandObj" when it is a landing surface.
enum class Kind { Landing, Barrier, Parasol, Hole, Trampoline };
struct Need {
  int stage, level;
  const char* name;
  Kind kind;
};

// The props the mission catalogue names, level by level (level 6 is the final).
const Need kNeeds[] = {
    {0, 6, "Trampoline", Kind::Trampoline},  {2, 3, "Hole", Kind::Hole},
    {2, 5, "PurpleFloor", Kind::Landing},    {3, 5, "Roof", Kind::Landing},
    {4, 1, "Chair", Kind::Landing},          {4, 5, "Deck", Kind::Landing},
    {5, 1, "Step", Kind::Landing},           {5, 3, "Roof_64", Kind::Parasol},
    {5, 5, "Roof", Kind::Landing},           {5, 6, "Trampoline", Kind::Trampoline},
    {6, 4, "Gate", Kind::Landing},           {7, 5, "Roof", Kind::Landing},
    {8, 3, "Carp", Kind::Barrier},           {9, 3, "Chair", Kind::Landing},
    {10, 4, "Grass", Kind::Landing},         {11, 0, "Pile", Kind::Landing},
    {11, 4, "Step", Kind::Barrier},          {11, 5, "Pile", Kind::Landing},
    {11, 6, "Trampoline", Kind::Trampoline}, {12, 4, "Net", Kind::Barrier},
    {12, 5, "Hole", Kind::Hole},             {14, 1, "Rock", Kind::Barrier},
    {15, 4, "Rock", Kind::Barrier},          {16, 2, "Gate", Kind::Landing},
    {16, 4, "Hole", Kind::Hole},             {16, 5, "Net", Kind::Barrier},
    {16, 6, "Trampoline", Kind::Trampoline},
};

void Walk(eng::Node* n, const std::function<void(eng::Node*)>& f) {
  f(n);
  for (auto& c : n->children()) Walk(c.get(), f);
}

bool HasSolid(eng::Node* n) {
  for (auto& c : n->components()) {
    if (auto* col = dynamic_cast<eng::Collider*>(c.get()); col && !col->isTrigger()) return true;
  }
  return false;
}

// Whether the subtree holds a node that meets the need.
bool Meets(eng::Node* root, const Need& need, std::string& seen) {
  bool found = false;
  Walk(root, [&](eng::Node* n) {
    if (n->name().find(need.name) == std::string::npos) return;
    seen += " " + n->path() + " (layer " + std::to_string(n->layer()) + ", tag '" + n->tag() + "')";
    switch (need.kind) {
      case Kind::Landing:
        found = found || (HasSolid(n) && n->tag() == "LandObj" && n->layer() == 0);
        break;
      case Kind::Barrier:  // solid, on a layer that crashes, not a surface to land on
        found = found || (HasSolid(n) && n->tag() != "LandObj" && n->layer() == 0);
        break;
      case Kind::Parasol:
        found = found || HasSolid(n);
        break;
      case Kind::Hole: {
        auto* col = n->GetComponent<eng::Collider>();
        found = found || (n->GetComponent<game::Hole>() && col && col->isTrigger() && n->layer() != 0);
        break;
      }
      case Kind::Trampoline: {
        auto* t = n->GetComponent<game::Trampoline>();
        found = found || (t && t->target && HasSolid(n) && n->layer() == 12);
        break;
      }
    }
  });
  return found;
}

class StageScenesTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = {DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    engine = std::make_unique<eng::Engine>(config);
  }
  void TearDown() override {
    engine.reset();
  }
  std::unique_ptr<eng::Engine> engine;
};

TEST_P(StageScenesTest, LoadsAndPlaysThroughItsLevelsWithTheirRingsAndProps) {
  const int stage = GetParam();
  eng::LogCapture log;
  engine->scenes().LoadNow(kFirstStageScene + stage);
  engine->Run(0.5f);
  game::GameManager* g = game::GameManager::Instance();
  ASSERT_NE(g, nullptr);

  // Each spawn of both level sets: three rings.
  std::vector<std::vector<eng::Ref<game::Spawn>>*> sets = {&g->spawns};
  if (!g->spawns2.empty()) {
    sets.push_back(&g->spawns2);
    EXPECT_EQ(g->spawns2.size(), 6u);
    EXPECT_TRUE(g->normalScenery && g->simpleScenery) << "a simple set needs both sceneries";
  }
  for (auto* set : sets) {
    for (auto& s : *set) {
      ASSERT_TRUE(s) << "stage " << stage;
      ASSERT_EQ(s->ranges.size(), 3u) << s->node()->path();
      for (auto& r : s->ranges) EXPECT_TRUE(r) << s->node()->path();
    }
  }
  EXPECT_EQ(g->spawns.size(), g->bTest ? 7u : 6u);
  if (g->bTest) {
    EXPECT_TRUE(g->bTest->bounce) << "stage " << stage;
  }

  // The props each mission names, on its level's spawn (or the final's bounce props),
  // in both level sets.
  for (const Need& need : kNeeds) {
    if (need.stage != stage) continue;
    for (auto* set : sets) {
      std::vector<eng::Node*> roots;
      if (need.level < static_cast<int>(set->size())) roots.push_back((*set)[need.level]->node());
      if (need.level == 6 && g->bTest) roots.push_back(g->bTest->node());
      std::string seen;
      bool met = false;
      for (eng::Node* root : roots) met = met || Meets(root, need, seen);
      EXPECT_TRUE(met) << "stage " << stage << " level " << need.level << " needs " << need.name << "; seen:" << seen;
    }
  }
  // The finals the catalogue ties to bounce props are single-jump finals.
  if (stage == 0 || stage == 5 || stage == 11 || stage == 16) {
    EXPECT_TRUE(g->bTest) << "stage " << stage;
  }

  // Every level and the final, each spawn switched on in turn.
  for (int level = 0; level < 7; ++level) {
    if (level > 0) g->NextLevel();
    engine->Run(0.3f);
    ASSERT_NE(g->curPlayer(), nullptr) << "stage " << stage << " level " << level;
  }
  EXPECT_TRUE(g->isFinal());

  int unexpected = 0;
  for (const auto& e : log.entries()) {
    if (e.level == eng::LogLevel::Info) continue;
    ADD_FAILURE() << "stage " << stage << ": " << e.text;
    ++unexpected;
  }
  EXPECT_EQ(unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageScenesTest, ::testing::Range(0, kStages));

}  // namespace
