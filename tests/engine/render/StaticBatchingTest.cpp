#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "support/GLContext.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

// Scenery: three red boxes and a blue one under a moved root, one red box on layer 5.
const char* kScenery = R"({"name": "Scenery", "position": [0, 0, 2], "children": [
  {"name": "A", "position": [-1.5, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"shader": "Standard", "_Color": "#ff0000"}}]},
  {"name": "B", "position": [0, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"shader": "Standard", "_Color": "#ff0000"}}]},
  {"name": "C", "position": [1.5, 0, 0], "scale": [0.5, 2, 0.5], "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": {"shader": "Standard", "_Color": "#ff0000"}}]},
  {"name": "D", "position": [0, 1.5, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"shader": "Standard", "_Color": "#0000ff"}}]},
  {"name": "E", "layer": 5, "position": [0, -1.5, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"shader": "Standard", "_Color": "#ff0000"}}]}
]})";

class StaticBatchingTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  testsupport::GLContext gl;
  testsupport::RenderScene scene;
};

TEST_F(StaticBatchingTest, MergesRenderersSharingAMaterialAndLayer) {
  Node* root = scene.Build(kScenery);
  auto* cam = scene.Build(R"({"name": "Cam", "position": [0, 0, -8], "components": [{"type": "Camera"}]})")->GetComponent<Camera>();
  EXPECT_EQ(StaticBatching::Combine(root), 1);  // A, B and C; D and E are alone in their groups
  Node* batch = root->Find("Combined Mesh (Standard)");
  ASSERT_TRUE(batch);
  auto* r = batch->GetComponent<MeshRenderer>();
  EXPECT_TRUE(r->isStaticBatch());
  EXPECT_EQ(r->mesh()->vertexCount(), 24 + 24 + Mesh::Sphere()->vertexCount());
  // The batch sits where its parts were, in world space.
  const Bounds b = r->bounds();
  EXPECT_NEAR(b.min().x, -2.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.center.z, 2.0f, 1e-4f);
  const auto seen = Renderer::VisibleRenderers(*cam);
  for (const char* merged : {"A", "B", "C"}) {
    auto* part = root->Find(merged)->GetComponent<MeshRenderer>();
    EXPECT_TRUE(part->isPartOfStaticBatch());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), part), 0) << merged;
  }
  EXPECT_EQ(seen.size(), 3u);  // the batch, D and E
  // Combining again finds nothing new.
  EXPECT_EQ(StaticBatching::Combine(root), 0);
}

TEST_F(StaticBatchingTest, DrawsTheSamePictureWithFewerDrawCalls) {
  REQUIRE_GL(gl);
  scene.renderer.dynamicBatching = false;  // static batching alone
  Node* root = scene.Build(kScenery);
  scene.Build(R"({"name": "Cam", "position": [0, 0, -8], "components": [{"type": "Camera", "backgroundColor": "#000000"}]})");
  ASSERT_TRUE(scene.Render(64, 64));
  const auto before = scene.pixels;
  EXPECT_EQ(scene.renderer.stats().drawCalls, 5);
  StaticBatching::Combine(root);
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_EQ(scene.renderer.stats().drawCalls, 3);
  int differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += std::abs(before[i] - scene.pixels[i]) > 3;
  EXPECT_LT(differing, 16);
}

// Small moving meshes: merged every frame when they draw alike, each with its own
// transform (a mirrored one included), and the picture stays the same.
using DynamicBatchingTest = StaticBatchingTest;

TEST_F(DynamicBatchingTest, AlikeDrawsAreMergedIntoTheSamePicture) {
  REQUIRE_GL(gl);
  Node* root = scene.Build(kScenery);
  root->Find("B")->transform()->SetLocalScale(Vec3(-1, 1, 1));
  scene.Build(R"({"name": "Cam", "position": [0, 0, -8], "components": [{"type": "Camera", "backgroundColor": "#000000"}]})");
  scene.renderer.dynamicBatching = false;
  ASSERT_TRUE(scene.Render(64, 64));
  const auto before = scene.pixels;
  EXPECT_EQ(scene.renderer.stats().drawCalls, 5);

  scene.renderer.dynamicBatching = true;
  ASSERT_TRUE(scene.Render(64, 64));
  // The four red ones are alike (separate materials of the same colour); the blue one
  // is not, so at most it splits the red ones in two.
  EXPECT_LE(scene.renderer.stats().drawCalls, 3);
  EXPECT_GE(scene.renderer.stats().drawCalls, 2);
  int differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += std::abs(before[i] - scene.pixels[i]) > 3;
  EXPECT_LT(differing, 16);

  // A frame later the parts have moved: the merged geometry follows.
  root->Find("A")->transform()->SetLocalPosition(Vec3(-1.5f, -1.5f, 0));
  scene.renderer.dynamicBatching = false;
  ASSERT_TRUE(scene.Render(64, 64));
  const auto moved = scene.pixels;
  scene.renderer.dynamicBatching = true;
  ASSERT_TRUE(scene.Render(64, 64));
  differing = 0;
  for (size_t i = 0; i < moved.size(); ++i) differing += std::abs(moved[i] - scene.pixels[i]) > 3;
  EXPECT_LT(differing, 16);
  EXPECT_NE(moved, before);
}

}  // namespace
