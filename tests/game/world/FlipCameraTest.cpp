/*
 * Checks that an enabled FlipCamera mirrors its camera's picture and leaves the camera alone once
 * switched off. The fixture tests call the camera callbacks by hand, in frame order, and compare
 * matrices and the global culling flag. The last test draws real frames through the renderer and
 * reads the pixels back.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/world/FlipCamera.h"
#include "support/GLContext.h"
#include "tests/game/world/WorldScene.h"

namespace {

void ExpectMatrix(const eng::Mat4& a, const eng::Mat4& b) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << c << "," << r;
  }
}

class FlipCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    eng::Node* n = world.Build(R"({"name": "Camera", "position": [1, 2, -3], "components": [{"type": "Camera",
        "fieldOfView": 50, "aspect": 1.5, "backgroundColor": "#000000"}, {"type": "FlipCamera"}]})");
    cam = n->GetComponent<eng::Camera>();
    flip = n->GetComponent<game::FlipCamera>();
    // Taken before a test overrides the view, so it is the matrix the camera derives by itself.
    ownView = cam->worldToCameraMatrix();
  }
  testsupport::WorldScene world;
  eng::Camera* cam = nullptr;
  game::FlipCamera* flip = nullptr;
  eng::Mat4 ownView{1};
};

TEST_F(FlipCameraTest, MirroringMultipliesTheProjectionByAFlipOfX) {
  cam->SetWorldToCameraMatrix(eng::Mat4(2));  // a leftover override
  flip->Enable(true);
  flip->OnPreCull();
  const eng::Mat4 own = cam->CalculateProjection(1.5f);
  // The flip stands on the right, so it negates x in view space, before the projection is applied.
  ExpectMatrix(cam->projectionMatrix(), own * glm::scale(eng::Mat4(1), eng::Vec3(-1, 1, 1)));
  ExpectMatrix(cam->worldToCameraMatrix(), ownView);
  // Recomputed from the camera's own values each time, never compounded.
  cam->fieldOfView = 70;
  // Two calls in a row expose compounding: a flip on top of a flip gives -1 * -1 = 1, an
  // unmirrored picture.
  flip->OnPreCull();
  flip->OnPreCull();
  ExpectMatrix(cam->projectionMatrix(),
               cam->CalculateProjection(1.5f) * glm::scale(eng::Mat4(1), eng::Vec3(-1, 1, 1)));

  flip->OnPreRender();
  // Mirroring reverses the winding of triangles on screen, so front faces would be taken for back
  // faces. The flag is static, so it must be cleared again before anything else draws.
  EXPECT_TRUE(eng::Graphics::invertCulling());
  flip->OnPostRender();
  EXPECT_FALSE(eng::Graphics::invertCulling());
}

TEST_F(FlipCameraTest, SwitchingOffRestoresTheCamerasOwnMatrices) {
  flip->Enable(true);
  flip->OnPreCull();
  flip->Enable(false);
  EXPECT_FALSE(flip->isEnabled());
  ExpectMatrix(cam->projectionMatrix(), cam->CalculateProjection(1.5f));
  // While off it leaves the camera and the culling alone.
  const eng::Mat4 custom = glm::scale(eng::Mat4(1), eng::Vec3(3, 3, 3));
  cam->SetProjectionMatrix(custom);
  flip->OnPreCull();
  flip->OnPreRender();
  EXPECT_FALSE(eng::Graphics::invertCulling());
  ExpectMatrix(cam->projectionMatrix(), custom);
}

// A red square left of the view's centre: mirrored, it shows on the right, and it is
// still drawn (its faces would be culled away without the inverted culling).
TEST(FlipCameraRenderTest, TheMirroredPictureIsFlippedLeftToRight) {
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  testsupport::WorldScene world;
  world.Start();
  eng::Node* n = world.Build(R"({"name": "Camera", "components": [{"type": "Camera", "orthographic": true,
      "orthographicSize": 4, "backgroundColor": "#000000"}, {"type": "FlipCamera"}]})");
  world.Build(R"({"name": "Square", "position": [-2, 0, 5], "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "quad", "size": [2, 2]}, "material": {"shader": "Unlit/Color", "_Color": "#ff0000"}}]})");
  auto* flip = n->GetComponent<game::FlipCamera>();
  eng::Renderer renderer;
  std::vector<uint8_t> pixels;
  // Draws a fresh frame and returns the red, 0 to 1, of column x in the middle row; pixels are
  // four bytes, red first.
  auto redAt = [&](int x) {
    eng::RenderTexture target(64, 64, 24);
    renderer.Render(64, 64, target.Framebuffer());
    EXPECT_TRUE(eng::Screenshot::ReadPixels(target, pixels));
    return pixels[(32 * 64 + x) * 4] / 255.0f;
  };
  // The square spans x -3 to -1 in a view 8 units wide, at 8 pixels a unit: columns 8 to 24,
  // centred on 16. Mirrored, it covers 40 to 56, centred on 48.
  EXPECT_GT(redAt(16), 0.9f);
  EXPECT_LT(redAt(48), 0.1f);
  flip->Enable(true);
  EXPECT_LT(redAt(16), 0.1f);
  EXPECT_GT(redAt(48), 0.9f);
  EXPECT_FALSE(eng::Graphics::invertCulling());  // put back after the camera drew
  flip->Enable(false);
  EXPECT_GT(redAt(16), 0.9f);
}

}  // namespace
