// Render and UI state is each engine's own: two engines built one after the other in
// one process share no cache, live list or device state, and with no engine alive the
// static facades answer as a device without a context would, without crashing.
#include "engine/render/RenderLocal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// One run over a resource tree holding a material and an atlas, with an empty scene.
struct EngineRun {
  EngineRun() {
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Empty"]})");
    fx.WriteResource("scenes/Empty.json", R"({"name": "Empty", "nodes": []})");
    fx.WriteResource("materials/Red.json", R"({"shader": "Unlit/Color", "_Color": "#ff0000"})");
    fx.WriteResource("UI/Atlas.json", R"({"version": 1, "width": 16, "height": 16, "sprites": {
        "dot": {"rect": [0, 0, 4, 4]}}})");
    fx.Start();
    fx.engine->scenes().LoadNow(0);
  }
  Node* Build(const std::string& json) { return SceneBuilder::BuildNode(nlohmann::json::parse(json), nullptr, "test"); }
  testsupport::EngineFixture fx;
};

// What the first run made, kept alive past its engine so that no address can be reused.
struct Made {
  std::shared_ptr<Material> material, inlineMaterial;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<UIAtlas> atlas;
  std::shared_ptr<Font> font;
  std::shared_ptr<Shader> shader;
  std::shared_ptr<Texture2D> white;
  int materialHandle = 0;
};

TEST(RenderLocalTest, TwoEnginesOneAfterTheOtherShareNoRenderOrUIState) {
  MeshShape shape;
  std::string error;
  ASSERT_TRUE(MeshShape::FromJson("box", shape, error));
  ReadContext ctx;
  Made first;
  {
    EngineRun run;
    first.material = Material::Load("materials/Red");
    Codec<std::shared_ptr<Material>>::Read(nlohmann::json::parse(R"({"shader": "Unlit/Color"})"), first.inlineMaterial,
                                           ctx);
    first.mesh = shape.Build();
    first.atlas = UIAtlas::Find("UI/Atlas");
    first.font = FontLibrary::Get("", 20);
    first.shader = Shader::Find("Standard");
    first.white = Texture2D::BuiltIn("white");
    first.materialHandle = AssetHandles<Material>::Of(first.material);
    ASSERT_TRUE(first.material && first.inlineMaterial && first.mesh && first.atlas && first.font && first.shader);
    // Within one run they are shared.
    EXPECT_EQ(Material::Load("materials/Red"), first.material);
    EXPECT_EQ(shape.Build(), first.mesh);
    EXPECT_EQ(UIAtlas::Find("UI/Atlas"), first.atlas);
    EXPECT_EQ(FontLibrary::Get("", 20), first.font);
    EXPECT_EQ(AssetHandles<Material>::Get(first.materialHandle), first.material);

    run.Build(R"({"name": "Cam", "components": [{"type": "Camera"}, {"type": "Light"}]})");
    ASSERT_EQ(Camera::allCameras().size(), 1u);
    ASSERT_NE(Light::main(), nullptr);
    Shader::SetGlobalFloat("_Fog", 3);
    GraphicsDevice::SetInvertCulling(true);
    GraphicsDevice::SetDefaultFramebuffer(0, 320, 200);
    GraphicsDevice::CountCamera();
    FrameUniforms frame;
    frame.cameraPosition = Vec3(1, 2, 3);
    GraphicsDevice::SetFrame(frame);
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(8, 8));
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
    FontLibrary::SetSystemFolders({"/nowhere"});
  }

  EngineRun run;
  EXPECT_NE(Material::Load("materials/Red"), first.material);
  std::shared_ptr<Material> inlineMaterial;
  Codec<std::shared_ptr<Material>>::Read(nlohmann::json::parse(R"({"shader": "Unlit/Color"})"), inlineMaterial, ctx);
  EXPECT_NE(inlineMaterial, first.inlineMaterial);
  EXPECT_NE(shape.Build(), first.mesh);
  EXPECT_NE(UIAtlas::Find("UI/Atlas"), first.atlas);
  EXPECT_NE(Shader::Find("Standard"), first.shader);
  EXPECT_NE(Texture2D::BuiltIn("white"), first.white);
  EXPECT_EQ(AssetHandles<Material>::Get(first.materialHandle), nullptr);
  EXPECT_EQ(FontLibrary::systemFolders(), std::vector<std::string>{FontLibrary::DEBIAN_DEJAVU_FOLDER});
  EXPECT_NE(FontLibrary::Get("", 20), first.font);

  EXPECT_TRUE(Camera::allCameras().empty());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Light::main(), nullptr);
  EXPECT_TRUE(MeshRenderer::allRenderers().empty());
  EXPECT_EQ(Shader::GetGlobalFloat("_Fog"), 0);
  EXPECT_EQ(RenderTexture::temporaryCount(), 0);
  // The device starts fresh.
  EXPECT_FALSE(GraphicsDevice::invertCulling());
  EXPECT_EQ(GraphicsDevice::defaultWidth(), 1);
  EXPECT_EQ(GraphicsDevice::stats().cameras, 0);
  EXPECT_EQ(GraphicsDevice::frame().cameraPosition, Vec3(0));
}

TEST(RenderLocalTest, WithNoEngineTheFacadesAnswerAsWithoutAContext) {
  ASSERT_EQ(Engine::Current(), nullptr);
  // With no engine the log has no sinks: what it says goes to stderr.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GraphicsDevice::available());
  EXPECT_EQ(GraphicsDevice::generation(), 0u);
  GraphicsDevice::SetInvertCulling(true);  // ignored
  EXPECT_FALSE(GraphicsDevice::invertCulling());
  EXPECT_EQ(GraphicsDevice::stats().drawCalls, 0);
  EXPECT_TRUE(Camera::allCameras().empty());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::current(), nullptr);
  EXPECT_EQ(Light::main(), nullptr);
  // Shaders and built-in textures are made for the caller; nothing is kept.
  ASSERT_NE(Shader::Find("Standard"), nullptr);
  EXPECT_NE(Shader::Find("Standard"), Shader::Find("Standard"));
  ASSERT_NE(Shader::Error(), nullptr);
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  Shader::SetGlobalFloat("_Fog", 3);  // goes nowhere
  EXPECT_EQ(Shader::GetGlobalFloat("_Fog"), 0);
  ASSERT_NE(Texture2D::BuiltIn("white"), nullptr);
  Material plain("Unlit/Color");
  EXPECT_EQ(plain.shader()->name(), "Unlit/Color");
  // Resources need an engine: a load finds nothing and says so.
  EXPECT_EQ(Material::Load("materials/Red"), nullptr);
  EXPECT_EQ(UIAtlas::Find("UI/Atlas"), nullptr);
  EXPECT_NE(FontLibrary::Get("", 12), nullptr);
  EXPECT_EQ(UICamera::currentTouch, nullptr);
  EXPECT_EQ(UICamera::current, nullptr);
  // A temporary render texture is the caller's own.
  auto temporary = RenderTexture::GetTemporary(4, 4);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(RenderTexture::temporaryCount(), 0);
  RenderTexture::ReleaseTemporary(temporary);
  EXPECT_EQ(AssetHandles<Material>::Of(std::make_shared<Material>()), 0);
  MeshShape shape;
  std::string error;
  ASSERT_TRUE(MeshShape::FromJson("box", shape, error));
  EXPECT_NE(shape.Build(), nullptr);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("[warning] Shader not found: No/Such\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("[error] Material not found: materials/Red\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("[error] UI atlas not found: UI/Atlas "), std::string::npos) << logged;
}

}  // namespace
