#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/PrefsManager.h"
#include "support/LevelFixture.h"

using game::PlayerState;
using testsupport::LevelFixture;

namespace {

TEST(JumpTest, ATapShorterThanOneStepSquatsForOneStepAndJumps) {
  LevelFixture lv(0, 0);
  game::Player* p = lv.player();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->state(), PlayerState::Stand);
  lv.Down();
  lv.Up();  // both reach the ninja before its next physics step
  lv.Frames(3);
  ASSERT_TRUE(p->hasJumped());
  EXPECT_NEAR(p->startJumpTime() - p->startSquatTime(), eng::Time::fixedDeltaTime(), 1e-4);
  lv.Run(0.3f);
  EXPECT_EQ(p->state(), PlayerState::Jumped);
  EXPECT_TRUE(p->launched());
}

TEST(JumpTest, HoldingTheSquatPastTwoSecondsCrashesWithoutAJump) {
  LevelFixture lv(0, 5);
  game::Player* p = lv.player();
  lv.Down();
  lv.Run(1.9f);
  EXPECT_EQ(p->state(), PlayerState::Squat);
  lv.Run(0.2f);
  EXPECT_EQ(p->state(), PlayerState::Landed);
  EXPECT_TRUE(p->isCrashed());
  EXPECT_FALSE(p->hasJumped());
  lv.Up();
  ASSERT_TRUE(lv.RunUntilResults());
  EXPECT_TRUE(lv.game()->IsMissionSuccess(1));  // level 1-6: hold the squat until falling over
  EXPECT_FALSE(lv.player()->isLand());
}

TEST(JumpTest, APlainJumpLandsInTheInnerRingForDouble) {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  ASSERT_TRUE(lv.RunUntilDown());
  game::Player* p = lv.player();
  ASSERT_TRUE(p->isLand());
  EXPECT_EQ(p->flipCount(), 1);
  EXPECT_FLOAT_EQ(p->mul(), 2.0f);
  // Air time at ten points a second plus ten for the flip, doubled.
  const float base = lv.hud()->jumpScore() / 2.0f;
  EXPECT_GT(base, 20.0f);
  EXPECT_EQ(lv.hud()->GetScore(), static_cast<int>(std::nearbyint(lv.hud()->totalScore())));
  EXPECT_TRUE(lv.game()->IsMissionSuccess(1));  // land with exactly one flip
}

TEST(JumpTest, ATuckAndATimelyOpeningLandOnTheFeetWithTwoFlips) {
  LevelFixture lv(0, 4);
  lv.Jump(0.3f, 0.55f, 1.5f);
  ASSERT_TRUE(lv.RunUntilDown());
  game::Player* p = lv.player();
  EXPECT_TRUE(p->isLand());
  EXPECT_EQ(p->flipCount(), 2);
  EXPECT_EQ(p->tuckCount(), 1);
  EXPECT_NEAR(p->waitTime(), 0.55f, 0.03f);
  ASSERT_TRUE(lv.RunUntilResults());
  EXPECT_TRUE(lv.game()->IsMissionSuccess(1));  // land with exactly two flips
}

// The gainer faces the rings and flips the other way round; it leaves the spot
// forwards and lands ahead of it, in the rings: one flip from a short late tuck, two
// from a long one.
struct GainerCase {
  const char* name;
  int level;
  float squat, tuckAfter, tuckFor;
  int flips;
};

class GainerJumpTest : public ::testing::TestWithParam<GainerCase> {};

TEST_P(GainerJumpTest, LandsAheadOfTheSpotInTheRings) {
  const GainerCase& c = GetParam();
  LevelFixture lv(0, c.level, true);
  game::Player* p = lv.player();
  ASSERT_TRUE(p->isGainer);
  const float spotZ = p->transform()->position().z;
  lv.Jump(c.squat, c.tuckAfter, c.tuckFor);
  ASSERT_TRUE(lv.RunUntilDown());
  EXPECT_TRUE(p->isLand());
  EXPECT_EQ(p->flipCount(), c.flips);
  EXPECT_GT(p->rig().FeetCenter().z, spotZ + 0.2f);
  EXPECT_GT(p->mul(), 1.1f);  // inside a ring
  ASSERT_TRUE(lv.RunUntilResults());
  EXPECT_TRUE(lv.game()->IsMissionSuccess(1));  // land with exactly one (1-1) or two (1-5) flips
}

INSTANTIATE_TEST_SUITE_P(Flips, GainerJumpTest,
                         ::testing::Values(GainerCase{"OneFlipFromAShortLateTuck", 0, 0.3f, 1.2f, 0.1f, 1},
                                           GainerCase{"TwoFlipsFromALongTuck", 4, 0.3f, 0.9f, 1.7f, 2}),
                         [](const ::testing::TestParamInfo<GainerCase>& info) { return std::string(info.param.name); });

TEST(JumpTest, PressPressReleaseReachesTheNinjaOnce) {
  LevelFixture lv(0, 0);
  game::GameManager* g = lv.game();
  g->TouchDown();
  g->TouchDown();  // a second press while one is down is dropped
  lv.Run(0.3f);
  g->TouchUp();
  g->TouchUp();
  ASSERT_TRUE(lv.RunUntilDown());
  // A second press that had reached the ninja would have waited and become a tuck.
  EXPECT_EQ(lv.player()->tuckCount(), 0);
  EXPECT_TRUE(lv.player()->hasJumped());
}

