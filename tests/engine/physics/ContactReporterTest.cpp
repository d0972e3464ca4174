/*
 * Checks which contact and trigger reports reach which node, in what order and with what content.
 * A Recorder on a node logs each report as text and keeps the collision data beside it, so the
 * tests step the world and then read the log from the front for the first event or from the back
 * for the latest. The two sides of a pair get mirrored data: normals and relative velocity are
 * seen from the receiver. Some callbacks destroy nodes while reports are still being delivered,
 * and others check pairs that must stay silent, such as ignored layers, two statics or jointed
 * bodies.
 */
#include "PhysicsFixture.h"

namespace eng::test {
namespace {

class ContactFixture : public PhysicsFixture {
 protected:
  // Steps until the recorder has an entry, at most `limit` steps.
  bool StepUntil(const Recorder* r, size_t entries, int limit = 200) {
    // The log is checked before each step, so nothing is stepped when enough entries are already
    // there, and the limit turns a contact that never comes into a false result instead of an
    // endless loop.
    for (int i = 0; i < limit && r->log.size() < entries; ++i) Step();
    return r->log.size() >= entries;
  }
};

TEST_F(ContactFixture, BallOnGroundSeesNormalsFromTheOtherSide) {
  Node* ground = Ground();
  // Dropped away from the origin, so that the contact point checked below cannot match by being
  // zero.
  Node* ball = Ball(Vec3(0.3f, 2, -0.2f));
  auto* onBall = ball->AddComponent<Recorder>();
  auto* onGround = ground->AddComponent<Recorder>();
  ASSERT_TRUE(StepUntil(onBall, 1));
  ASSERT_EQ(onBall->log.front(), "Enter Ground");
  ASSERT_EQ(onGround->log.front(), "Enter Ball");
  const Collision& hit = onBall->collisions.front();
  // Falling 1.5 m gives about 5.4 m/s; the ground rises towards the ball at that.
  EXPECT_GT(hit.relativeVelocity.y, 4.5f);
  EXPECT_EQ(onGround->collisions.front().relativeVelocity, -hit.relativeVelocity);
  // Lets the ball settle, so that the latest report describes a resting contact and not the
  // impact.
  Step(30);
  const Collision& rest = onBall->collisions.back();
  ASSERT_GE(rest.contactCount(), 1);
  const ContactPoint& p = rest.contacts[0];
  EXPECT_NEAR(p.normal.y, 1, 1e-3f);
  EXPECT_NEAR(glm::length(p.point - Vec3(0.3f, 0, -0.2f)), 0, 0.01f);
  EXPECT_LT(p.separation, 0.001f);
  EXPECT_EQ(p.thisCollider.get(), ball->GetComponent<SphereCollider>());
  EXPECT_EQ(p.otherCollider.get(), ground->GetComponent<BoxCollider>());
  EXPECT_EQ(rest.collider.get(), ground->GetComponent<BoxCollider>());
  // The ground has no Rigidbody, so the report names its collider and node but leaves the body
  // empty.
  EXPECT_EQ(rest.rigidbody.get(), nullptr);
  EXPECT_EQ(rest.node.get(), ground);
  const Collision& seen = onGround->collisions.back();
  // The same contact seen from the ground: the normal points from the ball down to the receiver,
  // so its sign is reversed.
  EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-3f);
  EXPECT_EQ(seen.rigidbody.get(), ball->GetComponent<Rigidbody>());
  EXPECT_EQ(seen.contacts[0].thisCollider.get(), ground->GetComponent<BoxCollider>());
}

TEST_F(ContactFixture, EnterStayExitInOrder) {
  Ground();
  Node* ball = Ball(Vec3(0, 0.6f, 0));
  auto* r = ball->AddComponent<Recorder>();
  Step(20);
  ASSERT_FALSE(r->log.empty());
  EXPECT_EQ(r->log.front(), "Enter Ground");
  EXPECT_EQ(r->Count("Enter Ground"), 1);
  // Apart from the one Enter, the log must hold nothing but Stay entries, which also rules out an
  // early Exit.
  EXPECT_EQ(r->Count("Stay Ground"), static_cast<int>(r->log.size()) - 1);
  ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 5, 0));
  Step(3);
  EXPECT_EQ(r->log.back(), "Exit Ground");
  EXPECT_EQ(r->Count("Exit Ground"), 1);
  // By the time of the exit the shapes no longer touch, so the report has no contact points.
  // Callbacks must not read contacts[0] there.
  EXPECT_TRUE(r->collisions.back().contacts.empty());
  const size_t n = r->log.size();
  Step(3);
  EXPECT_EQ(r->log.size(), n);  // nothing while apart
  // Thrown up at 5 m/s, the ball is back after about one second (2 * 5 / 9.8), which must count as
  // a new Enter and not as a Stay.
  Step(80);
  EXPECT_EQ(r->Count("Enter Ground"), 2);
}

