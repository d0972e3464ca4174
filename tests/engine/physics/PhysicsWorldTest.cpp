/*
 * Checks the physics world through small scenes: its defaults, jointed chains, repeatable runs,
 * layer filtering, gravity, rigs built from JSON, raycasts and engine shutdown. A test builds
 * nodes with the fixture's helpers, moves time on with Step or Run, then compares poses,
 * velocities or contact logs, mostly within a tolerance. Two scenes need an engine of their own
 * and create it before their nodes, since Node::Create takes no engine and the nodes must land in
 * the new one. Ignored layer pairs are set either through the static Physics calls or through the
 * world's own layer table.
 */
#include <algorithm>
#include <cstring>

#include "PhysicsFixture.h"
#include "support/HingedChain.h"
#include "engine/core/SceneBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace eng::test {
namespace {

constexpr int LINKS = testsupport::kChainLinks;

// The default height is the one at which the links lie at rest on ground at 0, so the chain starts
// without a drop.
std::vector<Node*> Chain(float y = 0.05f) { return testsupport::HingedChain(y); }

// The worst gap between a joint's anchor on its two bodies.
float WorstGap(const std::vector<Node*>& links) {
  float worst = 0;
  // Neighbours are 0.3 m apart along x, so one link's +0.15 end meets the next one's -0.15 end.
  // LINKS bodies have LINKS - 1 such meetings, and the list must hold at least LINKS nodes.
  for (int i = 0; i + 1 < LINKS; ++i) {
    const Vec3 a = links[i]->transform()->TransformPoint(Vec3(0.15f, 0, 0));
    const Vec3 b = links[i + 1]->transform()->TransformPoint(Vec3(-0.15f, 0, 0));
    worst = std::max(worst, glm::length(a - b));
  }
  return worst;
}

TEST_F(PhysicsFixture, DefaultsAreTheDocumentedOnes) {
  EXPECT_EQ(world().gravity(), Vec3(0, -9.81f, 0));
  EXPECT_EQ(world().solverIterations(), 100);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 31));
}

TEST_F(PhysicsFixture, ChainRestingOnTheGroundStaysTogether) {
  Ground();
  const std::vector<Node*> links = Chain();
  Step(250);
  EXPECT_LT(WorstGap(links), 0.005f);
  for (Node* n : links) {
    EXPECT_NEAR(n->transform()->position().y, 0.05f, 0.01f) << n->name();
    EXPECT_LT(glm::length(n->GetComponent<Rigidbody>()->velocity()), 0.01f) << n->name();
  }
  // The ends must still be the full length apart, which a folded or stretched chain would fail
  // even with small gaps.
  EXPECT_NEAR(links.back()->transform()->position().x - links.front()->transform()->position().x, 0.3f * (LINKS - 1),
              0.01f);
}

TEST_F(PhysicsFixture, ChainDroppedOnTheGroundStaysTogether) {
  Ground();
  const std::vector<Node*> links = Chain(1.0f);
  links.front()->GetComponent<Rigidbody>()->SetAngularVelocity(Vec3(0, 0, 5));
  float worst = 0;
  for (int i = 0; i < 250; ++i) {
    Step();
    // Sampled after each step because a joint may open on impact and close again. The bound during
    // the fall and landing is therefore looser, 0.03, than the 0.005 asked once it has settled.
    worst = std::max(worst, WorstGap(links));
  }
  EXPECT_LT(worst, 0.03f);
  EXPECT_LT(WorstGap(links), 0.005f);
}

class DeterminismFixture : public PhysicsFixture {
 protected:
  std::vector<float> RunScene();
};

