/*
 * Checks that changes to colliders reach the simulation: centre, size, scale, enabling, and which
 * body a collider belongs to. The usual pattern is to let a shape settle on the ground, change it,
 * step again and compare the resting height, since that height follows directly from the shape's
 * lower edge. The ground's surface is at y = 0, so a shape rests with its node as high as the
 * shape reaches below it. Checks made before the next step show what the change itself did, those
 * after it what the simulation made of it.
 */
#include "PhysicsFixture.h"

namespace eng::test {
namespace {

TEST_F(PhysicsFixture, MovedColliderCentreRebuildsTheBodyInPlace) {
  Ground();
  Node* ball = Ball(Vec3(0, 0.5f, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  // A rolling ball would carry its shifted centre around with it, and the resting height would
  // depend on how far it had turned.
  rb->SetConstraints(FREEZE_ROTATION);
  Step(30);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 1e-3f);
  rb->SetVelocity(Vec3(0.5f, 0, 0));
  const Vec3 before = ball->transform()->position();
  // The sphere moves 0.3 m up in the node's frame: the node sinks to keep it on the ground.
  ball->GetComponent<SphereCollider>()->SetCenter(Vec3(0, 0.3f, 0));
  // The rebuild keeps the node's pose and the velocity; the mass follows the sphere.
  EXPECT_NEAR(rb->centerOfMass().y, 0.3f, 1e-6f);
  EXPECT_NEAR(glm::length(ball->transform()->position() - before), 0, 1e-6f);
  EXPECT_NEAR(glm::length(rb->velocity() - Vec3(0.5f, 0, 0)), 0, 1e-6f);
  Step(60);
  // The sphere's centre must stay 0.5 m above the ground and now lies 0.3 m above the node, so the
  // node ends at 0.2 m.
  EXPECT_NEAR(ball->transform()->position().y, 0.2f, 2e-3f);
  // And back again, as a squat undoes a standing offset.
  ball->GetComponent<SphereCollider>()->SetCenter(Vec3(0));
  Step(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 2e-3f);
}

TEST_F(PhysicsFixture, DimensionChangesTakeEffect) {
  Ground();
  Node* box = Box(Vec3(0, 0.5f, 0), Vec3(1), 1);
  Step(20);
  // The box grows around its centre, so at first its lower half reaches 1 m into the ground. The
  // steps that follow give the solver time to push it out to y = 1.5.
  box->GetComponent<BoxCollider>()->SetSize(Vec3(1, 3, 1));
  Step(60);
  EXPECT_NEAR(box->transform()->position().y, 1.5f, 0.02f);
  Node* capsule = Node::Create("Capsule");
  capsule->transform()->SetPosition(Vec3(5, 1, 0));
  auto* cap = capsule->AddComponent<CapsuleCollider>();
  capsule->AddComponent<Rigidbody>();
  Step(60);
  EXPECT_NEAR(capsule->transform()->position().y, 1, 0.02f);  // standing on its 2 m height
  cap->SetHeight(3);
  Step(60);
  EXPECT_NEAR(capsule->transform()->position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsFixture, CapsuleDirectionAndNodeScaleShapeTheCollider) {
  Ground();
  Node* capsule = Node::Create("Capsule");
  capsule->transform()->SetPosition(Vec3(0, 1, 0));
  auto* cap = capsule->AddComponent<CapsuleCollider>();
  cap->SetDirection(0);  // lying along x: rests on its radius
  auto* rb = capsule->AddComponent<Rigidbody>();
  // Keeps the capsule lying flat, so that its height stays equal to its radius.
  rb->SetConstraints(FREEZE_ROTATION);
  Node* scaled = Node::Create("Scaled");
  scaled->transform()->SetPosition(Vec3(5, 2, 0));
  scaled->transform()->SetLocalScale(Vec3(2));
  scaled->AddComponent<SphereCollider>();
  scaled->AddComponent<Rigidbody>();
  Step(80);
  EXPECT_NEAR(capsule->transform()->position().y, 0.5f, 0.02f);
  // The default sphere radius of 0.5 is doubled by the node's scale, so it rests at 1.
  EXPECT_NEAR(scaled->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsFixture, DisabledColliderLeavesTheSimulation) {
  Node* ground = Ground();
  Node* ball = Ball(Vec3(0, 0.5f, 0));
  Step(20);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 1e-3f);
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Step(20);
  // The ball had been at rest for a while, so losing its support must also set it moving again.
  EXPECT_LT(ball->transform()->position().y, 0.0f);
  ground->GetComponent<BoxCollider>()->SetEnabled(true);
  // The ball has fallen below the surface by now and has to be put back above it, or the restored
  // ground could not catch it.
  ball->GetComponent<Rigidbody>()->SetPosition(Vec3(0, 2, 0));
  Step(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsFixture, ChildCollidersJoinTheBodyUnlessTheyHaveTheirOwn) {
  Ground();
  Node* body = Box(Vec3(0, 3, 0), Vec3(0.5f), 1, nullptr, "Body");
  Node* leg = Node::Create("Leg", body);
  leg->transform()->SetLocalPosition(Vec3(0, -1, 0));
  leg->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
  Node* loose = Node::Create("Loose", body);
  loose->transform()->SetLocalPosition(Vec3(3, 0, 0));
  loose->AddComponent<SphereCollider>()->SetRadius(0.25f);
  // The sphere was added first, when the nearest body above it was its parent's; adding a
  // Rigidbody here has to give it one of its own.
  loose->AddComponent<Rigidbody>();
  Step(100);
  // The leg is part of the body and carries it; the loose ball fell on its own.
  EXPECT_EQ(leg->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
  // The leg's centre is 1 m below the body and its box reaches another 0.25 m down, which makes
  // 1.25.
  EXPECT_NEAR(body->transform()->position().y, 1.25f, 0.02f);
  EXPECT_NEAR(loose->transform()->position().y, 0.25f, 0.02f);
  // Removing the leg's collider lets the body down onto its own box.
  Node::DestroyImmediate(leg);
  Step(60);
  // With the leg gone, half of the body's own 0.5 m box is what remains below its node.
  EXPECT_NEAR(body->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsFixture, StaticColliderFollowsItsNodeAndCarriesWhatRestsOnIt) {
  Node* platform = Node::Create("Platform");
  platform->AddComponent<BoxCollider>()->SetSize(Vec3(4, 0.2f, 4));
  Node* ball = Ball(Vec3(0, 0.6f, 0));
  Step(30);
  EXPECT_NEAR(ball->transform()->position().y, 0.6f, 2e-3f);
  // Fifty steps of 0.02 m raise the platform by 1 m. The ball starts at 0.6 (0.1 for half the
  // platform, 0.5 for its radius) and should end at 1.6. Small moves with a step after each let
  // the contact carry it.
  for (int i = 1; i <= 50; ++i) {
    platform->transform()->SetPosition(Vec3(0, 0.02f * i, 0));
    Step();
  }
  EXPECT_NEAR(ball->transform()->position().y, 1.6f, 0.02f);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), ball->GetComponent<Rigidbody>());
  EXPECT_EQ(platform->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsFixture, ColliderAddedUnderAnExistingBodyJoinsIt) {
  Ground();
  Node* body = Ball(Vec3(0, 3, 0));
  body->GetComponent<Rigidbody>()->SetConstraints(FREEZE_ROTATION);
  // A few steps first, so that the body is already being simulated when the leg is added.
  Step(5);
  Node* leg = Node::Create("Leg", body);
  leg->transform()->SetLocalPosition(Vec3(0, -1, 0));
  leg->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Step(100);
  EXPECT_NEAR(body->transform()->position().y, 1.25f, 0.01f);  // standing on the leg
}

}  // namespace
}  // namespace eng::test
