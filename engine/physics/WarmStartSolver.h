// Bullet's sequential impulse solver with the joints warm-started: each joint row
// begins a step from the impulse it ended the last one with, as contacts already do,
// so a jointed body converges in a fraction of the iterations a cold start needs.
#pragma once
#include <unordered_map>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace eng {

class WarmStartSolver : public btSequentialImpulseConstraintSolver {
 public:
  // Share of last step's impulse a row starts from, as Bullet's contacts do: a whole
  // one overshoots and grows.
  static constexpr float JOINT_WARMSTART = 0.85f;

  // Called before each step: constraints that were not solved in the last one
  // (removed, disabled) are forgotten.
  void BeginStep();
  // A constraint that leaves the world is forgotten at once, so that a new one at its
  // address starts cold.
  void Forget(const btTypedConstraint* constraint);
  void reset() override;

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override;

 private:
  // The impulses of one constraint's rows at the end of the last step it was solved in.
  // Three floats a row: impulse, lower and upper bound.
  struct Rows {
    std::vector<float> impulses;
    long solvedIn = 0;
  };
  std::unordered_map<const void*, Rows> mLast;
  long mStep = 0;
};

}  // namespace eng
