#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Renderer.h"
#include "support/GLContext.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

const char* kCamera = R"({"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera",
    "backgroundColor": "#000000", "fieldOfView": 40}]})";

std::string Box(const std::string& name, const std::string& position, int layer, const std::string& color = "#ff0000") {
  return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "position": )" + position +
         R"(, "components": [{"type": "MeshRenderer", "mesh": {"shape": "box"}, "material": {"shader": "Standard", "_Color": ")" +
         color + R"("}}]})";
}

bool Has(const std::vector<MeshRenderer*>& list, Node* n) {
  return std::find(list.begin(), list.end(), n->GetComponent<MeshRenderer>()) != list.end();
}

// Culling needs no graphics context.
class CullingTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  testsupport::RenderScene scene;
};

TEST_F(CullingTest, LayerMaskFrustumAndEnabledStateDecideWhatACameraSees) {
  Node* camNode = scene.Build(kCamera);
  auto* cam = camNode->GetComponent<Camera>();
  cam->cullingMask.value = (1u << 0) | (1u << 8);
  Node* visible = scene.Build(Box("Visible", "[0, 0, 0]", 8));
  Node* otherLayer = scene.Build(Box("Layer12", "[0, 0, 0]", 12));
  Node* behind = scene.Build(Box("Behind", "[0, 0, -20]", 0));
  Node* aside = scene.Build(Box("Aside", "[50, 0, 0]", 0));
  Node* disabled = scene.Build(Box("Disabled", "[0, 0, 0]", 0));
  Node* inactive = scene.Build(Box("Inactive", "[0, 0, 0]", 0));
  disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
  inactive->SetActive(false);

  auto seen = Renderer::VisibleRenderers(*cam);
  EXPECT_TRUE(Has(seen, visible));
  EXPECT_FALSE(Has(seen, otherLayer));
  EXPECT_FALSE(Has(seen, behind));
  EXPECT_FALSE(Has(seen, aside));
  EXPECT_FALSE(Has(seen, disabled));
  EXPECT_FALSE(Has(seen, inactive));

  cam->cullingMask.value = 1u << 12;
  seen = Renderer::VisibleRenderers(*cam);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(Has(seen, otherLayer));
}

TEST_F(CullingTest, ReplacementCamerasSkipRenderersThatCastNoShadow) {
  auto* cam = scene.Build(kCamera)->GetComponent<Camera>();
  Node* caster = scene.Build(Box("Caster", "[0, 0, 0]", 0));
  Node* plain = scene.Build(Box("Plain", "[0.5, 0, 0]", 0));
  plain->GetComponent<MeshRenderer>()->castShadows = false;
  cam->SetReplacementShader(Shader::Find("MyShader/ShadowMat"));
  auto seen = Renderer::VisibleRenderers(*cam);
  EXPECT_TRUE(Has(seen, caster));
  EXPECT_FALSE(Has(seen, plain));
}

TEST_F(CullingTest, CamerasRenderInDepthOrderTextureTargetsFirst) {
  auto* a = scene.Build(R"({"name": "A", "components": [{"type": "Camera", "depth": 5}]})")->GetComponent<Camera>();
  auto* b = scene.Build(R"({"name": "B", "components": [{"type": "Camera", "depth": -2}]})")->GetComponent<Camera>();
  auto* c = scene.Build(R"({"name": "C", "components": [{"type": "Camera", "depth": 0}]})")->GetComponent<Camera>();
  EXPECT_EQ(Renderer::SortedCameras(), (std::vector<Camera*>{b, c, a}));
  // Cameras that draw into textures go before those that may show them.
  auto* d = scene.Build(R"({"name": "D", "components": [{"type": "Camera", "depth": 9,
      "targetTexture": {"width": 8, "height": 8}}]})")->GetComponent<Camera>();
  auto* e = scene.Build(R"({"name": "E", "components": [{"type": "Camera", "depth": 1,
      "targetTexture": {"width": 8, "height": 8}}]})")->GetComponent<Camera>();
  EXPECT_EQ(Renderer::SortedCameras(), (std::vector<Camera*>{e, d, b, c, a}));
}