TEST_F(ContactFixture, ReportsReachTheBodyNodeOfAChildCollider) {
  Ground();
  Node* body = Ball(Vec3(0, 3, 0), 0.25f, 1, "Body");
  Node* foot = Node::Create("Foot", body);
  foot->transform()->SetLocalPosition(Vec3(0, -0.5f, 0));
  // The foot's box reaches 0.65 m below the body's node and the body's own sphere 0.25 m, so the
  // foot is what lands.
  foot->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f));
  auto* onBody = body->AddComponent<Recorder>();
  auto* onFoot = foot->AddComponent<Recorder>();
  ASSERT_TRUE(StepUntil(onFoot, 1));
  EXPECT_EQ(onFoot->log.front(), "Enter Ground");
  EXPECT_EQ(onBody->log.front(), "Enter Ground");
  // Although the body receives the report as well, the contact still names the foot's collider as
  // the one that touched.
  EXPECT_EQ(onFoot->collisions.front().contacts[0].thisCollider.get(), foot->GetComponent<BoxCollider>());
}

TEST_F(ContactFixture, DestroyingABodyInsideItsContactReportIsSafe) {
  Ground();
  // Both balls start at the same height, so their contacts with the ground are due together, and
  // nodes vanish while reports for the other pair may still be waiting.
  Node* a = Ball(Vec3(-1, 1, 0), 0.5f, 1, "A");
  Node* b = Ball(Vec3(1, 1, 0), 0.5f, 1, "B");
  auto* ra = a->AddComponent<Recorder>();
  ra->onEnter = [&](const Collision&) { Node::DestroyImmediate(a); };
  auto* rb = b->AddComponent<Recorder>();
  rb->onEnter = [&](const Collision& c) {
    // The node is held by a reference that may be empty, hence the check before destroying it.
    if (c.node) Node::DestroyImmediate(c.node.get());  // the ground, from the other side
  };
  Step(60);
  EXPECT_EQ(Root("A"), nullptr);
  EXPECT_EQ(Root("Ground"), nullptr);
  ASSERT_NE(Root("B"), nullptr);
  EXPECT_LT(b->transform()->position().y, 0);  // its ground is gone
}

TEST_F(ContactFixture, DeferredDestroyDuringReportsEndsThePairQuietly) {
  Ground();
  Node* ball = Ball(Vec3(0, 0.6f, 0));
  auto* r = ball->AddComponent<Recorder>();
  // Destroy removes the node later, not at the call, so the ball is still there while the
  // remaining reports of its contact are handled.
  r->onEnter = [&](const Collision&) { Node::Destroy(ball); };
  Step(30);
  EXPECT_EQ(Root("Ball"), nullptr);
}

