/*
 * Carries joint impulses from one step to the next around Bullet's own solve. Setup lets Bullet
 * build the joint rows, then seeds them from mLast; finish writes the solved impulses and their
 * bounds back. Entries are keyed by constraint address and stamped with mStep, so BeginStep has to
 * run once before each step to age them.
 */
#include "engine/physics/WarmStartSolver.h"

#include <algorithm>

namespace eng {
namespace {

// The rows of one constraint lie together in the pool; calls `fn(first, count)` for each.
template <typename Fn>
void ForEachConstraint(btConstraintArray& pool, Fn fn) {
  const int n = pool.size();
  for (int i = 0; i < n;) {
    int end = i + 1;
    while (end < n && pool[end].m_originalContactPoint == pool[i].m_originalContactPoint) ++end;
    fn(i, end - i);
    i = end;
  }
}

}  // namespace

void WarmStartSolver::BeginStep() {
  for (auto it = mLast.begin(); it != mLast.end();) {
    // The comparison comes before the increment: with mStep at 5, an entry stamped 5 was solved in
    // the last step and stays, one stamped 4 goes. Incrementing first would drop them all.
    it = it->second.solvedIn < mStep ? mLast.erase(it) : std::next(it);
  }
  ++mStep;
}

void WarmStartSolver::Forget(const btTypedConstraint* constraint) { mLast.erase(constraint); }

void WarmStartSolver::reset() {
  btSequentialImpulseConstraintSolver::reset();
  mLast.clear();
}

btScalar WarmStartSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  // Bullet fills the row pool and the solver bodies here, so there is nothing to seed before it
  // returns.
  const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  btConstraintArray& pool = m_tmpSolverNonContactConstraintPool;
  ForEachConstraint(pool, [&](int first, int count) {
    auto it = mLast.find(pool[first].m_originalContactPoint);
    // A row is warm-started only while it is the same kind of row as last step (a
    // limit row is one-sided, a drive row is not); anything else starts cold.
    if (it == mLast.end() || static_cast<int>(it->second.impulses.size()) != 3 * count) return;
    const std::vector<float>& last = it->second.impulses;
    for (int j = 0; j < count; ++j) {
      btSolverConstraint& c = pool[first + j];
      if (last[3 * j + 1] != c.m_lowerLimit || last[3 * j + 2] != c.m_upperLimit) continue;
      // A row that ended at 10 starts from 8.5, still held within its bounds.
      const btScalar impulse = std::clamp(last[3 * j] * JOINT_WARMSTART, c.m_lowerLimit, c.m_upperLimit);
      if (impulse == 0) continue;
      // The row's running total and the velocities of both bodies must change together. With the
      // total alone, the solver would count an impulse the bodies never felt.
      c.m_appliedImpulse = impulse;
      btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
      btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
      a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, impulse);
      b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, impulse);
    }
  });
  return r;
}

btScalar WarmStartSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                        const btContactSolverInfo& info) {
  // The rows are read before the base call below, which empties the pool.
  btConstraintArray& pool = m_tmpSolverNonContactConstraintPool;
  ForEachConstraint(pool, [&](int first, int count) {
    // Creates the entry the first time a constraint is solved, and overwrites it after that.
    Rows& entry = mLast[pool[first].m_originalContactPoint];
    entry.solvedIn = mStep;
    std::vector<float>& rows = entry.impulses;
    rows.resize(3 * count);
    for (int j = 0; j < count; ++j) {
      const btSolverConstraint& c = pool[first + j];
      rows[3 * j] = c.m_appliedImpulse;
      rows[3 * j + 1] = c.m_lowerLimit;
      rows[3 * j + 2] = c.m_upperLimit;
    }
  });
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

}  // namespace eng
