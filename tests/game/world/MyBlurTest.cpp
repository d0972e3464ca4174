/*
 * Tests a camera's blur by drawing a sharp white and black edge and reading back one row of
 * pixels. Columns 31 and 32 lie on either side of the edge and show whether it was softened, while
 * columns 4 and 60 lie far from it and must keep their colour. With no shader, or with one that
 * does not compile, the picture must come through as a plain copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "game/world/MyBlur.h"
#include "support/GLContext.h"
#include "tests/game/world/WorldScene.h"

namespace {

TEST(MyBlurTest, AnUnknownShaderNameReadsAsNone) {
  testsupport::WorldScene world;
  world.Start();
  // Capturing starts before the node is built, because the warning comes while the shader name is
  // being read.
  eng::LogCapture log;
  eng::Node* n = world.Build(R"({"name": "Camera", "components": [{"type": "Camera"},
      {"type": "MyBlur", "blurShader": "Custom/NoSuchBlur"}]})");
  EXPECT_EQ(n->GetComponent<game::MyBlur>()->blurShader, nullptr);
  EXPECT_GE(log.Count(eng::LogLevel::Warning), 1);
}

// The left half of the view white, the right half black, through the camera's blur.
class MyBlurRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    // Size 4 with aspect 1 shows 8 units across 64 pixels, so x from -4 to 4. The quad is 4 wide
    // around x = -2 and covers -4 to 0, which is columns 0 to 31; the black background fills 32 to
    // 63.
    camera = world.Build(R"({"name": "Camera", "components": [{"type": "Camera", "orthographic": true,
        "orthographicSize": 4, "aspect": 1, "backgroundColor": "#000000"}, {"type": "MyBlur"}]})");
    world.Build(R"({"name": "Half", "position": [-2, 0, 5], "components": [{"type": "MeshRenderer",
        "mesh": {"shape": "quad", "size": [4, 8]}, "material": {"shader": "Unlit/Color", "_Color": "#ffffff"}}]})");
    blur = camera->GetComponent<game::MyBlur>();
  }
  // Red along the middle row.
  std::vector<float> Row() {
    eng::RenderTexture target(64, 64, 24);
    renderer.Render(64, 64, target.Framebuffer());
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(eng::Screenshot::ReadPixels(target, pixels));
    std::vector<float> row;
    for (int x = 0; x < 64; ++x) row.push_back(pixels[(32 * 64 + x) * 4] / 255.0f);
    return row;
  }
  // Declared first, so the context is made before the world and the renderer and is destroyed
  // after them.
  testsupport::GLContext gl;
  testsupport::WorldScene world;
  eng::Renderer renderer;
  eng::Node* camera = nullptr;
  game::MyBlur* blur = nullptr;
};

TEST_F(MyBlurRenderTest, TheEdgeSoftensAndWithoutAShaderThePictureIsCopied) {
  REQUIRE_GL(gl);
  // Drawn without a shader first, to prove that the edge is sharp before the blur gets the credit
  // for softening it.
  std::vector<float> row = Row();  // no shader: a plain copy
  EXPECT_GT(row[31], 0.95f);
  EXPECT_LT(row[32], 0.05f);
  EXPECT_EQ(blur->blurMaterial(), nullptr);

  for (int downSample : {2, 1, 0}) {
    SCOPED_TRACE(downSample);
    blur->blurShader = eng::Shader::Find("Custom/BlurEffect");
    blur->downSample = downSample;
    row = Row();
    EXPECT_LT(row[31], 0.95f);
    EXPECT_GT(row[32], 0.05f);
    EXPECT_GT(row[4], 0.95f);  // far from the edge nothing changes
    EXPECT_LT(row[60], 0.05f);
    ASSERT_NE(blur->blurMaterial(), nullptr);
  }
}

TEST_F(MyBlurRenderTest, AShaderThatDoesNotCompileIsRefused) {
  REQUIRE_GL(gl);
  eng::ShaderDesc broken;
  broken.name = "Test/BrokenBlur";
  eng::ShaderPass pass;
  pass.vertex = "void main() { this is not glsl }";
  pass.fragment = "void main() { fragColor = vec4(1.0); }";
  broken.passes = {pass, pass};
  // Registering makes the name known, so Find returns a shader that exists but is not supported.
  // That is a different case from an unknown name, which reads as null.
  eng::Shader::Register(broken);
  eng::LogCapture quiet;
  auto shader = eng::Shader::Find("Test/BrokenBlur");
  ASSERT_NE(shader, nullptr);
  EXPECT_FALSE(shader->isSupported());
  EXPECT_EQ(game::MyImageEffectBase::CheckShaderAndCreateMaterial(shader, nullptr), nullptr);
  blur->blurShader = shader;
  const std::vector<float> row = Row();
  EXPECT_GT(row[31], 0.95f);  // copied, not drawn magenta
  EXPECT_LT(row[32], 0.05f);
  EXPECT_LT(row[60], 0.05f);
}

}  // namespace
