/*
 * Checks that GetDepthTex adds both depth flags to the camera on its own node as soon as the node
 * is built, and that without such a camera it changes no other one and logs nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/world/GetDepthTex.h"
#include "tests/game/world/WorldScene.h"

namespace {

constexpr int kBoth = eng::DEPTH_TEXTURE_DEPTH | eng::DEPTH_TEXTURE_DEPTH_NORMALS;

TEST(GetDepthTexTest, ItsCameraGainsBothDepthTexturesAndKeepsWhatItHad) {
  testsupport::WorldScene world;
  world.Start();
  struct Case {
    int authored;
    int expected;
  };
  // 4 stands for any other texture the camera was asked for: the flags are added to it.
  for (const Case c : {Case{eng::DEPTH_TEXTURE_NONE, kBoth}, Case{eng::DEPTH_TEXTURE_DEPTH, kBoth},
                       Case{eng::DEPTH_TEXTURE_DEPTH_NORMALS, kBoth}, Case{4, 4 | kBoth}}) {
    eng::Node* n = world.Build(R"({"name": "Cam", "components": [{"type": "Camera", "depthTextureMode": )" +
                               std::to_string(c.authored) + R"(}, {"type": "GetDepthTex"}]})");
    // At once, before the camera's first frame.
    EXPECT_EQ(n->GetComponent<eng::Camera>()->depthTextureMode, c.expected) << "authored " << c.authored;
  }
}

TEST(GetDepthTexTest, WithoutACameraOfItsOwnItTouchesNoOtherCamera) {
  testsupport::WorldScene world;
  world.Start();
  // Capturing starts before the nodes are built, so a message logged while the component is being
  // added counts too.
  eng::LogCapture log;
  eng::Node* other = world.Build(R"({"name": "Other", "components": [{"type": "Camera"}]})");
  // The camera sits on a child, so a lookup that searched below the node would find it, and one
  // that searched the whole scene would find Other.
  eng::Node* n = world.Build(R"({"name": "Rig", "children": [{"name": "Child", "components": [{"type": "Camera"}]}]})");
  n->AddComponent<game::GetDepthTex>();
  world.Frames(2);
  EXPECT_EQ(n->Find("Child")->GetComponent<eng::Camera>()->depthTextureMode, eng::DEPTH_TEXTURE_NONE);
  EXPECT_EQ(other->GetComponent<eng::Camera>()->depthTextureMode, eng::DEPTH_TEXTURE_NONE);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
