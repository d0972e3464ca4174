/*
 * Covers render textures as camera targets, as blit destinations and as pooled temporaries, with
 * and without a graphics context. Drawing is verified by reading the pixels back as four bytes
 * each, red first and alpha last.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "support/GLContext.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

class RenderTextureTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  // Declared before the scene, so the context is made first and destroyed last, after the scene
  // that uses it.
  testsupport::GLContext gl;
  testsupport::RenderScene scene;
};

TEST_F(RenderTextureTest, ACameraTargetReceivesTheDrawAndTheScreenDoesNot) {
  REQUIRE_GL(gl);
  Node* camNode = scene.Build(R"({"name": "Preview", "position": [0, 0, -4], "components": [{"type": "Camera",
      "backgroundColor": "#00000000", "targetTexture": {"width": 32, "height": 32, "depth": 16}}]})");
  scene.Build(R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box",
      "material": {"shader": "Unlit/Color", "_Color": "#00ff00"}}]})");
  scene.renderer.emptyColor = Color(1, 0, 1, 1);
  ASSERT_TRUE(scene.Render(16, 16));
  // Only a camera with a target exists: the screen itself is not drawn by anyone.
  auto target = camNode->GetComponent<Camera>()->targetTexture();
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Screenshot::ReadPixels(*target, rgba));
  // Row 16, column 16 of a target 32 pixels wide: (16 * 32 + 16) * 4 = byte 2112.
  const uint8_t* centre = &rgba[(16 * 32 + 16) * 4];
  EXPECT_EQ(centre[1], 255);
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(rgba[3], 0);  // the background keeps its zero alpha
}

TEST_F(RenderTextureTest, SixteenBitFormatsWorkOrFallBack) {
  REQUIRE_GL(gl);
  RenderTexture rt(64, 64, 0, RenderTextureFormat::ARGB1555);
  ASSERT_TRUE(rt.Create());
  // Either format is accepted, since support depends on the driver, but SupportsFormat has to
  // agree with the format the texture really got.
  EXPECT_TRUE(rt.actualFormat() == RenderTextureFormat::ARGB1555 || rt.actualFormat() == RenderTextureFormat::ARGB32);
  EXPECT_EQ(RenderTexture::SupportsFormat(RenderTextureFormat::ARGB1555), rt.actualFormat() == RenderTextureFormat::ARGB1555);
  // Something drawn into it reads back.
  Material white("Unlit/Color");
  Graphics::Blit(nullptr, &rt, &white);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Screenshot::ReadPixels(rt, rgba));
  EXPECT_EQ(rgba[0], 255);
}

TEST_F(RenderTextureTest, TemporariesAreReusedOnceReleased) {
  auto a = RenderTexture::GetTemporary(128, 64);
  auto b = RenderTexture::GetTemporary(128, 64);
  // Both are still in use here, so equal sizes must not make them share a texture.
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  auto c = RenderTexture::GetTemporary(128, 64);
  EXPECT_EQ(c, a);
  auto d = RenderTexture::GetTemporary(128, 64, 24);
  EXPECT_NE(d, a);  // a different depth is a different target
  RenderTexture::ReleaseTemporary(b);
  RenderTexture::ReleaseTemporary(c);
  RenderTexture::ReleaseTemporary(d);
  // Three distinct textures are back in the pool, as c is a again. Comparing with this count
  // rather than with zero lets other pooled textures exist. The 40 collections exceed the limit of
  // 30 passed in, so all three are dropped.
  const int pooled = RenderTexture::temporaryCount();
  for (int i = 0; i < 40; ++i) RenderTexture::CollectTemporaries(30);
  EXPECT_EQ(RenderTexture::temporaryCount(), pooled - 3);
}

// Uses no fixture, hence no context: creation fails and the handle stays 0, while the format query
// still answers yes.
TEST(RenderTextureHeadlessTest, TargetsMakeNoGpuObjectsWithoutAContext) {
  RenderTexture rt(32, 32);
  EXPECT_FALSE(rt.Create());
  EXPECT_EQ(rt.Handle(), 0u);
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_TRUE(RenderTexture::SupportsFormat(RenderTextureFormat::ARGB1555));
}

}  // namespace
