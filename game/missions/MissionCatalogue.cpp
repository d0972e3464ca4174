/*
 * Decides whether a jump fulfils a mission by looking up a small predicate in a 17 by 7 table and
 * calling it. The predicates are captureless lambdas, so they convert to plain function pointers
 * and work only from the record and marks handed to them. A cell's position is its stage and level
 * number, so inserting one in the middle shifts the missions after it. Column 6 holds the stage's
 * final, and the one cell that depends on the level set is null and answered before the lookup.
 */
#include "game/missions/MissionCatalogue.h"

#include "game/data/DataExtension.h"

namespace game {
namespace {

using R = const JumpRecord&;
using M = const MissionMarks&;
using Test = bool (*)(R, M);

constexpr float T1 = MissionCatalogue::THRESHOLD_1;
constexpr float T2 = MissionCatalogue::THRESHOLD_2;
// A cell that compares with T3 but leaves out L, such as stage 1 level 2, asks for the multiplier
// alone and ignores isLand.
constexpr float T3 = MissionCatalogue::THRESHOLD_3;

// The catalogue's shorthand: L landed, C crashed, on/off inside or outside the rings.
bool L(R r) { return r.isLand; }
// Crashed is merely the absence of a landing, so it also holds for a record still at its defaults.
// Cells that need more add it: stage 0 level 5 adds !hasJumped, and the final of stage 13 adds
// crashDst > 56.
bool C(R r) { return !r.isLand; }
bool On(R r) { return r.mul > T1; }
// This and On are both strict, so a multiplier of exactly T1 is neither. A record's default
// multiplier of 1 counts as off, so the cells pair Off with L; without it a jump that never landed
// could pass.
bool Off(R r) { return r.mul < T1; }
bool Between(float v, float a, float b) { return DataExtension::IsBetween(v, a, b); }

// Rows by stage, columns level 0-5 and the final level.
const Test kTests[17][7] = {
    // stage 0 (level 3 depends on the level set, see Test)
    {[](R r, M) { return L(r) && r.flipCount == 1; },
     [](R r, M) { return L(r) && Off(r); },
     [](R r, M) { return L(r) && r.flipCount == 1 && r.tuckCount == 1; },
     nullptr,
     [](R r, M) { return L(r) && r.flipCount == 2; },
     [](R r, M) { return C(r) && !r.isGainer && !r.hasJumped; },
     [](R r, M) { return L(r) && r.onlyUseFoot; }},
    // stage 1
    {[](R r, M) { return C(r); },
     [](R r, M) { return L(r) && r.waitTime >= 1; },
     [](R r, M) { return r.mul > T3; },
     [](R r, M) { return L(r) && r.tuckCount == 4; },
     [](R r, M) { return L(r) && r.flipCount == 3; },
     [](R r, M) { return L(r) && r.tuckCount == 0; },
     [](R r, M) { return L(r) && r.flipCount < 4; }},
    // stage 2
    {[](R, M m) { return m.headShot; },
     [](R r, M) { return L(r) && r.flipCount == 2; },
     [](R r, M m) { return L(r) && r.flipCount == 1 && m.behindTarget && Off(r); },
     [](R r, M m) { return L(r) && !m.passHole; },
     [](R r, M) { return L(r) && r.isGainer && r.flipCount == 1; },
     [](R, M m) { return m.landOnThePurpleFloor; },
     [](R r, M) { return L(r) && r.flipCount == 5; }},
    // stage 3
    {[](R r, M m) { return C(r) && m.crashBehindTarget; },
     [](R r, M) { return L(r) && r.isGainer && r.flipCount == 0; },
     [](R r, M) { return L(r) && r.flipCount == 3; },
     [](R r, M) { return L(r) && Off(r); },
     [](R r, M) { return L(r) && r.tuckCount == 0 && On(r); },
     [](R, M m) { return m.landOnTheRoof; },
     [](R r, M) { return L(r) && r.isGainer && r.flipCount > 4; }},
    // stage 4
    {[](R r, M) { return L(r) && r.flipCount == 2; },
     [](R r, M m) { return L(r) && m.landOnTheChair; },
     [](R r, M) { return L(r) && On(r) && r.tuckCount == 6; },
     [](R r, M) { return L(r) && r.flipCount == 2 && r.isGainer; },
     [](R r, M) { return L(r) && r.flipCount == 2 && r.flipInterval >= 1; },
     [](R r, M) { return L(r) && !r.landOnTheDeck; },
     [](R r, M) { return L(r) && r.tuckCount == 12 && On(r); }},
    // stage 5
    {[](R r, M m) { return L(r) && Off(r) && m.behindTarget && r.flipCount == 0; },
     [](R, M m) { return m.landOnSteps; },
     [](R r, M) { return L(r) && r.tuckCount == 4; },
     [](R r, M m) { return L(r) && m.bounceOnTheParasol; },
     [](R r, M) { return L(r) && r.tuckCount == 0; },
     [](R, M m) { return m.landOnTheRoof; },
     [](R r, M) { return L(r) && r.onlyUseFoot; }},
    // stage 6
    {[](R r, M) { return L(r) && r.isGainer && On(r); },
     [](R r, M) { return L(r) && r.mul > T2 && r.flipCount == 0; },
     [](R r, M) { return L(r) && r.mul > T3 && r.flipCount == 1; },
     [](R r, M) { return L(r) && r.waitTime >= 3; },
     [](R r, M) { return L(r) && r.landOnTheGate; },
     [](R r, M m) { return L(r) && m.behindTarget && Off(r); },
     [](R r, M) { return L(r) && r.flipCount == 0; }},
    // stage 7
    {[](R r, M) { return L(r) && r.waitTime >= 2; },
     [](R r, M) { return r.mul > T2 && r.flipCount == 0; },
     [](R r, M m) { return L(r) && Off(r) && m.behindTarget; },
     [](R r, M) { return r.mul > T2 && r.tuckCount == 0; },
     [](R r, M) { return L(r) && r.hasStore && r.curDec > 0; },
     [](R, M m) { return m.landOnTheRoof; },
     [](R r, M) { return L(r) && r.tuckCount == 0; }},
    // stage 8
    {[](R r, M m) { return L(r) && Off(r) && m.behindTarget; },
     [](R r, M) { return r.mul > T3 && r.flipCount == 0; },
     [](R r, M) { return L(r) && r.tuckCount == 5; },
     [](R r, M) { return r.hitCarp; },
     [](R r, M) { return L(r) && On(r) && r.tuckCount == 0; },
     [](R r, M) { return r.mul > T1 && r.mul < T2; },
     [](R r, M) { return r.mul > T3 && r.flipCount == 4; }},
    // stage 9
    {[](R r, M) { return L(r) && r.isGainer; },
     [](R r, M m) { return L(r) && Off(r) && m.behindTarget; },
     [](R r, M) { return L(r) && r.flipCount == 3; },
     [](R r, M m) { return L(r) && m.landOnTheChair; },
     [](R r, M) { return L(r) && r.waitTime >= 2; },
     [](R r, M m) { return L(r) && Off(r) && m.inFrontOfTarget; },
     [](R r, M) { return r.isGainer && r.mul > T2; }},
    // stage 10
    {[](R r, M) { return r.mul > T3 && r.flipCount == 0; },
     [](R r, M) { return L(r) && r.score % 2 == 1; },
     [](R r, M) { return On(r) && r.flipCount == 2; },
     [](R r, M) { return L(r) && Off(r) && Between(r.landDst, 4.9f, 5.6f); },
     [](R r, M) { return L(r) && r.landOnGrass; },
     [](R r, M) { return On(r) && r.flipCount == 1; },
     [](R r, M) { return On(r) && r.tuckCount == 10; }},
    // stage 11
    {[](R r, M) { return L(r) && r.landOnPile; },
     [](R r, M) { return L(r) && r.waitTime >= 2; },
     [](R r, M) { return L(r) && r.isGainer && r.mul > T3; },
     [](R r, M) { return L(r) && r.tuckCount == 0 && r.mul > T3; },
     [](R r, M m) { return C(r) && m.crashOnSteps; },
     [](R r, M) { return L(r) && r.landOnPile; },
     [](R r, M) { return L(r) && r.onlyUseFoot; }},
    // stage 12
    {[](R r, M m) { return L(r) && Off(r) && m.behindTarget; },
     [](R r, M) { return L(r) && r.flipCount == 3; },
     [](R r, M) { return L(r) && r.flipCount == 1; },
     [](R r, M) { return L(r) && On(r) && r.tuckCount == 0; },
     [](R r, M) { return C(r) && r.hitNet; },
     [](R r, M m) { return L(r) && Off(r) && m.passHole; },
     [](R r, M) { return L(r) && On(r) && r.flipCount == 9; }},
    // stage 13
    {[](R r, M) { return L(r) && On(r) && r.flipCount == 0; },
     [](R r, M m) { return L(r) && Off(r) && m.inFrontOfTarget && Between(r.landDst, 5.6f, 7.0f); },
     [](R r, M) { return L(r) && r.flipCount == 3; },
     [](R r, M) { return L(r) && r.isGainer && r.flipCount == 0; },
     [](R r, M) { return L(r) && r.waitTime >= 1; },
     [](R r, M) { return L(r) && On(r) && r.flipCount < 3; },
     [](R r, M) { return C(r) && r.crashDst > 56; }},
    // stage 14
    {[](R r, M) { return L(r) && r.mul > T3 && r.isGainer; },
     [](R r, M) { return C(r) && r.hitRock; },
     [](R r, M) { return L(r) && On(r) && r.tuckCount == 5; },
     [](R r, M) { return L(r) && r.tuckCount == 0; },
     [](R r, M) { return L(r) && r.flipCount == 4; },
     [](R r, M) { return L(r) && r.flipCount == 2 && r.flipInterval >= 1; },
     [](R r, M) { return L(r) && r.mul > T2 && r.isGainer; }},
    // stage 15
    {[](R r, M m) { return C(r) && m.headShot; },
     [](R r, M) { return L(r) && On(r) && r.flipCount == 0; },
     [](R r, M) { return L(r) && r.waitTime >= 2; },
     [](R r, M) { return L(r) && Off(r) && (r.landDst <= 3.5f || r.landDst >= 12.15f); },
     [](R r, M) { return C(r) && r.hitRock; },
     [](R r, M) { return L(r) && On(r) && r.flipCount < 2; },
     [](R r, M) { return L(r) && r.mul > T3 && r.flipCount == 9; }},
    // stage 16
    {[](R r, M) { return L(r) && r.tuckCount == 3; },
     [](R r, M) { return L(r) && r.isGainer && On(r); },
     [](R r, M) { return L(r) && r.landOnTheGate; },
     [](R r, M m) { return L(r) && Off(r) && m.behindTarget; },
     [](R, M m) { return m.passHole; },
     [](R r, M) { return C(r) && r.hitNet; },
     [](R r, M) { return L(r) && r.eachBounce2Flips; }},
};

}  // namespace

// For example, stage 4 level 2 with isLand set, mul 1.5 and tuckCount 6 returns true. With
// tuckCount 7 it returns false, because that cell compares the count for equality and not as a
// minimum.
bool MissionCatalogue::Test(int stage, int level, const JumpRecord& r, const MissionMarks& m, bool simpleLevels) {
  // These limits mirror the table's 17 rows and 7 columns and keep the index below inside it, so a
  // new stage or column must change both places.
  if (stage < 0 || stage > 16 || level < 0 || level > 6) return false;
  // This must come before the lookup, because the table holds nullptr for this cell and calling it
  // would be undefined.
  if (stage == 0 && level == 3) {
    // The simple variant looks at distance alone: a landing at landDst 2.5 with mul 1.5 passes it,
    // but fails the other variant, which needs a multiplier below T1 and the behindTarget mark.
    return simpleLevels ? (L(r) && r.landDst < 3) : (L(r) && Off(r) && m.behindTarget);
  }
  // Any other cell set to nullptr would need its own branch above, since the pointer is called
  // unchecked.
  return kTests[stage][level](r, m);
}

}  // namespace game
