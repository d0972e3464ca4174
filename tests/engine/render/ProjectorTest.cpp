#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/GLContext.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

// A camera looking down on a white unlit floor on layer 9, with an orthographic
// projector above it pointing down; the projected texture is black.
class ProjectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Start();
    scene.Build(R"({"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera",
        "orthographic": true, "orthographicSize": 5, "backgroundColor": "#0000ff"}]})");
    floor = scene.Build(R"({"name": "Floor", "layer": 9, "components": [{"type": "MeshRenderer",
        "mesh": {"shape": "plane", "size": [10, 10]}, "material": {"shader": "Unlit/Color", "_Color": "#ffffff"}}]})");
    Node* p = scene.Build(R"({"name": "Shadow", "position": [0, 3, 0], "rotation": [90, 0, 0], "components": [{"type": "Projector",
        "orthographic": true, "orthographicSize": 1, "nearClipPlane": -1, "farClipPlane": 6}]})");
    projector = p->GetComponent<Projector>();
    auto m = std::make_shared<Material>("Projector/Multiply");
    m->SetTexture("_ShadowTex", Texture2D::BuiltIn("gray"));
    projector->material = m;
  }
  testsupport::GLContext gl;
  testsupport::RenderScene scene;
  Node* floor = nullptr;
  Projector* projector = nullptr;
};

TEST_F(ProjectorTest, DarkensTheReceiverUnderItOnly) {
  REQUIRE_GL(gl);
  ASSERT_TRUE(scene.Render(64, 64));
  const Color under = scene.Centre();
  EXPECT_NEAR(under.r, 0.5f, 0.05f);
  EXPECT_NEAR(under.g, 0.5f, 0.05f);
  // The projector covers 2 of the 10 units seen: the rest of the floor stays white.
  EXPECT_GT(scene.Pixel(4, 4).r, 0.95f);
  EXPECT_GT(scene.Pixel(32, 4).r, 0.95f);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 2);
}

TEST_F(ProjectorTest, ASlantedProjectorStillReachesAllOfItsSpot) {
  REQUIRE_GL(gl);
  // As a low sun does: 45 degrees off the vertical, aimed at the middle of the floor,
  // so the projection's volume crosses much of the picture while its spot stays small.
  projector->transform()->SetPosition(Vec3(0, 3, -3));
  projector->transform()->SetEulerAngles(Vec3(45, 0, 0));
  projector->farClipPlane = 10;
  ASSERT_TRUE(scene.Render(64, 64));
  // The spot is about 2 x 2.8 units around the middle: all of it is darkened.
  for (int x : {28, 32, 36}) {
    for (int y : {26, 32, 38}) EXPECT_NEAR(scene.Pixel(x, y).r, 0.5f, 0.06f) << x << "," << y;
  }
  EXPECT_GT(scene.Pixel(4, 4).r, 0.95f);
  EXPECT_GT(scene.Pixel(60, 60).r, 0.95f);
}

TEST_F(ProjectorTest, OnlyThePartOfTheImageWithContentIsDrawn) {
  REQUIRE_GL(gl);
  // The projector's square covers pixels 26..38 of the picture; its image is said to
  // have content in its +x half only.
  projector->contentMin = Vec2(0, -1);
  projector->contentMax = Vec2(1, 1);
  ASSERT_TRUE(scene.Render(64, 64));
  const float inside = scene.Pixel(35, 32).r, outside = scene.Pixel(29, 32).r;
  const bool mirrored = inside > 0.95f;  // which screen side +x lands on
  EXPECT_NEAR(mirrored ? outside : inside, 0.5f, 0.06f);
  EXPECT_GT(mirrored ? inside : outside, 0.95f);

  // No content at all: the projection is not drawn.
  projector->contentMin = Vec2(1, 1);
  projector->contentMax = Vec2(-1, -1);
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Centre().r, 0.95f);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 1);
}

TEST_F(ProjectorTest, WithoutAFallOffTextureTheProjectionLooksAsWithTheWhiteOne) {
  REQUIRE_GL(gl);
  // A projection with content in part of its square: its edge and the shadow inside
  // both show in the picture.
  projector->contentMin = Vec2(-0.5f, -1);
  projector->contentMax = Vec2(1, 1);
  // Drawn by the variant without the fall-off fetch.
  EXPECT_EQ(projector->material->shader()->For(*projector->material).name(), "Projector/Multiply (untextured)");
  ASSERT_TRUE(scene.Render(64, 64));
  const std::vector<uint8_t> without = scene.pixels;
  projector->material->SetTexture("_FalloffTex", Texture2D::BuiltIn("white"));
  EXPECT_EQ(&projector->material->shader()->For(*projector->material), projector->material->shader().get());
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_NEAR(scene.Centre().r, 0.5f, 0.05f);
  EXPECT_TRUE(without == scene.pixels);
}

TEST_F(ProjectorTest, IgnoredLayersReceiversWithoutShadowsAndFarReceiversStayUntouched) {
  REQUIRE_GL(gl);
  projector->ignoreLayers.value = 1u << 9;
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Centre().r, 0.95f);

  projector->ignoreLayers.value = 0;
  floor->GetComponent<MeshRenderer>()->receiveShadows = false;
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Centre().r, 0.95f);

  floor->GetComponent<MeshRenderer>()->receiveShadows = true;
  projector->farClipPlane = 2;  // the floor lies 3 below
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Centre().r, 0.95f);
}

TEST_F(ProjectorTest, ShadowCameraAndProjectorMakeABlobShadow) {
  REQUIRE_GL(gl);
  // A caster on layer 8 drawn flat into a small texture by a camera from the
  // projector's place, that texture projected onto the floor.
  scene.Build(R"({"name": "Ninja", "layer": 8, "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "sphere", "radius": 0.5}, "material": {"shader": "Standard", "_Color": "#ff0000"}}]})");
  Node* shadowCam = scene.Build(R"({"name": "ShadowCam", "position": [0, 3, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera",
      "orthographic": true, "orthographicSize": 1, "aspect": 1, "nearClipPlane": -1, "farClipPlane": 6,
      "cullingMask": [8], "backgroundColor": "#ffffff", "depth": -10}]})");
  auto* cam = shadowCam->GetComponent<Camera>();
  auto shadowMap = std::make_shared<RenderTexture>(64, 64, 0, RenderTextureFormat::ARGB1555);
  cam->SetTargetTexture(shadowMap);
  cam->SetReplacementShader(Shader::Find("MyShader/ShadowMat"));
  Shader::SetGlobalColor("_ShadowLightness", Color(0.25f, 0.25f, 0.25f, 1));
  projector->material->SetTexture("_ShadowTex", shadowMap);
  // The main camera must not see the caster itself.
  Camera* main = nullptr;
  for (Camera* c : Camera::allCameras()) {
    if (c != cam) main = c;
  }
  main->cullingMask.value = 1u << 9;
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_NEAR(scene.Centre().r, 0.25f, 0.06f);  // under the ball
  EXPECT_GT(scene.Pixel(32, 28).r, 0.95f);      // inside the projector's square, beside the ball
  EXPECT_GT(scene.Pixel(4, 4).r, 0.95f);
}

}  // namespace
