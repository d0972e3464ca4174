// A small physics scene built in code: an engine, helpers that make ground, balls,
// boxes and jointed chains, and stepping by whole fixed steps.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng::test {

// Simulated seconds per frame, so fifty steps make one second and Step(250) covers five. Expected
// values elsewhere multiply by it, such as the speed gained from gravity in one step.
constexpr float STEP = 0.02f;

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    EngineConfig config;
    config.logEcho = false;
    engine = std::make_unique<Engine>(config);
  }
  // Runs after the test body has returned, so a component still alive here must not reach the
  // test's local variables when it is destroyed.
  ~PhysicsFixture() override { engine.reset(); }

  PhysicsWorld& world() { return engine->physics(); }
  // Runs whole engine frames, not bare physics steps, so work left to the end of a frame is also
  // done before this returns.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine->Frame(STEP);
  }

  // A static box whose top face is at height `top`.
  Node* Ground(float top = 0, const std::string& name = "Ground") {
    Node* n = Node::Create(name);
    // The box is 1 m thick, so its centre goes half a metre below the asked height: top 0 gives a
    // centre at -0.5. Without a Rigidbody it never falls.
    n->transform()->SetPosition(Vec3(0, top - 0.5f, 0));
    n->AddComponent<BoxCollider>()->SetSize(Vec3(40, 1, 40));
    return n;
  }
  Node* Ball(const Vec3& pos, float radius = 0.5f, float mass = 1, const std::string& name = "Ball") {
    Node* n = Node::Create(name);
    n->transform()->SetPosition(pos);
    n->AddComponent<SphereCollider>()->SetRadius(radius);
    n->AddComponent<Rigidbody>()->SetMass(mass);
    return n;
  }
  Node* Box(const Vec3& pos, const Vec3& size, float mass = 1, Node* parent = nullptr, const std::string& name = "Box") {
    Node* n = Node::Create(name, parent);
    // The position is in world space even under a parent, and it is the box's centre. The size is
    // the full extent, so a 0.5 m tall box at y = -0.25 has its top at 0.
    n->transform()->SetPosition(pos);
    n->AddComponent<BoxCollider>()->SetSize(size);
    n->AddComponent<Rigidbody>()->SetMass(mass);
    return n;
  }
  Node* Root(const std::string& name) const { return engine->scenes().activeScene()->FindRoot(name); }

  std::unique_ptr<Engine> engine;
};

// Records contact and trigger reports in order, as "Enter Ground", "Stay Ground", ...
class Recorder : public Component {
 public:
  std::vector<std::string> log;
  // Grows with the collision entries alone. Trigger entries go just to the log, so indices into
  // the two lists differ once a trigger has fired.
  std::vector<Collision> collisions;
  std::function<void(const Collision&)> onEnter;
  void OnCollisionEnter(const Collision& c) override {
    Note("Enter", c);
    // Called after the event is recorded, so the callback already finds it in the log.
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay(const Collision& c) override { Note("Stay", c); }
  void OnCollisionExit(const Collision& c) override { Note("Exit", c); }
  void OnTriggerEnter(Collider* other) override { log.push_back("TriggerEnter " + Name(other)); }
  void OnTriggerExit(Collider* other) override { log.push_back("TriggerExit " + Name(other)); }
  // Matches whole entries: "Enter Ground" counts, while "Enter" by itself finds nothing.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

 private:
  static std::string Name(const Component* c) { return c && c->node() ? c->node()->name() : "?"; }
  void Note(const char* kind, const Collision& c) {
    log.push_back(std::string(kind) + " " + (c.node ? c.node->name() : "?"));
    collisions.push_back(c);
  }
};

}  // namespace eng::test