std::vector<float> DeterminismFixture::RunScene() {
  // A fresh engine per call, made before any node, keeps state from one run out of the next. It
  // dies on return, so the poses are copied out as plain floats first.
  Engine e;
  Ground();
  const std::vector<Node*> links = Chain(0.5f);
  links[3]->GetComponent<Rigidbody>()->AddForce(Vec3(0, 40, 10), ForceMode::Impulse);
  Node* ball = Node::Create("Ball");
  ball->transform()->SetPosition(Vec3(1, 2, 0.1f));
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  e.Run(2.0f);
  std::vector<float> out;
  for (Node* n : links) {
    const Vec3 p = n->transform()->position();
    const Quat q = n->transform()->rotation();
    // Seven floats for a link, then three for the ball's position. The order is free, but it has
    // to be the same in both runs.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  const Vec3 b = ball->transform()->position();
  out.insert(out.end(), {b.x, b.y, b.z});
  return out;
}

TEST_F(DeterminismFixture, SameInputsGiveBitIdenticalRuns) {
  const std::vector<float> a = RunScene();
  const std::vector<float> b = RunScene();
  // Must stop the test on a mismatch, because memcmp below reads a.size() floats from both
  // buffers.
  ASSERT_EQ(a.size(), b.size());
  // Compares bytes, so even a difference in the last bit or in the sign of a zero fails.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST_F(PhysicsFixture, IgnoredLayersPassThroughEachOther) {
  Node* ground = Ground();
  ground->SetLayer(4);
  Node* ball = Ball(Vec3(0, 1, 0));
  ball->SetLayer(3);
  Physics::IgnoreLayerCollision(3, 4);
  // The pair was set as 3, 4 and is read as 4, 3: the order of the layers does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  auto* r = ball->AddComponent<Recorder>();
  // In 0.8 s of free fall the ball drops about 3.1 m, from 1 to about -2.1, and so passes right
  // through the 1 m thick ground.
  Step(40);
  EXPECT_LT(ball->transform()->position().y, 0);
  EXPECT_TRUE(r->log.empty());
  // Meeting again: the ball, now inside the ground, is pushed back out.
  Physics::IgnoreLayerCollision(3, 4, false);
  // A centre at 0.3 with a radius of 0.5 puts the ball 0.2 m deep in the ground.
  ball->GetComponent<Rigidbody>()->SetPosition(Vec3(0, 0.3f, 0));
  Step(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsFixture, LayerChangesTakeEffectAtOnce) {
  Ground();
  Node* ball = Ball(Vec3(0, 0.5f, 0));
  // The ball is still on layer 0, so this rule must not affect it during the first 20 steps.
  world().layers().Ignore(0, 9, true);
  Step(20);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 1e-3f);
  ball->SetLayer(9);  // the pair exists already; the new layer still counts
  Step(20);
  EXPECT_LT(ball->transform()->position().y, 0.3f);
}

TEST_F(PhysicsFixture, EachColliderOfABodyKeepsItsOwnLayer) {
  Ground();
  Node* body = Ball(Vec3(0, 2, 0), 0.5f, 1, "Body");
  // Without this the body could tip over and the leg would no longer point straight down.
  body->GetComponent<Rigidbody>()->SetConstraints(FREEZE_ROTATION);
  Node* leg = Node::Create("Leg", body);
  leg->SetLayer(6);
  // When the body rests at 0.5 the leg's centre is at -0.5, well below the surface. If the leg
  // took the body's layer, it would hold the body up at about 1.25.
  leg->transform()->SetLocalPosition(Vec3(0, -1, 0));
  leg->AddComponent<SphereCollider>()->SetRadius(0.25f);
  world().layers().Ignore(6, 0, true);
  Step(100);
  // The leg passes into the ground; the body rests on its own sphere.
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsFixture, GravityIsSettable) {
  Node* a = Ball(Vec3(0, 10, 0));
  Node* b = Ball(Vec3(3, 10, 0));
  b->GetComponent<Rigidbody>()->SetUseGravity(false);
  Physics::SetGravity(Vec3(0, -20, 0));
  Step();
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -20 * STEP, 1e-5f);
  EXPECT_EQ(b->GetComponent<Rigidbody>()->velocity().y, 0);
  // This body gains its first 0.4 m/s (20 · 0.02) in the next step, a step later than the other
  // ball.
  b->GetComponent<Rigidbody>()->SetUseGravity(true);
  Step();
  EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().y, -20 * STEP, 1e-5f);
}

