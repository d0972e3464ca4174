/*
 * Checks the tweens that move, scale and rotate a node's transform, by stepping the tween manager
 * by hand and comparing the transform with values worked out from the ease. The cases cover world
 * against local space, single axes running side by side, the short and the long way round a
 * rotation, and killing by transform. Vectors are compared per component, rotations by the angle
 * between them.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

class TransformTweensTest : public ::testing::Test {
 protected:
  TransformTweensTest() { Log::SetEcho(false); }
  void Step(float dt) { engine.tweens().Update(dt, dt); }

  Engine engine;
};

void ExpectVec(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTweensTest, WorldMoveReachesTheWorldPointUnderAScaledParent) {
  Node* parent = Node::Create("Parent");
  // The child's world position is 1 + 2 * local in x and 2 * local in y. It starts at world (1, 0,
  // 0), passes (3, 2, 0) half-way, and ends at local ((5 - 1) / 2, 4 / 2) = (2, 2, 0).
  parent->transform()->SetLocalScale(Vec3(2));
  parent->transform()->SetLocalPosition(Vec3(1, 0, 0));
  Node* child = Node::Create("Child", parent);
  DOMove(child->transform(), Vec3(5, 4, 0), 1).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectVec(child->transform()->position(), Vec3(3, 2, 0));
  Step(0.5f);
  ExpectVec(child->transform()->position(), Vec3(5, 4, 0));
  ExpectVec(child->transform()->localPosition(), Vec3(2, 2, 0));
}

TEST_F(TransformTweensTest, AxisMovesLeaveTheOtherAxesToOtherTweens) {
  Node* n = Node::Create("N");
  // The z of 7 shows that an axis tween writes its own component only; writing a whole stored
  // vector would also undo the other tween's axis.
  n->transform()->SetLocalPosition(Vec3(0, 0, 7));
  DOLocalMoveX(n->transform(), 10, 1).SetEase(Ease::Linear);
  DOLocalMoveY(n->transform(), -4, 1).SetEase(Ease::Linear);
  Step(0.25f);
  ExpectVec(n->transform()->localPosition(), Vec3(2.5f, -1, 7));
}

TEST_F(TransformTweensTest, UniformScaleAndPopInFromHalf) {
  Node* n = Node::Create("Dialog");
  n->transform()->SetLocalScale(Vec3(0.5f));
  DOScale(n->transform(), 1.0f, 0.4f).SetEase(Ease::OutBack);
  Step(0.2f);
  // OutBack is 1.0877 at its middle, so the scale is 0.5 + 0.5 * 1.0877 = 1.0438, above its end
  // value.
  const float s = 0.5f + 0.5f * EaseCurve::Evaluate(Ease::OutBack, 0.5f);
  ExpectVec(n->transform()->localScale(), Vec3(s));
  EXPECT_GT(s, 1.0f);  // overshoots before settling
  Step(0.2f);
  ExpectVec(n->transform()->localScale(), Vec3(1));
}

TEST_F(TransformTweensTest, FastRotationTurnsTheShortWay) {
  Node* n = Node::Create("Dial");
  n->transform()->SetLocalEulerAngles(Vec3(0, 0, 10));
  DOLocalRotate(n->transform(), Vec3(0, 0, 350), 1).SetEase(Ease::Linear);
  Step(0.5f);
  // Half-way from 10 to -10 through 0, not through 180.
  EXPECT_LT(math::Angle(n->transform()->localRotation(), math::Euler(0, 0, 0)), 0.01f);
}

TEST_F(TransformTweensTest, Beyond360RotationMakesFullTurns) {
  Node* n = Node::Create("Wheel");
  // The angle runs through all 810 degrees: a quarter of it is 202.5, and the end looks like 810 -
  // 720 = 90. The short way would have turned only 90 in all.
  DOLocalRotate(n->transform(), Vec3(0, 0, 720 + 90), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(0.25f);  // 202.5 degrees
  EXPECT_LT(math::Angle(n->transform()->localRotation(), math::Euler(0, 0, 202.5f)), 0.01f);
  Step(0.75f);
  EXPECT_LT(math::Angle(n->transform()->localRotation(), math::Euler(0, 0, 90)), 0.01f);
}

TEST_F(TransformTweensTest, DOKillStopsTheTransformsTweens) {
  Node* n = Node::Create("N");
  Tween a = DOLocalMoveX(n->transform(), 1, 1);
  Tween b = DOScale(n->transform(), 3.0f, 1);
  // The result is the number of tweens killed, here the move and the scale; a null transform kills
  // nothing and gives 0.
  EXPECT_EQ(DOKill(n->transform()), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(DOKill(nullptr), 0);
}

}  // namespace
}  // namespace eng