// Records the order of its hooks and inverts the picture in its image effect.
std::vector<std::string> gHooks;
class HookProbe : public Component, public CameraCallbacks, public ImageEffect {
  ENG_COMPONENT(HookProbe)
 public:
  void OnPreCull() override { gHooks.push_back("PreCull"); }
  void OnPreRender() override { gHooks.push_back("PreRender"); }
  void OnPostRender() override { gHooks.push_back("PostRender"); }
  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    gHooks.push_back("RenderImage");
    if (!material) material = std::make_shared<Material>(Shader::Find("Custom/BlurEffect"));
    Graphics::Blit(source, destination, material.get());
  }
  std::shared_ptr<Material> material;
};
ENG_REGISTER(HookProbe)

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  testsupport::GLContext gl;
  testsupport::RenderScene scene;
};

TEST_F(RenderTest, ALitRedBoxShowsWhereItStands) {
  REQUIRE_GL(gl);
  scene.Build(kCamera);
  scene.Build(R"({"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light"}]})");
  scene.Build(Box("Box", "[0, 0, 0]", 0));
  ASSERT_TRUE(scene.Render(64, 64));
  const Color centre = scene.Centre();
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g, 0.2f);
  EXPECT_LT(centre.b, 0.2f);
  // The corners show the black background.
  EXPECT_EQ(scene.Pixel(1, 1), Color::Black());
  EXPECT_EQ(scene.Pixel(62, 62), Color::Black());
  const int covered = scene.CountDifferent(Color::Black());
  EXPECT_GT(covered, 64 * 64 / 20);
  EXPECT_LT(covered, 64 * 64 / 2);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 1);
  EXPECT_EQ(scene.renderer.stats().triangles, 12);
}

TEST_F(RenderTest, AStandardMaterialWithoutATextureLooksAsWithAWhiteOne) {
  REQUIRE_GL(gl);
  scene.Build(kCamera);
  scene.Build(R"({"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light"}]})");
  // Drawn by the untextured variant of the shader, and by the shader itself.
  scene.Build(Box("Plain", "[-0.8, 0, 0]", 0, "#3080d0"));
  Node* textured = scene.Build(Box("Textured", "[0.8, 0, 0]", 0, "#3080d0"));
  textured->GetComponent<MeshRenderer>()->material()->SetTexture("_MainTex", Texture2D::BuiltIn("white"));
  ASSERT_TRUE(scene.Render(64, 64));
  // The same spot on each box's face (the boxes stand symmetrically, the light is
  // directional): the same colour within a step of rounding.
  const Color a = scene.Pixel(24, 32), b = scene.Pixel(40, 32);
  EXPECT_GT(a.b, 0.3f);
  EXPECT_NEAR(a.r, b.r, 2.5f / 255);
  EXPECT_NEAR(a.g, b.g, 2.5f / 255);
  EXPECT_NEAR(a.b, b.b, 2.5f / 255);
}

TEST_F(RenderTest, BoxToTheRightAppearsOnTheRight) {
  REQUIRE_GL(gl);
  scene.Build(kCamera);
  scene.Build(Box("Box", "[1.2, 0, 0]", 0));
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Pixel(52, 32).r, 0.3f);
  EXPECT_LT(scene.Pixel(12, 32).r, 0.05f);
}

TEST_F(RenderTest, CulledLayersAndBackgroundColour) {
  REQUIRE_GL(gl);
  Node* cam = scene.Build(kCamera);
  cam->GetComponent<Camera>()->cullingMask.value = 1u << 3;
  cam->GetComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
  scene.Build(Box("Box", "[0, 0, 0]", 0));
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_EQ(scene.CountDifferent(Color(0, 0, 1, 1)), 0);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 0);
}

