/*
 * Checks that the camera sits on its follow point and looks at a spot 30 percent of the way from
 * the ninja's pelvis to the pointer. SetUp starts the scene and builds the camera and the three
 * points. A test then calls Init, with bare transforms or with a Spawn that supplies them, and
 * lets a frame or LateUpdate turn the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/CameraFollow.h"
#include "game/world/Player.h"
#include "game/world/Spawn.h"
#include "tests/game/world/WorldScene.h"

namespace {

// The camera's view direction points at `point`.
void ExpectLooksAt(eng::Transform* cam, const eng::Vec3& point) {
  const eng::Vec3 toPoint = glm::normalize(point - cam->position());
  // For unit vectors the dot product is the cosine of the angle between them, so this allows about
  // a quarter of a degree.
  EXPECT_GT(glm::dot(cam->forward(), toPoint), 0.99999f);
}

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    cam = world.Build(R"({"name": "Camera", "components": [{"type": "CameraFollow"}]})")->GetComponent<game::CameraFollow>();
    pelvis = world.Build(R"({"name": "Pelvis", "position": [0, 1, 0]})");
    followPoint = world.Build(R"({"name": "FollowPoint", "position": [-2, 3, -6]})");
    pointer = world.Build(R"({"name": "Pointer", "position": [10, 1, 5]})");
  }
  testsupport::WorldScene world;
  game::CameraFollow* cam = nullptr;
  eng::Node *pelvis = nullptr, *followPoint = nullptr, *pointer = nullptr;
};

TEST_F(CameraFollowTest, SitsOnTheFollowPointAndLooksThirtyPercentTowardsThePointer) {
  cam->Init(pelvis->transform(), followPoint->transform(), pointer->transform());
  EXPECT_EQ(cam->transform()->position(), eng::Vec3(-2, 3, -6));
  world.Frames(1);
  // From the pelvis at (0, 1, 0) to the pointer at (10, 1, 5): 0.3 * 10 = 3 in x, no change in y,
  // 0.3 * 5 = 1.5 in z.
  ExpectLooksAt(cam->transform(), eng::Vec3(3, 1, 1.5f));

  // Each frame it takes the follow point's new place and the ninja's.
  followPoint->transform()->SetPosition(eng::Vec3(0, 4, -8));
  pelvis->transform()->SetPosition(eng::Vec3(4, 3, 1));
  world.Frames(1);
  EXPECT_EQ(cam->transform()->position(), eng::Vec3(0, 4, -8));
  ExpectLooksAt(cam->transform(), eng::Vec3(4 + 6 * 0.3f, 3 - 2 * 0.3f, 1 + 4 * 0.3f));
}

TEST_F(CameraFollowTest, WithoutANinjaTheCameraStaysPut) {
  // Even with no ninja, Init itself still places the camera on the follow point; it is the later
  // frames that leave it alone.
  cam->Init(nullptr, followPoint->transform(), pointer->transform());
  const eng::Quat before = cam->transform()->rotation();
  followPoint->transform()->SetPosition(eng::Vec3(9, 9, 9));
  world.Frames(2);
  EXPECT_EQ(cam->transform()->position(), eng::Vec3(-2, 3, -6));
  EXPECT_EQ(cam->transform()->rotation(), before);
}

TEST_F(CameraFollowTest, InitFromASpawnTakesItsNinjasPelvisAndItsPoints) {
  eng::Node* spawnNode = world.Build(R"({"name": "Spawn"})");
  auto* spawn = spawnNode->AddComponent<game::Spawn>();
  spawn->followPoint = followPoint;
  spawn->pointer = pointer;
  eng::Node* ninja = eng::Node::Create("Ninja", spawnNode);
  auto* player = ninja->AddComponent<game::Player>();
  pelvis->SetParent(ninja);
  // Init reaches the pelvis through the spawn's player and this body, so both have to be set
  // before it is called.
  player->pelvis_rb = pelvis->AddComponent<eng::Rigidbody>();
  spawn->player = player;

  cam->Init(spawn);
  EXPECT_EQ(cam->player(), pelvis);
  EXPECT_EQ(cam->transform()->position(), eng::Vec3(-2, 3, -6));
  // Called directly instead of running a frame, so no physics step can move the pelvis before the
  // direction is checked.
  cam->LateUpdate();
  ExpectLooksAt(cam->transform(), eng::Vec3(3, 1, 1.5f));
}

}  // namespace