TEST_F(PhysicsFixture, ScenesCarryPhysicsSettingsAndBodies) {
  const Json doc = Json::parse(R"({
    "name": "Rig", "layer": 8,
    "components": [
      {"type": "PhysicsSettings", "gravity": [0, -15, 0], "solverIterations": 50, "ignoredLayerPairs": [[8, 8], [3, 4]]},
      {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
      {"type": "Rigidbody", "isKinematic": true},
      {"type": "HingeJoint", "connectedBody": "Arm", "axis": [0, 0, 1], "useSpring": true,
       "spring": {"spring": 200, "damper": 2, "targetPosition": 30}, "useLimits": true,
       "limits": {"min": -10, "max": 20, "bounciness": 0}}
    ],
    "children": [{"name": "Arm", "layer": 8, "position": [0, -0.25, 0], "components": [
      {"type": "CapsuleCollider", "radius": 0.05, "height": 0.5, "direction": 1},
      {"type": "Rigidbody", "mass": 0.4, "useGravity": false, "constraints": 8}
    ]}]
  })");
  // The joint names "Arm" before the document reaches that child, yet connectedBody must end up
  // pointing at the arm's Rigidbody.
  Node* rig = SceneBuilder::BuildNode(doc, nullptr, "test");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(world().gravity(), Vec3(0, -15, 0));
  EXPECT_EQ(world().solverIterations(), 50);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  auto* joint = rig->GetComponent<HingeJoint>();
  Node* arm = rig->Find("Arm");
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), arm->GetComponent<Rigidbody>());
  EXPECT_EQ(arm->GetComponent<Rigidbody>()->mass(), 0.4f);
  EXPECT_EQ(arm->GetComponent<Rigidbody>()->constraints(), FREEZE_POSITION_Z);
  Step(100);
  EXPECT_NEAR(joint->angle(), 20, 1.0f);  // the spring's 30 stops at the limit
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestCollider) {
  Node* ground = Ground();
  Node* ball = Ball(Vec3(2, 3, 0));
  // Kinematic, so the step below does not let it fall and the ray distances stay exact.
  ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Node* zone = Node::Create("Zone");
  zone->transform()->SetPosition(Vec3(0, 2, 0));
  zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
  ball->SetLayer(5);
  Step();
  RaycastHit hit;
  // The trigger box at y = 2 lies between the ray's start and the ground but is passed over by
  // default. The later call with true as its last argument hits it first.
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - Vec3(0, 0, 0)), 0, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 100, ~0u, true));
  EXPECT_EQ(hit.collider, zone->GetComponent<BoxCollider>());
  ASSERT_TRUE(Physics::Raycast(Vec3(2, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody>());
  // The ball's top is at 3 + 0.5 = 3.5, which is 1.5 below the ray's start at 5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // The mask has one bit per layer. Clearing bit 5 hides the ball, so the ray goes on to the
  // ground.
  ASSERT_TRUE(Physics::Raycast(Vec3(2, 5, 0), Vec3(0, -1, 0), hit, 100, ~(1u << 5)));
  EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, 1, 0), hit));
  // The ground is 5 away, so a reach of 4 ends short of it.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 4));
}

// Notes, when its node is destroyed, how many bodies the running engine's world still holds.
class TeardownProbe : public Component {
 public:
  // Borrowed, and written to without a null check: set it before the node can be destroyed, and
  // keep the vector alive until then.
  std::vector<size_t>* seen = nullptr;
  void OnDestroy() override { seen->push_back(Engine::Current()->physics().bodies().size()); }
};

TEST_F(PhysicsFixture, EngineTeardownWithLiveBodiesIsClean) {
  auto e = std::make_unique<Engine>();
  Ground();
  const std::vector<Node*> links = Chain(0.5f);
  std::vector<size_t> seen;
  for (Node* n : links) n->AddComponent<TeardownProbe>()->seen = &seen;
  e->Run(0.5f);
  // The ground has no Rigidbody, so the links alone are counted.
  ASSERT_EQ(e->physics().bodies().size(), static_cast<size_t>(LINKS));
  // Destroyed by hand while the vector the probes write to still exists.
  e.reset();
  // Every link heard of its end while the world was still there, and each body had
  // left the world by then: the world never points at a destroyed body.
  ASSERT_EQ(seen.size(), static_cast<size_t>(LINKS));
  std::sort(seen.begin(), seen.end());
  // The first link to go sees LINKS - 1 bodies left and the last sees 0. Sorting makes the check
  // independent of the order in which the links are destroyed.
  for (int i = 0; i < LINKS; ++i) EXPECT_EQ(seen[i], static_cast<size_t>(i));
}

}  // namespace
}  // namespace eng::test
