// Cost of one physics step (sync, Bullet step, contact reports) for a 12-body chain
// of hinged links with springs and limits, resting on the ground, at several solver
// iteration counts; each step writes every joint's spring, as a ragdoll driver does.
// For comparison, the same chain hanging from a world hinge at one end, off the
// ground (no contacts).
// The chain settles for 2 s before timing starts.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "support/HingedChain.h"

namespace {

constexpr int LINKS = testsupport::kChainLinks;
constexpr float STEP = 0.02f;

std::vector<eng::HingeJoint*> BuildChain(bool onGround) {
  using namespace eng;
  if (onGround) {
    Node* ground = Node::Create("Ground");
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(40, 1, 40));
  }
  const std::vector<Node*> links = testsupport::HingedChain();
  if (!onGround) {
    auto* pin = links.front()->AddComponent<HingeJoint>();
    pin->SetAnchor(Vec3(-0.15f, 0, 0));
    pin->SetAxis(Vec3(0, 0, 1));
    for (Node* n : links) n->transform()->SetPosition(n->transform()->position() + Vec3(0, 5, 0));
  }
  // Each link's first hinge joins it to the next one.
  std::vector<HingeJoint*> joints;
  for (int i = 0; i + 1 < LINKS; ++i) joints.push_back(links[i]->GetComponent<HingeJoint>());
  return joints;
}

void ChainStep(benchmark::State& state) {
  eng::Engine engine;
  eng::Log::SetEcho(false);
  engine.physics().SetSolverIterations(static_cast<int>(state.range(0)));
  const bool onGround = state.range(1) != 0;
  const std::vector<eng::HingeJoint*> joints = BuildChain(onGround);
  for (int i = 0; i < 100; ++i) engine.Frame(STEP);
  eng::PhysicsWorld& world = engine.physics();
  for (auto _ : state) {
    for (eng::HingeJoint* j : joints) j->SetSpring({100, 1, 0});
    world.Step(STEP);
    world.DispatchEvents();
  }
}

}  // namespace

BENCHMARK(ChainStep)
    ->ArgNames({"iterations", "onGround"})
    ->Args({100, 1})
    ->Args({50, 1})
    ->Args({10, 1})
    ->Args({100, 0})
    ->Args({50, 0})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
