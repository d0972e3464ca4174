#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "game/world/LandingJudge.h"

using game::Barrier;
using game::LandingJudge;
using game::LandingPose;
using game::LandSurface;

namespace {

struct PoseCase {
  const char* name;
  bool gainer;
  float slope;   // degrees the contact normal leans from up
  float lean;    // degrees the head leans towards the ninja's forward axis
  float feetZ;   // the feet's forward axis along z: -1 against the ninja's forward, +1 with it
  bool accepted;
};

// An upright body, feet at the origin and the head 1.5 above them, facing +z.
LandingPose PoseOf(const PoseCase& c) {
  LandingPose pose;
  const float s = c.slope * eng::kDeg2Rad;
  pose.contactNormal = eng::Vec3(0, std::cos(s), std::sin(s));
  const float l = c.lean * eng::kDeg2Rad;
  pose.feet = eng::Vec3(0);
  pose.head = eng::Vec3(0, std::cos(l), std::sin(l)) * 1.5f;
  pose.forward = eng::Vec3(0, 0, 1);
  pose.footForwardL = pose.footForwardR = eng::Vec3(0, 0, c.feetZ);
  return pose;
}

class LandingPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(LandingPoseTest, TheSlopeThenTheLeanAndTheFeetDecide) {
  const PoseCase& c = GetParam();
  EXPECT_EQ(LandingJudge::AcceptLanding(PoseOf(c), c.gainer), c.accepted);
}

// In normal mode the feet point against the ninja's forward axis, in gainer mode with
// it; angle = angle(feet - head, forward) - 90, so a head leaning d degrees towards the
// forward axis gives d. The gainer window is the normal one mirrored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingPoseTest,
    ::testing::Values(PoseCase{"NormalFlat", false, 0, 0, -1, true}, PoseCase{"NormalSlope60", false, 60, 0, -1, true},
                      PoseCase{"NormalSlope61", false, 61, 0, -1, false},
                      PoseCase{"GainerSlope61", true, 61, 0, 1, false},
                      PoseCase{"NormalForward47", false, 0, 47, -1, true},
                      PoseCase{"NormalForward49", false, 0, 49, -1, false},
                      PoseCase{"NormalBack31", false, 0, -31, -1, true},
                      PoseCase{"NormalBack33", false, 0, -33, -1, false},
                      PoseCase{"GainerBack47", true, 0, -47, 1, true}, PoseCase{"GainerBack49", true, 0, -49, 1, false},
                      PoseCase{"GainerForward31", true, 0, 31, 1, true},
                      PoseCase{"GainerForward33", true, 0, 33, 1, false},
                      PoseCase{"NormalFeetTheWrongWay", false, 0, 0, 1, false},
                      PoseCase{"GainerFeetTheWrongWay", true, 0, 0, -1, false}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

struct SurfaceCase {
  const char* name;
  LandSurface surface;
};

TEST(LandingJudgeTest, TheFirstWordOfASurfaceNameDecides) {
  const SurfaceCase cases[] = {{"Platform_Roof", LandSurface::Nothing}, {"RoofStep", LandSurface::Roof},
                               {"PurpleFloorStep", LandSurface::PurpleFloor}, {"Steps_2", LandSurface::Steps},
                               {"ChairDeck", LandSurface::Chair}, {"DeckGate", LandSurface::Deck},
                               {"GateGrass", LandSurface::Gate}, {"GrassPile", LandSurface::Grass},
                               {"Pile_3", LandSurface::Pile}, {"Ground", LandSurface::Nothing}};
  for (const auto& c : cases) EXPECT_EQ(LandingJudge::ClassifyLanding(c.name), c.surface) << c.name;
}

struct BarrierCase {
  const char* name;
  Barrier barrier;
};

TEST(LandingJudgeTest, TheFirstWordOfABarrierNameDecides) {
  const BarrierCase cases[] = {{"RoofStep", Barrier::Nothing}, {"StepCarp", Barrier::Steps},
                               {"CarpNet", Barrier::Carp},     {"NetRock", Barrier::Net},
                               {"Rock_1", Barrier::Rock},      {"Wall", Barrier::Nothing}};
  for (const auto& c : cases) EXPECT_EQ(LandingJudge::ClassifyBarrier(c.name), c.barrier) << c.name;
}

TEST(LandingJudgeTest, AHitOutsideALevelKeepsItsPointForOneEffectAndNoMarks) {
  LandingJudge judge;
  eng::Vec3 at(9);
  EXPECT_FALSE(judge.TakeHit(at));
  judge.Hit(nullptr, "Bip001 Head", "Rock_1", eng::Vec3(1, 2, 3), 4.0f);
  EXPECT_FALSE(judge.hitRock());
  EXPECT_EQ(judge.crashDst(), 0.0f);
  ASSERT_TRUE(judge.TakeHit(at));
  EXPECT_EQ(at, eng::Vec3(1, 2, 3));
  EXPECT_FALSE(judge.TakeHit(at));  // the crash shows one effect per hit
}

}  // namespace
