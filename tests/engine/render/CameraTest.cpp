/*
 * Tests how a camera maps points between world, clip, viewport and screen space, and which
 * settings feed those mappings. Each test builds a scene node from JSON and reads the camera back
 * from it, so authored fields and projection are exercised together. The default node stands at z
 * = -10 and looks along +z, which puts the world origin 10 units in front of it; several expected
 * numbers follow from that distance.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  Camera* MakeCamera(const std::string& fields, const std::string& node = R"("position": [0, 0, -10])") {
    // The comma is added only when there are fields, because a trailing one would make the JSON
    // invalid.
    Node* n = scene.Build(R"({"name": "Cam", )" + node + R"(, "components": [{"type": "Camera")" +
                          (fields.empty() ? "" : ", " + fields) + "}]}");
    return n->GetComponent<Camera>();
  }
  static Vec4 Clip(const Camera& c, const Vec3& p) { return c.viewProjectionMatrix() * Vec4(p, 1); }
  static bool InsideClip(const Vec4& c) {
    // Clip space runs from -w to w on all three axes, z included. The test on w also rejects a
    // point whose four components are all zero, which would pass the other comparisons.
    return std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && std::fabs(c.z) <= c.w && c.w > 0;
  }
  testsupport::RenderScene scene;
};

TEST_F(CameraTest, PointInFrontOfAPerspectiveCameraIsInsideClipSpace) {
  Camera* cam = MakeCamera(R"("fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 100)");
  EXPECT_TRUE(InsideClip(Clip(*cam, Vec3(0, 0, 0))));
  EXPECT_TRUE(InsideClip(Clip(*cam, Vec3(1, 1, 0))));
  EXPECT_FALSE(InsideClip(Clip(*cam, Vec3(0, 0, -20))));  // behind
  // z = 95 lies 105 units from the camera, beyond the far distance of 100.
  EXPECT_FALSE(InsideClip(Clip(*cam, Vec3(0, 0, 95))));   // past the far plane
  // Half the vertical field of view reaches the top edge.
  const float edge = 10 * std::tan(30 * kDeg2Rad);
  // At distance 10 the top edge is at 10·tan(30°), about 5.77, so y = 5.72 is still in view and y
  // = 5.83 is not.
  EXPECT_TRUE(InsideClip(Clip(*cam, Vec3(0, edge * 0.99f, 0))));
  EXPECT_FALSE(InsideClip(Clip(*cam, Vec3(0, edge * 1.01f, 0))));
  // +x is to the right of the image, +y up.
  const Vec3 right = cam->WorldToViewportPoint(Vec3(1, 0, 0)), up = cam->WorldToViewportPoint(Vec3(0, 1, 0));
  EXPECT_GT(right.x, 0.5f);
  EXPECT_GT(up.y, 0.5f);
  EXPECT_NEAR(right.z, 10, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera* cam = MakeCamera(R"("orthographic": true, "orthographicSize": 2.5, "aspect": 1, "nearClipPlane": -2.5, "farClipPlane": 2.5)",
                           R"("position": [0, 0, 0])");
  // A half height of 2.5 puts y = 2.5 on the top edge, viewport 1. With aspect 1 the half width is
  // also 2.5, so x = -2.5 is the left edge, viewport 0.
  EXPECT_NEAR(cam->WorldToViewportPoint(Vec3(0, 2.5f, 0)).y, 1.0f, 1e-5f);
  EXPECT_NEAR(cam->WorldToViewportPoint(Vec3(-2.5f, 0, 0)).x, 0.0f, 1e-5f);
  // The near plane may lie behind the camera.
  EXPECT_TRUE(InsideClip(Clip(*cam, Vec3(0, 0, -2))));
  EXPECT_FALSE(InsideClip(Clip(*cam, Vec3(0, 0, 3))));
}

TEST_F(CameraTest, AspectFollowsTheTargetUnlessSet) {
  Camera* cam = MakeCamera("");
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
  cam->SetTargetTexture(std::make_shared<RenderTexture>(512, 256, 0));
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5f);
  cam->SetAspect(1);
  EXPECT_EQ(cam->aspect(), 1.0f);
  cam->ResetAspect();
  // A reset goes back to following the target in use, 512 / 256 = 2, and not to the screen's 1280
  // / 720.
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5f);
}

TEST_F(CameraTest, MatrixOverridesHoldUntilReset) {
  Camera* cam = MakeCamera("");
  const Mat4 normal = cam->projectionMatrix();
  // Multiplying on the right flips x in camera space, before the projection is applied.
  const Mat4 mirrored = normal * glm::scale(Mat4(1), Vec3(-1, 1, 1));
  cam->SetProjectionMatrix(mirrored);
  EXPECT_EQ(cam->projectionMatrix(), mirrored);
  EXPECT_LT(cam->WorldToViewportPoint(Vec3(1, 0, 0)).x, 0.5f);  // the image is mirrored
  cam->ResetProjectionMatrix();
  EXPECT_EQ(cam->projectionMatrix(), normal);

  const Mat4 view = glm::translate(Mat4(1), Vec3(0, 0, 3));
  cam->SetWorldToCameraMatrix(view);
  EXPECT_EQ(cam->worldToCameraMatrix(), view);
  cam->ResetWorldToCameraMatrix();
  EXPECT_NEAR(cam->WorldToViewportPoint(Vec3(0)).z, 10, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
  Camera* cam = MakeCamera("", R"("position": [1, 2, -10], "rotation": [10, 20, 0])");
  const Vec3 world(0.5f, 1.0f, 3.0f);
  const Vec3 screen = cam->WorldToScreenPoint(world);
  const Vec3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f);
  // WorldToScreenPoint returns the depth in z, which ScreenToWorldPoint needs to find the one
  // point again. A ray needs only x and y, so the depth is dropped here and the check is on
  // direction alone.
  const Ray ray = cam->ScreenPointToRay(Vec2(screen));
  const Vec3 toPoint = glm::normalize(world - ray.origin);
  EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, AuthoredFieldsAndMainCamera) {
  Node* n = scene.Build(R"({"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera", "depth": -1,
      "clearFlags": "depth", "cullingMask": [8, 10], "backgroundColor": "#ffffff00",
      "targetTexture": {"width": 128, "height": 64, "depth": 16, "format": "ARGB1555"}}]})");
  // A second camera without the tag, so that main() has to choose by tag and allCameras() has
  // something left once the first node is inactive.
  MakeCamera("");
  auto* cam = n->GetComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
  EXPECT_TRUE(cam->cullingMask.Contains(8));
  EXPECT_TRUE(cam->cullingMask.Contains(10));
  EXPECT_FALSE(cam->cullingMask.Contains(0));
  // The last byte pair of an eight-digit colour is alpha, 00 here.
  EXPECT_EQ(cam->backgroundColor.a, 0.0f);
  ASSERT_TRUE(cam->targetTexture());
  EXPECT_EQ(cam->targetTexture()->width(), 128);
  EXPECT_EQ(cam->targetTexture()->depth(), 16);
  EXPECT_EQ(cam->targetTexture()->format(), RenderTextureFormat::ARGB1555);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  n->SetActive(false);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
