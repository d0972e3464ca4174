/*
 * Checks that WarmStartSolver keeps a chain of jointed bodies together with few solver iterations.
 * The same chain runs in three separate Bullet worlds, each with its own solver, and the largest
 * joint gap is compared after 150 steps. The warm solver has to be told of each new step, so a
 * pre-tick callback finds the hook through the world's user info and calls BeginStep before Bullet
 * solves.
 */
#include "engine/physics/WarmStartSolver.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Light links hanging at rest from a world hinge with a heavy last one, as a leg with a
// heavy foot: the mass ratio that makes a cold-started solver let the joints stretch.
class HangingChain {
 public:
  static constexpr int LINKS = 6;
  static constexpr float HALF = 0.15f;

  explicit HangingChain(btConstraintSolver& solver, int iterations)
      : mWorld(&mDispatcher, &mBroadphase, &solver, &mConfiguration) {
    mWorld.setGravity(btVector3(0, -9.81f, 0));
    mWorld.getSolverInfo().m_numIterations = iterations;
    mWorld.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    for (int i = 0; i < LINKS; ++i) {
      const float mass = i + 1 == LINKS ? 10.0f : 0.3f;
      btVector3 inertia;
      mShape.calculateLocalInertia(mass, inertia);
      // Link centres sit at y = -0.15, -0.45 and so on down to -1.65, so each top meets the bottom
      // above it and the gaps start at zero.
      btTransform pose(btQuaternion::getIdentity(), btVector3(0, -HALF - 2 * HALF * i, 0));
      mBodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &mShape, inertia));
      mBodies.back()->setWorldTransform(pose);
      mBodies.back()->forceActivationState(DISABLE_DEACTIVATION);
      mWorld.addRigidBody(mBodies.back().get(), 1, 0);  // the links do not touch
    }
    const btTransform top(btQuaternion::getIdentity(), btVector3(0, HALF, 0));
    const btTransform bottom(btQuaternion::getIdentity(), btVector3(0, -HALF, 0));
    // This constructor takes the world-side anchor from the body's present pose, so the links must
    // be placed before the joint is made.
    mJoints.push_back(std::make_unique<btHingeConstraint>(*mBodies[0], top));
    for (int i = 0; i + 1 < LINKS; ++i) {
      mJoints.push_back(std::make_unique<btHingeConstraint>(*mBodies[i], *mBodies[i + 1], bottom, top));
    }
    for (auto& j : mJoints) mWorld.addConstraint(j.get(), true);
  }
  // mBodies and mJoints are destroyed before mWorld, which would still hold raw pointers to them.
  // Both are unregistered here, joints first because they refer to the bodies.
  ~HangingChain() {
    for (auto& j : mJoints) mWorld.removeConstraint(j.get());
    for (auto& b : mBodies) mWorld.removeRigidBody(b.get());
  }

  void Step(int steps) {
    // With zero substeps Bullet runs one tick of the full 0.02 s per call, so 150 calls are 150
    // solver steps.
    for (int i = 0; i < steps; ++i) mWorld.stepSimulation(0.02f, 0, 0.02f);
  }
  // The worst gap between the two sides of a joint.
  float WorstGap() const {
    float worst = 0;
    for (int i = 0; i + 1 < LINKS; ++i) {
      const btVector3 a = mBodies[i]->getWorldTransform() * btVector3(0, -HALF, 0);
      const btVector3 b = mBodies[i + 1]->getWorldTransform() * btVector3(0, HALF, 0);
      worst = std::max(worst, static_cast<float>((a - b).length()));
    }
    return worst;
  }
  btDiscreteDynamicsWorld& world() { return mWorld; }

 private:
  btDefaultCollisionConfiguration mConfiguration;
  btCollisionDispatcher mDispatcher{&mConfiguration};
  btDbvtBroadphase mBroadphase;
  btDiscreteDynamicsWorld mWorld;
  btBoxShape mShape{btVector3(0.05f, HALF, 0.05f)};
  std::vector<std::unique_ptr<btRigidBody>> mBodies;
  std::vector<std::unique_ptr<btTypedConstraint>> mJoints;
};

struct StepHook {
  WarmStartSolver& solver;
  static void Before(btDynamicsWorld* world, btScalar) { static_cast<StepHook*>(world->getWorldUserInfo())->solver.BeginStep(); }
};

TEST(WarmStartSolverTest, AHeavyEndedChainHoldsTogetherInAFewIterations) {
  btSequentialImpulseConstraintSolver coldSolver;
  HangingChain cold(coldSolver, 10);
  WarmStartSolver warmSolver;
  HangingChain warm(warmSolver, 10);
  StepHook hook{warmSolver};
  warm.world().setInternalTickCallback(&StepHook::Before, &hook, true);
  cold.Step(150);
  warm.Step(150);
  btSequentialImpulseConstraintSolver referenceSolver;
  HangingChain reference(referenceSolver, 100);
  reference.Step(150);
  EXPECT_GT(cold.WorstGap(), 0.01f);
  EXPECT_LT(warm.WorstGap(), cold.WorstGap() / 4);
  // With a reference gap of 1 mm the warm chain may reach 4 mm; the fixed 2 mm keeps the limit
  // usable when the reference is almost exact.
  EXPECT_LT(warm.WorstGap(), 2 * reference.WorstGap() + 0.002f);
}

}  // namespace
}  // namespace eng::test