TEST_F(RenderTest, WithoutACameraTheScreenShowsTheEmptyColour) {
  REQUIRE_GL(gl);
  scene.renderer.emptyColor = Color(0, 1, 0, 1);
  ASSERT_TRUE(scene.Render(16, 16));
  EXPECT_EQ(scene.CountDifferent(Color(0, 1, 0, 1)), 0);
}

TEST_F(RenderTest, LaterCamerasDrawOverEarlierOnes) {
  REQUIRE_GL(gl);
  scene.Build(Box("Red", "[0, 0, 0]", 0));
  scene.Build(Box("Green", "[0, 0, 100]", 9, "#00ff00"));
  scene.Build(R"({"name": "Back", "position": [0, 0, -5], "components": [{"type": "Camera", "depth": 0,
      "cullingMask": [0], "fieldOfView": 40}]})");
  // Draws only layer 9 over the first image, keeping its colours.
  scene.Build(R"({"name": "Front", "position": [0, 0, 95], "components": [{"type": "Camera", "depth": 1,
      "clearFlags": "depth", "cullingMask": [9], "rect": [0.5, 0, 0.5, 1], "fieldOfView": 40}]})");
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Pixel(26, 32).r, 0.3f);  // left half: the red box of the first camera
  EXPECT_GT(scene.Pixel(48, 32).g, 0.3f);  // right half: the green box of the second
  EXPECT_EQ(scene.renderer.stats().cameras, 2);
}

// A red box, and a wide blue quad drawn with the given shader nearer to the camera.
void BuildBoxBehindQuad(testsupport::RenderScene& scene, const std::string& quadShader) {
  scene.Build(kCamera);
  scene.Build(Box("Box", "[0, 0, 2]", 0));
  scene.Build(R"({"name": "Quad", "position": [0, 0, -2], "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "quad", "size": [20, 20]},
       "material": {"shader": ")" + quadShader + R"(", "_Color": "#0000ff"}}]})");
}

TEST_F(RenderTest, ABackdropLiesBehindEverythingWhereverItStands) {
  REQUIRE_GL(gl);
  BuildBoxBehindQuad(scene, "Unlit/Background");
  ASSERT_TRUE(scene.Render(64, 64));
  const Color centre = scene.Centre(), corner = scene.Pixel(2, 2);
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_LT(centre.b, 0.1f);
  EXPECT_EQ(corner, Color(0, 0, 1, 1));
}

TEST_F(RenderTest, APassThatTestsNoDepthButWritesItHidesWhatLiesBehind) {
  REQUIRE_GL(gl);
  ShaderPass pass{"void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }",
                  "uniform vec4 _Color; void main() { fragColor = _Color; }"};
  pass.zTest = ZTest::Always;
  pass.zWrite = true;
  // Drawn before the opaque geometry, so only its depth can keep the box out.
  Shader::Register({"Test/AlwaysWritesDepth", RENDER_QUEUE_GEOMETRY - 100, {}, {pass}});
  BuildBoxBehindQuad(scene, "Test/AlwaysWritesDepth");
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_EQ(scene.Centre(), Color(0, 0, 1, 1));
}

// The second camera clears depth only and sees one layer, from the same place as the first.
void BuildDepthClearingPair(testsupport::RenderScene& scene, bool secondHasContent) {
  scene.Build(Box("Near", "[0, 0, 0]", 0));
  if (secondHasContent) scene.Build(Box("Far", "[0, 0, 3]", 9, "#00ff00"));
  scene.Build(R"({"name": "Back", "position": [0, 0, -5], "components": [{"type": "Camera", "depth": 0,
      "cullingMask": [0], "fieldOfView": 40}]})");
  scene.Build(R"({"name": "Front", "position": [0, 0, -5], "components": [{"type": "Camera", "depth": 1,
      "clearFlags": "depth", "cullingMask": [9], "fieldOfView": 40}]})");
}