TEST_F(ContactFixture, TriggerReportsEntryAndExitOnBothSidesAndDoesNotPush) {
  Node* zone = Node::Create("Zone");
  zone->transform()->SetPosition(Vec3(0, 2, 0));
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetSize(Vec3(2, 1, 2));
  box->SetIsTrigger(true);
  auto* onZone = zone->AddComponent<Recorder>();
  Node* ball = Ball(Vec3(0, 4, 0), 0.25f);
  auto* onBall = ball->AddComponent<Recorder>();
  Step(80);
  // Exactly two entries: an enter and an exit, with nothing logged for the steps spent inside the
  // zone.
  ASSERT_EQ(onBall->log.size(), 2u);
  EXPECT_EQ(onBall->log[0], "TriggerEnter Zone");
  EXPECT_EQ(onBall->log[1], "TriggerExit Zone");
  ASSERT_EQ(onZone->log.size(), 2u);
  EXPECT_EQ(onZone->log[0], "TriggerEnter Ball");
  EXPECT_LT(ball->transform()->position().y, 0);  // fell straight through
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(ContactFixture, TriggerOnABodyMovesWithItAndMeetsStatics) {
  Ground();
  Node* ball = Ball(Vec3(0, 3, 0));
  Node* sensor = Node::Create("Sensor", ball);
  // The sensor reaches 0.8 m below the ball's centre (0.6 + 0.2) and the ball's sphere 0.5 m, so
  // it overlaps the ground before the ball lands and goes on doing so at rest. It must still
  // report one entry.
  sensor->transform()->SetLocalPosition(Vec3(0, -0.6f, 0));
  auto* s = sensor->AddComponent<SphereCollider>();
  s->SetRadius(0.2f);
  s->SetIsTrigger(true);
  auto* onBall = ball->AddComponent<Recorder>();
  Step(100);
  EXPECT_EQ(s->attachedRigidbody(), ball->GetComponent<Rigidbody>());
  EXPECT_EQ(onBall->Count("TriggerEnter Ground"), 1);
  EXPECT_EQ(onBall->Count("Enter Ground"), 1);
  // The sensor does not hold the ball up: it rests on its own sphere.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(ContactFixture, TriggersIgnoreLayersThatDoNotMeet) {
  Node* zone = Node::Create("Zone");
  zone->SetLayer(3);
  zone->transform()->SetPosition(Vec3(0, 2, 0));
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetSize(Vec3(2, 1, 2));
  box->SetIsTrigger(true);
  Node* ignored = Ball(Vec3(-0.5f, 4, 0), 0.2f, 1, "Ignored");
  ignored->SetLayer(8);
  Ball(Vec3(0.5f, 4, 0), 0.2f, 1, "Seen");
  // Layers 3 and 8 are the zone's and the Ignored ball's. The Seen ball falls through the same
  // zone on another layer, which shows that the zone itself works.
  world().layers().Ignore(3, 8, true);
  auto* onZone = zone->AddComponent<Recorder>();
  Step(80);
  EXPECT_EQ(onZone->Count("TriggerEnter Seen"), 1);
  EXPECT_EQ(onZone->Count("TriggerEnter Ignored"), 0);
}

TEST_F(ContactFixture, StaticsNeverMeetStatics) {
  Node* a = Ground(0, "A");
  Node* zone = Node::Create("Zone");
  // Neither node has a Rigidbody, so the trigger and the ground are both static and the pair must
  // give no report.
  auto* t = zone->AddComponent<BoxCollider>();
  t->SetIsTrigger(true);
  auto* ra = a->AddComponent<Recorder>();
  auto* rz = zone->AddComponent<Recorder>();
  Step(5);
  EXPECT_TRUE(ra->log.empty());
  EXPECT_TRUE(rz->log.empty());
}

TEST_F(ContactFixture, JoinedBodiesDoNotCollide) {
  Ground();
  Node* a = Box(Vec3(0, 2, 0), Vec3(1), 1, nullptr, "A");
  // The boxes are 1 m wide with centres 0.6 m apart, so they overlap by 0.4 m from the start and
  // would report at once if the joint did not exclude the pair.
  Node* b = Box(Vec3(0.6f, 2, 0), Vec3(1), 1, nullptr, "B");  // overlapping A
  auto* j = a->AddComponent<HingeJoint>();
  j->SetConnectedBody(b->GetComponent<Rigidbody>());
  j->SetAxis(Vec3(0, 0, 1));
  auto* ra = a->AddComponent<Recorder>();
  Step(60);
  EXPECT_EQ(ra->Count("Enter B"), 0);
  // Shows that the recorder does receive reports, so the zero above is not just an empty log.
  EXPECT_GE(ra->Count("Enter Ground"), 1);
}

}  // namespace
}  // namespace eng::test
