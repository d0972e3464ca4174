#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "tests/game/world/WorldScene.h"

namespace {

TEST(GetDepthTexTest, AddsTheDepthAndDepthNormalsTexturesToItsCamera) {
  testsupport::WorldScene world;
  world.Start();
  eng::Node* plain = world.Build(R"({"name": "A", "components": [{"type": "Camera"}, {"type": "GetDepthTex"}]})");
  EXPECT_EQ(plain->GetComponent<eng::Camera>()->depthTextureMode,
            eng::DEPTH_TEXTURE_DEPTH | eng::DEPTH_TEXTURE_DEPTH_NORMALS);
  // Without a camera there is nothing to ask.
  EXPECT_NE(world.Build(R"({"name": "C", "components": [{"type": "GetDepthTex"}]})"), nullptr);
}

}  // namespace