TEST_F(RenderTest, ADepthClearWaitsForADrawThatUsesDepth) {
  REQUIRE_GL(gl);
  BuildDepthClearingPair(scene, false);
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Centre().r, 0.3f);
  // The second camera drew nothing: its depth clear never reached the driver.
  EXPECT_EQ(scene.renderer.stats().depthClears, 1);
}

TEST_F(RenderTest, AHeldBackDepthClearHappensBeforeTheNextDepthTestedDraw) {
  REQUIRE_GL(gl);
  BuildDepthClearingPair(scene, true);
  ASSERT_TRUE(scene.Render(64, 64));
  // The far box lies behind the near one, yet the cleared depth lets it in front.
  const Color c = scene.Centre();
  EXPECT_GT(c.g, 0.3f);
  EXPECT_LT(c.r, 0.1f);
  EXPECT_EQ(scene.renderer.stats().depthClears, 2);
}

TEST_F(RenderTest, DrawTimingLaysTheDriversTimeAtEachDraw) {
  REQUIRE_GL(gl);
  scene.Build(kCamera);
  scene.Build(Box("Box", "[0, 0, 0]", 0));
  GraphicsDevice::SetDrawTiming(true);
  ASSERT_TRUE(scene.Render(64, 64));
  ASSERT_TRUE(scene.Render(64, 64));
  GraphicsDevice::SetDrawTiming(false);
  ASSERT_TRUE(scene.Render(64, 64));  // not counted
  const std::vector<DrawCost> costs = GraphicsDevice::DrawCosts();
  const auto find = [&](const std::string& label) {
    const auto it = std::find_if(costs.begin(), costs.end(), [&](const DrawCost& c) { return c.label == label; });
    return it == costs.end() ? DrawCost{} : *it;
  };
  std::string labels;
  for (const DrawCost& c : costs) labels += c.label + "; ";
  const DrawCost box = find("Standard (untextured) | Box");
  EXPECT_EQ(box.count, 2) << labels;
  EXPECT_EQ(box.triangles, 24);
  EXPECT_GE(box.ms, 0.0);
  EXPECT_EQ(find("clear colour").count, 2) << labels;
  EXPECT_EQ(find("clear depth").count, 2) << labels;
  for (size_t i = 1; i < costs.size(); ++i) EXPECT_GE(costs[i - 1].ms, costs[i].ms);
}

TEST_F(RenderTest, HooksRunInOrderAndImageEffectsReachTheTarget) {
  REQUIRE_GL(gl);
  gHooks.clear();
  Node* cam = scene.Build(kCamera);
  cam->AddComponent<HookProbe>();
  scene.Build(Box("Box", "[0, 0, 0]", 0));
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_EQ(gHooks, (std::vector<std::string>{"PreCull", "PreRender", "PostRender", "RenderImage"}));
  // The blurred box still shows in the middle, and the background is untouched far from it.
  EXPECT_GT(scene.Centre().r, 0.3f);
  EXPECT_LT(scene.Pixel(1, 1).r, 0.02f);
}

