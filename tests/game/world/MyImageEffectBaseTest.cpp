/*
 * Tests how an image effect gets its material and how long it keeps it. The shared helper is first
 * called by itself with a shader and a candidate material; then a MyBlur goes through the same
 * choices by having its shader changed between calls to OnRenderImage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/world/MyBlur.h"
#include "game/world/MyImageEffectBase.h"
#include "tests/game/world/WorldScene.h"

using game::MyImageEffectBase;

namespace {

TEST(MyImageEffectBaseTest, TheMaterialIsKeptMadeOrRefusedByItsShader) {
  testsupport::WorldScene world;
  world.Start();
  const auto blur = eng::Shader::Find("Custom/BlurEffect");
  const auto ready = std::make_shared<eng::Material>(blur);
  const auto other = std::make_shared<eng::Material>("Unlit/Color");

  // A missing shader wins over a usable material and gives null. A material that already has the
  // wanted shader comes back as the same object, so nothing is made needlessly.
  EXPECT_EQ(MyImageEffectBase::CheckShaderAndCreateMaterial(nullptr, ready), nullptr);
  EXPECT_EQ(MyImageEffectBase::CheckShaderAndCreateMaterial(blur, ready), ready);
  // A material with another shader and no material at all must end alike, in a new one marked
  // dontSave.
  for (const auto& given : {other, std::shared_ptr<eng::Material>()}) {
    const auto made = MyImageEffectBase::CheckShaderAndCreateMaterial(blur, given);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, given);
    EXPECT_EQ(made->shader(), blur);
    EXPECT_TRUE(made->dontSave);
  }
}

TEST(MyImageEffectBaseTest, AnEffectStaysOnAndMakesItsMaterialOncePerShader) {
  testsupport::WorldScene world;
  world.Start();
  eng::Node* n = world.Build(R"({"name": "Camera", "components": [{"type": "Camera"}, {"type": "MyImageEffectBase"},
      {"type": "MyBlur", "blurShader": "Custom/BlurEffect"}]})");
  world.Frames(1);
  // Every GL ES 3.0 device has image effects and render textures: started, both stay on.
  EXPECT_TRUE(n->GetComponent<MyImageEffectBase>()->enabled());
  auto* blur = n->GetComponent<game::MyBlur>();
  EXPECT_TRUE(blur->enabled());

  // Frame after frame the effect draws with the material it made first...
  blur->OnRenderImage(nullptr, nullptr);
  eng::Material* first = blur->blurMaterial();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->shader(), blur->blurShader);
  blur->OnRenderImage(nullptr, nullptr);
  EXPECT_EQ(blur->blurMaterial(), first);
  // ...until its shader changes, and without one it has none.
  blur->blurShader = eng::Shader::Find("Unlit/Color");
  blur->OnRenderImage(nullptr, nullptr);
  ASSERT_NE(blur->blurMaterial(), nullptr);
  EXPECT_EQ(blur->blurMaterial()->shader(), blur->blurShader);
  blur->blurShader = nullptr;
  blur->OnRenderImage(nullptr, nullptr);
  EXPECT_EQ(blur->blurMaterial(), nullptr);
}

}  // namespace
