/*
 * Tests the ninja's shadow: a hidden helper node whose camera draws the casters into a texture and
 * whose projector casts that texture onto the receiving layers. Enabling the component makes
 * helper, texture and materials, disabling removes the helper and the texture, and each frame in
 * between moves the helper to the target. Most tests only read the objects that were made, so they
 * need no GL context; one renders the scene and measures how dark the floor gets. Counting hidden
 * root nodes shows whether a helper was left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/world/Shadow.h"
#include "game/world/ShadowBlur.h"
#include "support/GLContext.h"
#include "tests/game/world/WorldScene.h"

using game::Shadow;

namespace {

// Moves its node one unit along x every frame, as the ninja's physics would.
class Walker : public eng::Component {
  ENG_COMPONENT(Walker)
 public:
  // The step has a z part as well, so a follower that copied only x would be found out.
  void Update() override { transform()->Translate(eng::Vec3(1, 0, 0.5f), true); }
};
ENG_REGISTER(Walker)

constexpr const char* kShadowNode = R"({"name": "Shadow", "components": [{"type": "Shadow",
    "shadowCasterLayer": [8], "shadowReceiverLayer": [9]}]})";

int HiddenRoots(eng::Scene& scene) {
  // The helper is a root of its own and not a child of the shadow, so it does not go away with the
  // shadow's node by itself. This count is how the tests notice one that stayed.
  int n = 0;
  for (auto& r : scene.roots()) {
    if (r->hidden()) ++n;
  }
  return n;
}

class ShadowTest : public ::testing::Test {
 protected:
  Shadow* Make(const char* json = kShadowNode) {
    return world.Build(json)->GetComponent<Shadow>();
  }
  testsupport::WorldScene world;
};

TEST_F(ShadowTest, EnablingMakesTheShadowCameraTextureAndProjector) {
  world.Start();
  Shadow* s = Make();
  ASSERT_NE(s, nullptr);

  const auto& map = s->shadowMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->name, "_Shadowmap");
  EXPECT_TRUE(map->dontSave);
  EXPECT_EQ(map->width(), 512);
  EXPECT_EQ(map->height(), 512);
  EXPECT_EQ(map->depth(), 0);
  EXPECT_EQ(map->format(), eng::RenderTextureFormat::ARGB1555);

  eng::Transform* holder = s->shadowProjectorTrans();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->node()->name(), "_ShadowProjector");
  EXPECT_TRUE(holder->node()->hidden());
  EXPECT_EQ(holder->node()->parent(), nullptr);
  EXPECT_EQ(holder->node()->scene(), s->node()->scene());
  EXPECT_LT(eng::math::Angle(holder->rotation(), eng::math::Euler(50, -50, 0)), 0.01f);

  eng::Camera* cam = s->shadowCamera.get();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->node(), holder->node());
  EXPECT_EQ(cam->clearFlags, eng::CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, eng::Color::White());
  // The camera sees only the casters, layer 8, and the projector further down touches only the
  // receivers, layer 9. Keeping the two apart stops the ninja from being darkened by its own
  // shadow.
  EXPECT_EQ(cam->cullingMask.value, 1u << 8);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, -2.5f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 2.5f);
  EXPECT_EQ(cam->targetTexture(), map);
  ASSERT_NE(cam->replacementShader(), nullptr);
  EXPECT_EQ(cam->replacementShader()->name(), "MyShader/ShadowMat");
  ASSERT_NE(s->shadowMat, nullptr);
  EXPECT_TRUE(s->shadowMat->dontSave);
  EXPECT_EQ(s->shadowMat->shader(), cam->replacementShader());

  eng::Projector* p = s->shadowProjector.get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->node(), holder->node());
  EXPECT_TRUE(p->orthographic);
  EXPECT_FLOAT_EQ(p->orthographicSize, 2.5f);
  EXPECT_FLOAT_EQ(p->aspectRatio, 1);
  // The values in this test and the next fit near = -0.2 x view size and far = distance + near.
  // Here that is -0.2 x 2.5 = -0.5 and 10 - 0.5 = 9.5; with size 4 and distance 6 it is -0.8 and
  // 5.2.
  EXPECT_FLOAT_EQ(p->nearClipPlane, -0.5f);
  EXPECT_FLOAT_EQ(p->farClipPlane, 9.5f);
  EXPECT_TRUE(p->Affects(9));
  EXPECT_FALSE(p->Affects(8));
  EXPECT_FALSE(p->Affects(0));
  // Without a fall-off texture the projection uses its own material, made here.
  ASSERT_NE(s->projectorNoFallOffMat, nullptr);
  EXPECT_EQ(p->material, s->projectorNoFallOffMat);
  EXPECT_EQ(s->projectorMat, nullptr);
  EXPECT_EQ(p->material->shader()->name(), "Projector/Multiply");
  EXPECT_EQ(p->material->GetTexture("_ShadowTex"), map);
  EXPECT_TRUE(p->material->dontSave);

  EXPECT_EQ(eng::Shader::GetGlobalColor("_ShadowLightness"), eng::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(holder->node()->GetComponent<game::ShadowBlur>(), nullptr);
}

TEST_F(ShadowTest, AuthoredValuesShapeTheCameraAndProjector) {
  world.Start();
  Shadow* s = Make(R"({"name": "Shadow", "components": [{"type": "Shadow", "useBlur": true, "brightness": 0.3,
      "viewSize": 4, "shadowDistance": 6, "textureSize": 128, "lightEulerAngles": [90, 0, 0],
      "shadowCasterLayer": [8, 10], "shadowReceiverLayer": [0, 9], "fallOffTex": "gray",
      "projectorMat": {"shader": "Projector/Multiply", "name": "Authored"}}]})");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->shadowMap()->width(), 128);
  eng::Camera* cam = s->shadowCamera.get();
  // A list of layers becomes one bit per layer: 8 and 10 give 256 + 1024 = 1280.
  EXPECT_EQ(cam->cullingMask.value, (1u << 8) | (1u << 10));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, -4);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 4);
  eng::Projector* p = s->shadowProjector.get();
  EXPECT_FLOAT_EQ(p->nearClipPlane, -0.8f);
  EXPECT_FLOAT_EQ(p->farClipPlane, 5.2f);
  // The projector stores the layers to leave out, so the receiver mask goes in inverted.
  EXPECT_EQ(p->ignoreLayers.value, ~((1u << 0) | (1u << 9)));
  // The fall-off texture picks the authored projection material and goes into it.
  EXPECT_EQ(p->material, s->projectorMat);
  EXPECT_EQ(p->material->name, "Authored");
  // An authored material is used as it is and stays saveable; only materials made by the component
  // get dontSave.
  EXPECT_FALSE(p->material->dontSave);
  EXPECT_EQ(p->material->GetTexture("_FalloffTex"), eng::Texture2D::BuiltIn("gray"));
  EXPECT_EQ(s->projectorNoFallOffMat, nullptr);
  EXPECT_NE(cam->node()->GetComponent<game::ShadowBlur>(), nullptr);
  EXPECT_EQ(eng::Shader::GetGlobalColor("_ShadowLightness"), eng::Color(0.3f, 0.3f, 0.3f, 1));
}

TEST_F(ShadowTest, AnUnusableTextureSizeFallsBackWithAWarning) {
  world.Start();
  // Capturing begins before the node is built, because the size is checked as soon as the shadow
  // is enabled.
  eng::LogCapture capture;
  Shadow* s = Make(R"({"name": "Shadow", "components": [{"type": "Shadow", "textureSize": 0}]})");
  EXPECT_EQ(s->shadowMap()->width(), 512);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Shadow texture size 0 is out of range"));
}

TEST_F(ShadowTest, MadeMaterialsAndTheHelperStayOutOfSavedData) {
  world.Start();
  Shadow* s = Make();
  // Materials made at run time are written as null, while the layer list is written as its mask, 1
  // << 8 = 256.
  const nlohmann::json doc = eng::SceneBuilder::Serialize(*s->node());
  const nlohmann::json& fields = doc["components"][0];
  EXPECT_TRUE(fields["shadowMat"].is_null());
  EXPECT_TRUE(fields["projectorNoFallOffMat"].is_null());
  EXPECT_EQ(fields["shadowCasterLayer"], 1u << 8);
  // A copy makes its own helper, texture and materials.
  eng::Node* copy = eng::Node::Instantiate(s->node());
  Shadow* c = copy->GetComponent<Shadow>();
  ASSERT_NE(c->shadowMap(), nullptr);
  EXPECT_NE(c->shadowMap(), s->shadowMap());
  EXPECT_NE(c->projectorNoFallOffMat, s->projectorNoFallOffMat);
  // Checks the original after the copy was made: had the two shared a material, the copy would
  // have put its own texture into it.
  EXPECT_EQ(s->projectionMaterial()->GetTexture("_ShadowTex"), s->shadowMap());
  EXPECT_EQ(HiddenRoots(world.scene()), 2);
}

TEST_F(ShadowTest, DisablingAndEnablingAgainMakesFreshOnesAndLeavesNoHelperBehind) {
  world.Start();
  Shadow* s = Make();
  // Held across the rounds to show that the material outlives the texture. It must lose its
  // reference to the old texture on disabling and get the new one on enabling.
  const auto material = s->projectorNoFallOffMat;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // A weak pointer, because a strong one would itself keep the texture alive. It expires only
    // when the camera, the material and the component have all let go.
    std::weak_ptr<eng::RenderTexture> oldMap = s->shadowMap();
    eng::Ref<eng::Node> oldHolder(s->shadowProjectorTrans()->node());
    eng::Ref<eng::Camera> oldCamera = s->shadowCamera;
    ASSERT_EQ(HiddenRoots(world.scene()), 1);

    // Alternately the component and its node.
    if (round % 2 == 0) s->SetEnabled(false);
    else s->node()->SetActive(false);
    // Checked without running a frame: the helper has to be gone as soon as the component or its
    // node is switched off. Otherwise switching back on within the same frame would leave two.
    EXPECT_EQ(HiddenRoots(world.scene()), 0);
    EXPECT_FALSE(oldHolder);
    EXPECT_FALSE(oldCamera);
    EXPECT_TRUE(oldMap.expired());
    EXPECT_EQ(s->shadowProjectorTrans(), nullptr);
    EXPECT_TRUE(eng::Camera::allCameras().empty());
    EXPECT_TRUE(eng::Projector::allProjectors().empty());
    EXPECT_EQ(material->GetTexture("_ShadowTex"), nullptr);

    // Has to undo the same switch that was used above; enabling the component would not bring back
    // an inactive node.
    if (round % 2 == 0) s->SetEnabled(true);
    else s->node()->SetActive(true);
    EXPECT_EQ(HiddenRoots(world.scene()), 1);
    ASSERT_NE(s->shadowMap(), nullptr);
    ASSERT_NE(s->shadowCamera.get(), nullptr);
    EXPECT_EQ(s->shadowCamera->targetTexture(), s->shadowMap());
    EXPECT_EQ(s->shadowProjector->material->GetTexture("_ShadowTex"), s->shadowMap());
    EXPECT_EQ(s->projectorNoFallOffMat, material);  // made once, kept
    EXPECT_EQ(eng::Camera::allCameras().size(), 1u);
    world.Frames(1);
  }
  // Destroying the shadow takes its helper along.
  eng::Node::Destroy(s->node());
  // Here a frame is run before the helper is counted, since the node was handed to Destroy.
  world.Frames(1);
  EXPECT_EQ(HiddenRoots(world.scene()), 0);
}

TEST_F(ShadowTest, ASmallPhoneHasNoShadow) {
  world.Start(1280, 720, 700);
  eng::Node* n = world.Build(kShadowNode);
  world.Frames(2);
  // The shadow switches off its whole node, not just itself, and must do so without leaving a
  // camera, a projector or a helper behind.
  EXPECT_FALSE(n->activeSelf());
  Shadow* s = n->GetComponent<Shadow>();
  EXPECT_EQ(s->shadowMap(), nullptr);
  EXPECT_EQ(s->shadowCamera.get(), nullptr);
  EXPECT_EQ(HiddenRoots(world.scene()), 0);
  EXPECT_TRUE(eng::Camera::allCameras().empty());
  EXPECT_TRUE(eng::Projector::allProjectors().empty());
}

TEST_F(ShadowTest, TheShadowFollowsItsTargetEveryFrameAndKeepsItsRotation) {
  world.Start();
  eng::Node* ninja = world.Build(R"({"name": "Pelvis", "position": [2, 1, 0], "components": [{"type": "Walker"}]})");
  Shadow* s = Make();
  s->target = ninja;
  const eng::Quat rotation = s->shadowProjectorTrans()->rotation();
  for (int i = 0; i < 4; ++i) {
    world.Frames(1);
    SCOPED_TRACE(i);
    // The ninja starts at (2, 1, 0) and has made i + 1 steps of (1, 0, 0.5). The helper must match
    // it in the same frame, so it has to move after the target has; one frame of lag would put it
    // about 1.12 units behind.
    const eng::Vec3 expected(3.0f + i, 1, 0.5f * (i + 1));
    EXPECT_LT(glm::length(ninja->transform()->position() - expected), 1e-5f);
    EXPECT_LT(glm::length(s->shadowProjectorTrans()->position() - expected), 1e-5f);
    EXPECT_LT(eng::math::Angle(s->shadowProjectorTrans()->rotation(), rotation), 0.01f);
  }
  // Without a target the helper stays where it was.
  s->target = nullptr;
  const eng::Vec3 last = s->shadowProjectorTrans()->position();
  world.Frames(2);
  EXPECT_EQ(s->shadowProjectorTrans()->position(), last);
}

// A white floor on layer 9 seen from above by the scene camera, which does not draw
// the caster (a ball on layer 8) itself: only its shadow can darken the floor.
TEST(ShadowRenderTest, TheShadowDarkensTheGroundUnderACaster) {
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  testsupport::WorldScene world;
  world.Start();
  world.Build(R"({"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera",
      "orthographic": true, "orthographicSize": 5, "cullingMask": [9], "backgroundColor": "#0000ff"}]})");
  world.Build(R"({"name": "Floor", "layer": 9, "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "plane", "size": [10, 10]}, "material": {"shader": "Unlit/Color", "_Color": "#ffffff"}}]})");
  eng::Node* ball = world.Build(R"({"name": "Ball", "layer": 8, "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "sphere", "radius": 0.5}, "material": {"shader": "Standard", "_Color": "#ff0000"}}]})");
  Shadow* s = world.Build(R"({"name": "Shadow", "components": [{"type": "Shadow", "lightEulerAngles": [90, 0, 0],
      "textureSize": 64, "shadowCasterLayer": [8], "shadowReceiverLayer": [9]}]})")->GetComponent<Shadow>();
  s->target = ball;
  // Lets the shadow move its helper to the ball before anything is drawn.
  world.Frames(1);

  eng::Renderer renderer;
  std::vector<uint8_t> pixels;
  auto render = [&] {
    eng::RenderTexture target(64, 64, 24);
    EXPECT_NE(target.Framebuffer(), 0u);
    renderer.Render(64, 64, target.Framebuffer());
    EXPECT_TRUE(eng::Screenshot::ReadPixels(target, pixels));
  };
  // Red alone tells floor from background: the white floor has it and the blue background has
  // none, so a missing floor cannot pass as lit.
  auto red = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * 64 + x) * 4] / 255.0f; };

  render();
  EXPECT_NEAR(red(32, 32), 0.5f, 0.06f);  // under the ball: the floor times the shadow's lightness
  // The view shows 10 units across 64 pixels, 6.4 a unit. Ten pixels from the middle are 1.56
  // units, outside the ball's radius of 0.5 but within the 2.5 the shadow covers; the point at (4,
  // 4) is 4.4 units off along both axes.
  EXPECT_GT(red(32, 22), 0.95f);          // inside the shadow's square, beside the ball
  EXPECT_GT(red(4, 4), 0.95f);            // outside it

  // The shadow moves with the ball.
  ball->transform()->SetPosition(eng::Vec3(2, 1, 0));
  world.Frames(1);
  render();
  EXPECT_GT(red(32, 32), 0.95f);
  // Two units to the side are 12.8 pixels, so the shadow's centre moves from 32 to about 45.
  EXPECT_NEAR(red(45, 32), 0.5f, 0.06f);

  s->SetEnabled(false);
  // No frame is run after disabling, so the very next picture must already be without the shadow.
  render();
  EXPECT_GT(red(45, 32), 0.95f);
}

TEST_F(ShadowTest, TheProjectionIsLimitedToWhereTheCastersAre) {
  world.Start();
  eng::Node* ball = world.Build(R"({"name": "Ball", "layer": 8, "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "sphere", "radius": 0.5}, "material": {"shader": "Standard"}}]})");
  world.Build(R"({"name": "Deck", "layer": 9, "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "plane", "size": [10, 10]}, "material": {"shader": "Standard"}}]})");
  Shadow* s = world.Build(R"({"name": "Shadow", "components": [{"type": "Shadow", "lightEulerAngles": [90, 0, 0],
      "textureSize": 64, "shadowCasterLayer": [8], "shadowReceiverLayer": [9]}]})")->GetComponent<Shadow>();
  s->target = ball;
  world.Frames(1);
  const eng::Projector* p = s->shadowProjector.get();
  ASSERT_NE(p, nullptr);
  // The ball is 1 across in a 5 across view: 0.2 either side of the middle, and two
  // texels of margin (0.0625 of the half-size at 64 texels).
  for (int axis = 0; axis < 2; ++axis) {
    // The range runs from -1 to 1 across the view. The ball's radius gives 0.5 / 2.5 = 0.2; 64
    // texels across 2 make two texels 0.0625. The deck is wider than the view and would push the
    // range to its ends if it were counted.
    EXPECT_NEAR(p->contentMin[axis], -0.2625f, 0.01f) << axis;
    EXPECT_NEAR(p->contentMax[axis], 0.2625f, 0.01f) << axis;
  }
  // Receivers are not casters; with no caster left nothing is projected.
  ball->SetActive(false);
  world.Frames(1);
  // `p` may still be used here: switching off the ball leaves the shadow enabled, so its projector
  // is the same one.
  EXPECT_FALSE(p->hasContent());
}

}  // namespace