TEST_F(RenderTest, AHeldPictureStaysOnScreenWithoutDrawingTheSceneUntilLetGo) {
  REQUIRE_GL(gl);
  Node* back = scene.Build(R"({"name": "Back", "position": [0, 0, -5], "components": [{"type": "Camera",
      "depth": 0, "cullingMask": [0], "backgroundColor": "#000000", "fieldOfView": 40}]})");
  // A later camera on the same screen, as the UI's, keeps drawing over the picture.
  scene.Build(R"({"name": "Front", "position": [0, 0, 95], "components": [{"type": "Camera", "depth": 1,
      "clearFlags": "depth", "cullingMask": [9], "fieldOfView": 40}]})");
  scene.Build(Box("Green", "[0, 1.2, 100]", 9, "#00ff00"));
  Node* box = scene.Build(Box("Red", "[-1.2, 0, 0]", 0));
  auto* cam = back->GetComponent<Camera>();
  cam->HoldPicture(true);

  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Pixel(12, 32).r, 0.3f);
  EXPECT_GT(scene.Pixel(32, 11).g, 0.3f);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 2);  // both boxes; the picture is copied, not drawn

  // The world changes; the screen keeps the picture and only the picture is drawn for it.
  box->transform()->SetPosition(Vec3(1.2f, 0, 0));
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Pixel(12, 32).r, 0.3f);
  EXPECT_LT(scene.Pixel(52, 32).r, 0.05f);
  EXPECT_GT(scene.Pixel(32, 11).g, 0.3f);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 1);
  EXPECT_EQ(scene.renderer.stats().cameras, 2);

  // A screen of another size takes the picture again.
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_LT(scene.Pixel(6, 16).r, 0.05f);
  EXPECT_GT(scene.Pixel(29, 16).r, 0.3f);

  // A picture lost with the graphics context is taken again.
  box->transform()->SetPosition(Vec3(-1.2f, 0, 0));
  GraphicsDevice::ContextLost();
  GraphicsDevice::ContextCreated();
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_GT(scene.Pixel(6, 16).r, 0.3f);
  EXPECT_LT(scene.Pixel(29, 16).r, 0.05f);
  box->transform()->SetPosition(Vec3(1.2f, 0, 0));
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_GT(scene.Pixel(6, 16).r, 0.3f);

  // Switched off and on, the camera sees the world anew.
  cam->SetEnabled(false);
  cam->SetEnabled(true);
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_LT(scene.Pixel(6, 16).r, 0.05f);
  EXPECT_GT(scene.Pixel(29, 16).r, 0.3f);
  box->transform()->SetPosition(Vec3(-1.2f, 0, 0));

  // Let go, the camera draws live again.
  cam->HoldPicture(false);
  EXPECT_EQ(cam->heldPicture(), nullptr);
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_GT(scene.Pixel(6, 16).r, 0.3f);
  EXPECT_LT(scene.Pixel(29, 16).r, 0.05f);
}

TEST_F(RenderTest, AHeldPictureKeepsTheCamerasImageEffects) {
  REQUIRE_GL(gl);
  Node* cam = scene.Build(kCamera);
  cam->AddComponent<HookProbe>();
  scene.Build(Box("Box", "[0, 0, 0]", 0));
  ASSERT_TRUE(scene.Render(32, 32));
  const std::vector<uint8_t> live = scene.pixels;
  cam->GetComponent<Camera>()->HoldPicture(true);
  gHooks.clear();
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_EQ(scene.pixels, live);
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_EQ(scene.pixels, live);
  // Hooks ran for the frame that took the picture only.
  EXPECT_EQ(gHooks, (std::vector<std::string>{"PreCull", "PreRender", "PostRender", "RenderImage"}));
}

TEST_F(RenderTest, MirroredProjectionWithInvertedCullingStillShowsFrontFaces) {
  REQUIRE_GL(gl);
  Node* camNode = scene.Build(kCamera);
  auto* cam = camNode->GetComponent<Camera>();
  cam->SetProjectionMatrix(cam->CalculateProjection(1) * glm::scale(Mat4(1), Vec3(-1, 1, 1)));
  scene.Build(Box("Box", "[1.2, 0, 0]", 0));
  cam->invertCulling = true;
  ASSERT_TRUE(scene.Render(64, 64));
  const Color mirrored = scene.Pixel(12, 32);
  EXPECT_GT(mirrored.r, 0.3f);  // mirrored to the left
  EXPECT_LT(scene.Pixel(52, 32).r, 0.05f);
  // Without the flip the faces towards the camera are culled and the far inside
  // faces, lit from behind, show instead.
  cam->invertCulling = false;
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_NE(scene.Pixel(12, 32), mirrored);
}

// Seen from above by an orthographic camera 10 units across (6.4 pixels a unit).
const char* kTopCamera = R"({"name": "Top", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera",
    "orthographic": true, "orthographicSize": 5, "backgroundColor": "#000000"}]})";

