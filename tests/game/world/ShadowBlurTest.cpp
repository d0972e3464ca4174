/*
 * Tests the blur on a camera that draws into a texture, as a shadow camera does. One test follows
 * the life of its material and needs no GL context; the other renders the scene and reads the
 * texture back, with the blur on and then off. Both use the camera, the blur and the 64 x 64 map
 * prepared in SetUp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "game/world/ShadowBlur.h"
#include "support/GLContext.h"
#include "tests/game/world/WorldScene.h"

namespace {

// A camera drawing a sharp white half into a render texture through the blur.
class ShadowBlurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    eng::Node* n = world.Build(R"({"name": "ShadowCamera", "components": [{"type": "Camera", "orthographic": true,
        "orthographicSize": 4, "aspect": 1, "backgroundColor": "#000000"}, {"type": "ShadowBlur"}]})");
    world.Build(R"({"name": "Half", "position": [-2, 0, 5], "components": [{"type": "MeshRenderer",
        "mesh": {"shape": "quad", "size": [4, 8]}, "material": {"shader": "Unlit/Color", "_Color": "#ffffff"}}]})");
    cam = n->GetComponent<eng::Camera>();
    blur = n->GetComponent<game::ShadowBlur>();
    map = std::make_shared<eng::RenderTexture>(64, 64, 0);
    cam->SetTargetTexture(map);
    world.Frames(1);
  }
  testsupport::WorldScene world;
  eng::Camera* cam = nullptr;
  game::ShadowBlur* blur = nullptr;
  std::shared_ptr<eng::RenderTexture> map;
};

TEST_F(ShadowBlurTest, ItsMaterialIsMadeOnceAndGoesWhenDisabled) {
  EXPECT_TRUE(blur->enabled());  // the blur shader exists and the device has image effects
  eng::Material* m = blur->material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader()->name(), "Custom/BlurEffect");
  EXPECT_TRUE(m->dontSave);
  EXPECT_EQ(blur->material(), m);
  // Marks this material with a value other than its default of 1. Reading 1 after switching off
  // and on proves that a new one was made, where comparing pointers would not, as a new object may
  // get the old address. `m` must not be used after SetEnabled(false).
  m->SetFloat("_BlurSize", 3);
  blur->SetEnabled(false);
  blur->SetEnabled(true);
  EXPECT_FLOAT_EQ(blur->material()->GetFloat("_BlurSize"), 1);  // a fresh one
}

TEST_F(ShadowBlurTest, TheCamerasImageReachesItsTextureSoftened) {
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  eng::Renderer renderer;
  auto row = [&] {
    // The screen is only there because Render needs somewhere to draw. The camera draws into its
    // own target, so the pixels are read from `map`.
    eng::RenderTexture screen(8, 8, 24);
    renderer.Render(8, 8, screen.Framebuffer());
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(eng::Screenshot::ReadPixels(*map, pixels));
    std::vector<float> out;
    for (int x = 0; x < 64; ++x) out.push_back(pixels[(32 * 64 + x) * 4] / 255.0f);
    return out;
  };
  std::vector<float> r = row();
  EXPECT_LT(r[31], 0.95f);
  EXPECT_GT(r[32], 0.05f);
  EXPECT_GT(r[4], 0.95f);
  EXPECT_LT(r[60], 0.05f);

  // With the blur off the same picture must reach the texture with its edge sharp, so the softness
  // above came from the blur.
  blur->SetEnabled(false);
  r = row();
  EXPECT_GT(r[31], 0.95f);
  EXPECT_LT(r[32], 0.05f);
}

}  // namespace
