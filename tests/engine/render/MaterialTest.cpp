/*
 * Tests the life of a material: loaded from a resource or inline JSON, shared between renderers,
 * copied when one renderer asks for its own, and read back property by property. Lookups go from
 * values set on the material to the defaults its shader declares. Bad input is covered at three
 * levels: an unknown shader, an unreadable resource and a single value of the wrong kind, each of
 * which must leave a usable result or null together with a log entry.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.fx.WriteResource("materials/Red.json", R"({"shader": "Standard", "_Color": "#ff0000", "_RimPower": 2})");
    // The text stops after the colon, so this resource exists but cannot be parsed.
    scene.fx.WriteResource("materials/Broken.json", R"({"shader": "Standard", "_Color": )");
    scene.Start();
  }
  MeshRenderer* BuildRenderer(const std::string& material) {
    // The material is spliced in as raw JSON: callers pass either a quoted resource path, quotes
    // included, or a whole object.
    Node* n = scene.Build(R"({"name": "R", "components": [{"type": "MeshRenderer", "mesh": "box", "material": )" +
                          material + "}]}");
    return n->GetComponent<MeshRenderer>();
  }
  testsupport::RenderScene scene;
};

TEST_F(MaterialTest, RendererMaterialIsAnInstanceMadeOnFirstAccess) {
  MeshRenderer* a = BuildRenderer(R"("materials/Red")");
  MeshRenderer* b = BuildRenderer(R"("materials/Red")");
  // Keeps hold of the common material, because a->sharedMaterial() returns the private copy once
  // material() has been called.
  const auto shared = a->sharedMaterial();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared, b->sharedMaterial());

  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(a->sharedMaterial().get(), own);
  own->SetColor("_Color", Color(0, 1, 0, 1));
  EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(b->sharedMaterial()->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(own->GetFloat("_RimPower"), 2.0f);  // copied from the shared one

  // Changing the shared material reaches every renderer still using it.
  b->sharedMaterial()->SetFloat("_RimPower", 5);
  // Load hands back the object already in use and does not read the file again, so it shows the 5
  // set through b. The copy was made earlier and stays at 2.
  EXPECT_EQ(Material::Load("materials/Red")->GetFloat("_RimPower"), 5.0f);
  EXPECT_EQ(own->GetFloat("_RimPower"), 2.0f);
}

TEST_F(MaterialTest, EqualInlineDescriptionsShareOneMaterial) {
  const std::string desc = R"({"shader": "Standard", "_Color": "#d04020"})";
  MeshRenderer* a = BuildRenderer(desc);
  MeshRenderer* b = BuildRenderer(desc);
  MeshRenderer* c = BuildRenderer(R"({"shader": "Standard", "_Color": "#000000"})");
  // Inline materials have no path to share by, so the match is on their content: the same
  // description gives one object, another colour gives a different one.
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_NE(a->sharedMaterial(), c->sharedMaterial());
  const Color col = a->sharedMaterial()->GetColor("_Color");
  EXPECT_NEAR(col.r, 0xd0 / 255.0f, 1e-6f);
  EXPECT_NEAR(col.g, 0x40 / 255.0f, 1e-6f);
}

TEST_F(MaterialTest, CopiedNodesKeepTheSameSharedMaterialAndMesh) {
  MeshRenderer* a = BuildRenderer(R"({"shader": "Unlit/Color", "_Color": [0.1, 0.2, 0.3, 1]})");
  Material* own = a->material();
  // The copy is made after the renderer has its own instance. Both nodes then point at that
  // instance, so a later change to it shows on both.
  own->SetFloat("_Extra", 3);
  Node* copy = Node::Instantiate(a->node());
  auto* b = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(b->sharedMaterial().get(), own);
  EXPECT_EQ(b->mesh(), a->mesh());
}

TEST_F(MaterialTest, PropertiesFallBackToShaderDefaults) {
  Material m("Standard");
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_SceneColor"));
  // A property exists if the shader declares it or the material has a value for it. Standard does
  // not declare _Diameter, so it appears only after SetFloat, while Custom/Ring has it from the
  // start with a default of 1.
  EXPECT_FALSE(m.HasProperty("_Diameter"));
  EXPECT_EQ(m.GetColor("_SceneColor"), Color::White());
  m.SetFloat("_Diameter", 2.5f);
  EXPECT_TRUE(m.HasProperty("_Diameter"));
  EXPECT_EQ(m.GetFloat("_Diameter"), 2.5f);

  Material ring("Custom/Ring");
  EXPECT_TRUE(ring.HasProperty("_Diameter"));
  EXPECT_EQ(ring.GetFloat("_Diameter"), 1.0f);
  EXPECT_GT(ring.renderQueue(), RENDER_QUEUE_GEOMETRY);
  // The queue comes from the shader until the material sets one; an explicit value wins even when
  // it is lower.
  ring.SetRenderQueue(2000);
  EXPECT_EQ(ring.renderQueue(), 2000);

  m.SetVector("_V", Vec4(1, 2, 3, 4));
  EXPECT_EQ(m.GetVector("_V"), Vec4(1, 2, 3, 4));
  const Mat4 t = glm::translate(Mat4(1), Vec3(1, 2, 3));
  m.SetMatrix("_M", t);
  EXPECT_EQ(m.GetMatrix("_M"), t);
  auto tex = Texture2D::BuiltIn("gray");
  m.SetTexture("_MainTex", tex);
  m.SetTextureScale("_MainTex", Vec2(2, 3));
  EXPECT_EQ(m.mainTexture(), tex);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(2, 3));
  EXPECT_EQ(m.GetTexture("_Nothing"), nullptr);
}

TEST_F(MaterialTest, MissingShaderFallsBackVisiblyAndIsLogged) {
  // The capture has to exist before the material is built, since the message is logged during
  // construction.
  LogCapture log;
  Material m("Custom/DoesNotExist");
  EXPECT_EQ(m.shader(), Shader::Error());
  // The requested name is kept although the error shader stands in, so the mistake can still be
  // traced. Find makes no such substitution and returns null.
  EXPECT_EQ(m.shaderName(), "Custom/DoesNotExist");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Custom/DoesNotExist"));
  EXPECT_EQ(Shader::Find("Custom/DoesNotExist"), nullptr);
}

TEST_F(MaterialTest, MissingOrMalformedResourcesGiveNullAndALogEntry) {
  LogCapture log;
  EXPECT_EQ(Material::Load("materials/Nope"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "materials/Nope"));
  EXPECT_EQ(Material::Load("materials/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "materials/Broken"));
  // A renderer naming a missing material still draws: with the fallback.
  MeshRenderer* r = BuildRenderer(R"("materials/Nope")");
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_NE(r->material(), nullptr);
}

TEST_F(MaterialTest, JsonValuesBecomeTypedProperties) {
  auto m = Material::FromJson(nlohmann::json::parse(R"({"shader": "Custom/Sea", "renderQueue": 2100,
      "_WaveSpeed1": -0.08, "_Color": [0, 0.5, 1], "_Offset": [1, 2], "_MainTex": {"texture": "white", "scale": [4, 4]},
      "properties": {"_DeepColor": "#000000ff"}})"),
                              "test");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->renderQueue(), 2100);
  // The JSON form picks the type: a number becomes a float, three numbers a colour with alpha 1,
  // two numbers a vector filled up with zeros, and an object a texture with its scale. Entries
  // under "properties" are read like those beside it.
  EXPECT_FLOAT_EQ(m->GetFloat("_WaveSpeed1"), -0.08f);
  EXPECT_EQ(m->GetColor("_Color"), Color(0, 0.5f, 1, 1));
  EXPECT_EQ(m->GetVector("_Offset"), Vec4(1, 2, 0, 0));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(4, 4));
  EXPECT_EQ(m->GetColor("_DeepColor"), Color::Black());
  // And back: the written form reads to the same values.
  auto again = Material::FromJson(m->ToJson(), "again");
  EXPECT_FLOAT_EQ(again->GetFloat("_WaveSpeed1"), -0.08f);
  EXPECT_EQ(again->GetTextureScale("_MainTex"), Vec2(4, 4));
  EXPECT_EQ(again->renderQueue(), 2100);
}

TEST_F(MaterialTest, ValuesOfTheWrongKindKeepTheirDefaults) {
  LogCapture log;
  // Each bad value is dropped by itself and the material still loads. 1e300 is valid JSON but too
  // large for a float, so it counts as a bad value too.
  auto m = Material::FromJson(nlohmann::json::parse(R"({"shader": 5, "name": [], "renderQueue": "late",
      "_Glossiness": 1e300, "_Color": [0, "x", 1], "_MainTex": {"texture": "white", "scale": "big"}})"),
                              "materials/Odd");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader()->name(), "Standard");
  EXPECT_EQ(m->renderQueue(), m->shader()->renderQueue());
  // An untouched material supplies the expected defaults, so the test need not change when the
  // shader's values do.
  const Material fresh("Standard");
  EXPECT_EQ(m->GetColor("_Color"), fresh.GetColor("_Color"));
  EXPECT_EQ(m->GetFloat("_Glossiness"), fresh.GetFloat("_Glossiness"));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(1, 1));
  // Messages start with the source name passed to FromJson, then the path of the member, so an
  // author can find the bad entry.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "materials/Odd /shader: expected a string, found the number 5"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "materials/Odd /renderQueue: expected an integer"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad value for material property _Glossiness in materials/Odd"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad value for material property _Color in materials/Odd"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "materials/Odd _MainTex /scale: expected a list"));
}

TEST_F(MaterialTest, GlobalPropertiesAreReadable) {
  Shader::SetGlobalColor("_ShadowLightness", Color(0.5f, 0.5f, 0.5f, 1));
  Shader::SetGlobalFloat("_Something", 4);
  EXPECT_EQ(Shader::GetGlobalColor("_ShadowLightness"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Shader::GetGlobalFloat("_Something"), 4.0f);
  // A global texture that was never set reads as null.
  EXPECT_EQ(Shader::GetGlobalTexture("_None"), nullptr);
}

}  // namespace