TEST_F(RenderTest, TheRingShaderDrawsADiscOfItsDiameter) {
  REQUIRE_GL(gl);
  scene.Build(kTopCamera);
  Node* ring = scene.Build(R"({"name": "Ring", "components": [{"type": "MeshRenderer", "mesh": "plane",
      "material": {"shader": "Custom/Ring", "_Diameter": 4, "_Color": "#ffffff", "_FillColor": "#ff0000ff", "_Width": 0.4}}]})");
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_GT(scene.Centre().r, 0.9f);                // the fill
  EXPECT_LT(scene.Centre().g, 0.1f);
  EXPECT_GT(scene.Pixel(32 + 10, 32).g, 0.9f);      // 1.6 units out: the white band
  EXPECT_LT(scene.Pixel(32 + 14, 32).r, 0.05f);     // 2.2 units out: outside
  ring->GetComponent<MeshRenderer>()->material()->SetFloat("_Diameter", 2);
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_LT(scene.Pixel(32 + 8, 32).r, 0.05f);      // 1.25 units out: outside the smaller disc
  EXPECT_GT(scene.Pixel(32 + 4, 32).g, 0.9f);      // 0.7 units out: its band
}

TEST_F(RenderTest, TheSeaMovesWithTimeAndItsWaveSpeeds) {
  REQUIRE_GL(gl);
  scene.Build(R"({"name": "Cam", "position": [0, 3, -6], "rotation": [30, 0, 0], "components": [{"type": "Camera"}]})");
  Node* sea = scene.Build(R"({"name": "Sea", "components": [{"type": "MeshRenderer", "mesh": {"shape": "plane", "size": [20, 20], "subdivisions": 40},
      "material": {"shader": "Custom/Sea", "_WaveHeight": 0.3}}]})");
  ASSERT_TRUE(scene.Render(64, 64));
  const auto first = scene.pixels;
  scene.fx.Frames(30);
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_NE(scene.pixels, first);
  // Still water does not move.
  Material* m = sea->GetComponent<MeshRenderer>()->material();
  for (const char* speed : {"_WaveSpeed1", "_WaveSpeed2", "_WaveSpeed3"}) m->SetFloat(speed, 0);
  ASSERT_TRUE(scene.Render(64, 64));
  const auto still = scene.pixels;
  scene.fx.Frames(30);
  ASSERT_TRUE(scene.Render(64, 64));
  EXPECT_EQ(scene.pixels, still);
}

TEST_F(RenderTest, EveryBuiltInShaderCompiles) {
  REQUIRE_GL(gl);
  for (const std::string& name : Shader::Names()) {
    auto s = Shader::Find(name);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isSupported()) << name;
  }
}

TEST_F(RenderTest, ABrokenShaderIsLoggedAndDrawnInMagenta) {
  REQUIRE_GL(gl);
  ShaderDesc broken{"Test/Broken", RENDER_QUEUE_GEOMETRY, {}, {ShaderPass{"void main() { nonsense; }", "void main() {}"}}};
  Shader::Register(broken);
  scene.Build(kCamera);
  scene.Build(R"({"name": "B", "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"shader": "Test/Broken"}}]})");
  LogCapture log;
  ASSERT_TRUE(scene.Render(32, 32));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Test/Broken"));
  const Color c = scene.Centre();
  EXPECT_GT(c.r, 0.9f);
  EXPECT_LT(c.g, 0.1f);
  EXPECT_GT(c.b, 0.9f);
}

}  // namespace

namespace {

// Software rasterisers get the command stream in slices, so that their raster threads
// start while the frame is still being submitted; GPUs (tilers above all) get none.
TEST(GraphicsDeviceFlushTest, OnlySoftwareRasterisersAreFlushedMidFrame) {
  struct Case {
    const char* renderer;
    bool flushed;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Google SwiftShader", true}, Case{"Mali-G78", false}, Case{"Adreno (TM) 640", false},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"", false}}) {
    EXPECT_EQ(GraphicsDevice::FlushIntervalFor(c.renderer) > 0, c.flushed) << c.renderer;
  }
}

}  // namespace