TEST(JumpTest, ASecondFingerNeitherPressesNorReleases) {
  LevelFixture lv(0, 0);
  const eng::Vec2 at = eng::ScenarioDriver::PressAreaPoint(*lv.engine);
  lv.engine->input().QueueTouch({1, eng::TouchPhase::Began, at});
  lv.Run(0.1f);
  lv.engine->input().QueueTouch({2, eng::TouchPhase::Began, at + eng::Vec2(50, 0)});
  lv.Run(0.1f);
  lv.engine->input().QueueTouch({2, eng::TouchPhase::Ended, at + eng::Vec2(50, 0)});
  lv.Run(0.1f);
  EXPECT_EQ(lv.player()->state(), PlayerState::Squat);  // the first finger still holds
  lv.engine->input().QueueTouch({1, eng::TouchPhase::Ended, at});
  lv.Run(0.1f);
  EXPECT_TRUE(lv.player()->hasJumped());
}

TEST(JumpTest, TheSameAttemptTwiceGivesTheSameResult) {
  auto attempt = [](float& x, float& y, float& z, int& flips, float& mul) {
    LevelFixture lv(0, 4);
    lv.Jump(0.3f, 0.55f, 1.5f);
    lv.RunUntilDown();
    game::Player* p = lv.player();
    const eng::Vec3 pelvis = p->pelvis_rb->node()->transform()->position();
    x = pelvis.x;
    y = pelvis.y;
    z = pelvis.z;
    flips = p->flipCount();
    mul = p->mul();
  };
  float x1, y1, z1, m1, x2, y2, z2, m2;
  int f1, f2;
  attempt(x1, y1, z1, f1, m1);
  attempt(x2, y2, z2, f2, m2);
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(m1, m2);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_EQ(z1, z2);
}

// A machine that draws few frames a second: the window loop hands the engine each
// drawn frame's real length. The same plain jump and the same tuck land as they do at
// 60 frames a second, whatever the length; the finger is seen at drawn frames only.
class SlowFramesTest : public ::testing::TestWithParam<float> {
 protected:
  // Drawn frames until `seconds` of game time have passed.
  static void Play(LevelFixture& lv, float seconds) {
    const double until = eng::Time::timeAsDouble() + seconds - 1e-4;
    while (eng::Time::timeAsDouble() < until) lv.engine->Advance(GetParam());
  }
  static bool PlayUntilDown(LevelFixture& lv) {
    for (int i = 0; i < 2000 && lv.player()->state() != PlayerState::Landed; ++i) lv.engine->Advance(GetParam());
    return lv.player()->state() == PlayerState::Landed;
  }
};

TEST_P(SlowFramesTest, APlainJumpAndATuckLandAsAtSixtyFramesASecond) {
  {
    LevelFixture lv(0, 0);
    lv.Down();
    Play(lv, 0.35f);
    lv.Up();
    ASSERT_TRUE(PlayUntilDown(lv));
    EXPECT_TRUE(lv.player()->isLand());
    EXPECT_EQ(lv.player()->flipCount(), 1);
  }
  {
    LevelFixture lv(0, 4);
    lv.Down();
    Play(lv, 0.3f);
    lv.Up();
    Play(lv, 0.55f);
    lv.Down();
    Play(lv, 1.5f);
    lv.Up();
    ASSERT_TRUE(PlayUntilDown(lv));
    EXPECT_TRUE(lv.player()->isLand());
    EXPECT_EQ(lv.player()->flipCount(), 2);
  }
}

// Seconds per drawn frame: 60, 20, 10, 4 and 2 frames a second.
INSTANTIATE_TEST_SUITE_P(DrawnFrames, SlowFramesTest, ::testing::Values(1.0f / 60, 0.05f, 0.1f, 0.25f, 0.5f));

TEST(JumpTest, TheLevelsTintReachesEveryPartOfANewNinja) {
  LevelFixture lv(0, 1);
  const eng::Color tint(0.25f, 0.5f, 0.75f, 1);
  lv.game()->addColor = tint;
  lv.game()->Retry();
  auto renderers = lv.player()->node()->GetComponentsInChildren<eng::MeshRenderer>(true);
  ASSERT_GT(renderers.size(), 1u);
  for (eng::MeshRenderer* r : renderers) {
    const eng::Color c = r->material()->GetColor("_SceneColor");
    EXPECT_FLOAT_EQ(c.g, tint.g) << r->node()->name();
    EXPECT_FLOAT_EQ(c.b, tint.b) << r->node()->name();
  }
}

TEST(JumpTest, TheEquippedWeaponIsWornOnTheBack) {
  LevelFixture lv(0, 0);
  game::PrefsManager::Instance()->ChangeDec(2);
  lv.game()->Retry();
  lv.Frames(1);
  game::Player* p = lv.player();
  eng::Node* weapon = nullptr;
  for (eng::MeshRenderer* r : p->node()->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    for (eng::Node* n = r->node(); n && !weapon; n = n->parent()) {
      if (n->name().rfind("Weapon_02", 0) == 0) weapon = n;
    }
  }
  ASSERT_NE(weapon, nullptr);
  // The ninja faces away from its jump (-z), so its back is on the jump side.
  const eng::Vec3 chest = p->spine1->transform()->position();
  EXPECT_GT(weapon->transform()->position().z, chest.z);
  EXPECT_NEAR(weapon->transform()->position().x, chest.x, 0.15f);
}

}  // namespace
